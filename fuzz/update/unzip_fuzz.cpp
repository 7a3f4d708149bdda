// Workflow target (slower; zip_archive_fuzz.cpp is the fast parser target of the same
// archives read in memory, zip_entry_name_fuzz.cpp that of their entry names).
// Unpacking an arbitrary archive into a fresh folder writes only inside that folder
// and creates no links. The files live in a scratch folder on a memory file system.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "common/fuzz_scratch.h"
#include "update/unzip.h"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path root = [] {
    const std::filesystem::path work = fuzz::ScratchFolder("unzip") / "work";
    std::filesystem::create_directory(work);
    return work;
  }();
  const std::filesystem::path archive = root / "archive.zip";
  const std::filesystem::path folder = root / "unpack";
  {
    std::ofstream out(archive, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::filesystem::create_directory(folder);
  (void)Unzip(archive, folder);

  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    if (entry.path() != archive && entry.path() != folder) __builtin_trap();
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_symlink()) __builtin_trap();
  }
  std::filesystem::remove_all(folder);
  return 0;
}
