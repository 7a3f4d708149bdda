#pragma once
// Reading a firmware image file and checking it, before anything goes to the keyboard.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "protocol/firmware_image.h"

namespace quorvex {

// Far more than any image of ours (32 KiB); a larger file is refused unread.
inline constexpr std::uintmax_t kFirmwareFileLimit = std::uintmax_t{1024} * 1024;

struct LoadedFirmware {
  std::vector<uint8_t> bytes;  // the whole file when it could be read
  FirmwareImageCheck check;    // ok() only for a complete image of ours
  std::string problem;         // English reason when the image is refused; empty otherwise

  bool ok() const { return problem.empty(); }
};

// <shipped data folder>/firmware/firmware.bin, the image that ships with the application.
std::filesystem::path ShippedFirmwareFile();

// Reads and checks `file`: a regular file of at most kFirmwareFileLimit bytes holding a
// whole image of ours (CheckFirmwareImage).
[[nodiscard]] LoadedFirmware LoadFirmwareFile(const std::filesystem::path& file);

}  // namespace quorvex
