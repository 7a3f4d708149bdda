#pragma once
// Our keyboard's firmware image. The file mirrors the keyboard's flash: a 4 KiB boot
// area that is never transferred, then the application area (at most 28 KiB), which
// starts with a header the bootloader checks before it starts the application:
//
//   offset 0   magic "QVFW"
//   offset 4   firmware version, 16-bit little-endian (decimal value, 100 = v1.00)
//   offset 6   header length (16), 16-bit little-endian
//   offset 8   application length in bytes, header included, 32-bit little-endian
//   offset 12  CRC-32 of the application bytes after the header, 32-bit little-endian

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quorvex::sim {

inline constexpr std::size_t kApplicationStart = std::size_t{4} * 1024;
inline constexpr std::size_t kApplicationAreaSize = std::size_t{28} * 1024;
inline constexpr std::size_t kFlashSize = kApplicationStart + kApplicationAreaSize;
inline constexpr std::size_t kFirmwareHeaderSize = 16;

// A complete image file of `size` bytes (at least the boot area and a header) carrying
// `version`; the application bytes are a fixed pseudo-random pattern so that every byte
// of a transfer matters.
std::vector<uint8_t> BuildFirmwareImage(uint16_t version, std::size_t size = kFlashSize);

// The version in an application area (the bytes from kApplicationStart on); nothing
// when the header is missing, its lengths do not fit, or the checksum fails.
std::optional<uint16_t> ReadFirmwareVersion(std::span<const uint8_t> application_area);

}  // namespace quorvex::sim
