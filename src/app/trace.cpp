#include "app/trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace quorvex {

namespace {

struct TraceSink {
  std::mutex mutex;
  std::FILE* file = nullptr;

  TraceSink() {
    const char* target = std::getenv("QUORVEX_TRACE");
    if (target == nullptr || *target == '\0' || std::strcmp(target, "0") == 0) return;
    if (std::strcmp(target, "1") == 0) {
      file = stderr;
    } else {
      file = std::fopen(target, "a");
    }
  }
};

TraceSink& Sink() {
  static TraceSink sink;
  return sink;
}

}  // namespace

void Trace(const char* format, ...) {
  TraceSink& sink = Sink();
  if (sink.file == nullptr) return;
  std::lock_guard lock(sink.mutex);
  va_list args;
  va_start(args, format);
  std::vfprintf(sink.file, format, args);
  va_end(args);
  std::fflush(sink.file);
}

}  // namespace quorvex
