// Unpacking an arbitrary archive into a fresh folder writes only inside that folder
// and creates no links.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "update/unzip.h"

using namespace quorvex;

namespace {

// Never destroyed, so the clean-up at exit can still name it.
const std::filesystem::path& Root() {
  static const std::filesystem::path* root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "unzip_fuzz.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    auto* path = new std::filesystem::path(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Root(), ignored);
    });
    return path;
  }();
  return *root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path archive = Root() / "archive.zip";
  const std::filesystem::path folder = Root() / "unpack";
  {
    std::ofstream out(archive, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::filesystem::create_directory(folder);
  (void)Unzip(archive, folder);

  for (const auto& entry : std::filesystem::directory_iterator(Root())) {
    if (entry.path() != archive && entry.path() != folder) __builtin_trap();
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_symlink()) __builtin_trap();
  }
  std::filesystem::remove_all(folder);
  return 0;
}
