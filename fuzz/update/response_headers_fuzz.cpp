// Fast parser target.
// The response header lines the web client reads: the input is split into lines.
#include <cstdint>
#include <string_view>

#include "update/response_headers.h"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ResponseHeaders headers;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end == std::string_view::npos ? end : end + 1);
    (void)ParseContentLength(line);
    headers.Add(line);
    text.remove_prefix(line.size());
  }
  (void)headers.AnnouncedLength();
  return 0;
}
