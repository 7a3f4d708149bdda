#pragma once
// Our keyboard's firmware image, checked before anything is sent to the keyboard. The
// file mirrors the keyboard's flash: a 4 KiB boot area that is never transferred, then
// the application area (at most 28 KiB is transferred), which starts with the header the
// bootloader checks before it starts the application:
//
//   offset 0   magic "QVFW"
//   offset 4   firmware version, 16-bit little-endian (decimal value, 100 = v1.00)
//   offset 6   header length (16), 16-bit little-endian
//   offset 8   application length in bytes, header included, 32-bit little-endian
//   offset 12  CRC-32 of the application bytes after the header, 32-bit little-endian
//
// An image the bootloader would refuse leaves the keyboard in its bootloader, so every
// part of the header is checked here, the checksum included.

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvex {

inline constexpr std::size_t kMcuApplicationStart =
    std::size_t{4} * 1024;                                                 // first byte transferred
inline constexpr std::size_t kMcuUserAreaLength = std::size_t{28} * 1024;  // most bytes transferred
inline constexpr std::size_t kFirmwareHeaderLength = 16;

enum class FirmwareImageProblem {
  kNone,
  kTooSmall,     // 4096 bytes or fewer: no application area
  kNoHeader,     // the application area does not start with our magic
  kBadHeader,    // header or application length wrong, or beyond what is transferred
  kBadChecksum,  // the application bytes do not match the header's CRC-32
};

struct FirmwareImageCheck {
  FirmwareImageProblem problem = FirmwareImageProblem::kTooSmall;
  uint16_t version = 0;      // the header's firmware version
  std::size_t user_len = 0;  // bytes to transfer: min(28672, size - 4096)
  bool ok() const { return problem == FirmwareImageProblem::kNone; }
};

// Checks a whole image file's bytes.
[[nodiscard]] FirmwareImageCheck CheckFirmwareImage(std::span<const uint8_t> image);

// The bytes transferred: user_len bytes from the application start.
std::span<const uint8_t> TransferredArea(std::span<const uint8_t> image,
                                         const FirmwareImageCheck& check);

}  // namespace quorvex
