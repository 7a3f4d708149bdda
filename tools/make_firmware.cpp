// Writes a firmware image of our keyboard: make_firmware <output file> <version> [size]
// The build runs it to produce the shipped firmware/firmware.bin.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "sim/firmware_image.h"

namespace {

bool ParseNumber(const char* text, unsigned long max, unsigned long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtoul(text, &end, 10);
  return errno == 0 && end != text && *end == '\0' && value <= max;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long version = 0;
  unsigned long size = quorvex::sim::kFlashSize;
  if (argc < 3 || argc > 4 || !ParseNumber(argv[2], 0xFFFF, version) ||
      (argc == 4 && !ParseNumber(argv[3], quorvex::sim::kFlashSize, size))) {
    std::fprintf(stderr, "usage: %s <output file> <version 0..65535> [size in bytes]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path output = argv[1];
  std::error_code error;
  if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), error);
  const auto image = quorvex::sim::BuildFirmwareImage(static_cast<uint16_t>(version), size);
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()),
            static_cast<std::streamsize>(image.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], output.c_str());
    return 1;
  }
  return 0;
}
