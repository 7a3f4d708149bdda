// Fast parser target of archives (unzip_fuzz.cpp is the slower workflow target that
// unpacks into a folder): whatever the bytes, reading an archive held in memory must not
// crash, and every entry it keeps must have a path that stays inside the unpack folder
// (relative, no empty, "." or ".." component, no backslash), a folder entry no data.
#include <cstdint>
#include <string>
#include <string_view>

#include "update/unzip.h"

using namespace quorvex;

namespace {

void CheckPath(const std::string& path, std::string_view data) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) {
    __builtin_trap();
  }
  const bool folder = path.back() == '/';
  if (folder && !data.empty()) __builtin_trap();
  const std::string_view parts(path.data(), path.size() - (folder ? 1 : 0));
  std::size_t start = 0;
  while (start <= parts.size()) {
    std::size_t end = parts.find('/', start);
    if (end == std::string_view::npos) end = parts.size();
    const std::string_view part = parts.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") __builtin_trap();
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int visited = 0;
  const UnzipResult result =
      ReadZipEntries(std::string_view(reinterpret_cast<const char*>(data), size),
                     [&visited](const std::string& path, std::string_view bytes) {
                       ++visited;
                       CheckPath(path, bytes);
                     });
  if (result.unpacked != visited || (!result.opened && visited + result.skipped != 0)) {
    __builtin_trap();
  }
  return 0;
}
