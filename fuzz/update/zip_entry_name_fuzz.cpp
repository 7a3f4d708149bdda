// Fast parser target.
// Archive entry-name cleaning: whatever the stored name, the path an entry is unpacked
// to stays relative and inside the unpack folder.
#include <cstdint>
#include <string>
#include <string_view>

#include "update/zip_entry_name.h"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view stored(reinterpret_cast<const char*>(data), size);
  (void)CleanZipEntryName(stored);
  const std::optional<std::string> path = ZipEntryRelativePath(stored);
  if (!path) return 0;
  if (path->empty() || path->front() == '/' || path->find('\\') != std::string::npos) {
    __builtin_trap();
  }
  // Every component is a real name: not empty (except after a folder entry's final
  // slash), not "." and not "..".
  std::size_t start = 0;
  while (start < path->size()) {
    std::size_t end = path->find('/', start);
    if (end == std::string::npos) end = path->size();
    const std::string_view part = std::string_view(*path).substr(start, end - start);
    if (part.empty() || part == "." || part == "..") __builtin_trap();
    start = end + 1;
  }
  return 0;
}
