#include "sim/firmware_image.h"

#include <zlib.h>

#include <algorithm>

namespace quorvex::sim {

namespace {

constexpr uint8_t kMagic[4] = {'Q', 'V', 'F', 'W'};

uint32_t Checksum(std::span<const uint8_t> bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  while (!bytes.empty()) {
    const uInt chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
    crc = crc32(crc, bytes.data(), chunk);
    bytes = bytes.subspan(chunk);
  }
  return static_cast<uint32_t>(crc);
}

void PutLittleEndian(uint8_t* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLittleEndian(const uint8_t* at, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= uint32_t{at[i]} << (8 * i);
  return value;
}

}  // namespace

std::vector<uint8_t> BuildFirmwareImage(uint16_t version, std::size_t size) {
  size = std::clamp(size, kApplicationStart + kFirmwareHeaderSize, kFlashSize);
  std::vector<uint8_t> image(size, 0xFF);
  uint8_t* header = image.data() + kApplicationStart;
  uint32_t seed = 0x51u + version;
  for (std::size_t i = kApplicationStart + kFirmwareHeaderSize; i < size; ++i) {
    seed = seed * 1664525u + 1013904223u;
    image[i] = static_cast<uint8_t>(seed >> 24);
  }
  const std::size_t length = size - kApplicationStart;
  std::copy(std::begin(kMagic), std::end(kMagic), header);
  PutLittleEndian(header + 4, version, 2);
  PutLittleEndian(header + 6, kFirmwareHeaderSize, 2);
  PutLittleEndian(header + 8, static_cast<uint32_t>(length), 4);
  PutLittleEndian(header + 12,
                  Checksum(std::span(header + kFirmwareHeaderSize, length - kFirmwareHeaderSize)),
                  4);
  return image;
}

std::optional<uint16_t> ReadFirmwareVersion(std::span<const uint8_t> area) {
  if (area.size() < kFirmwareHeaderSize ||
      !std::equal(std::begin(kMagic), std::end(kMagic), area.begin())) {
    return std::nullopt;
  }
  const uint32_t header_size = GetLittleEndian(area.data() + 6, 2);
  const uint32_t length = GetLittleEndian(area.data() + 8, 4);
  if (header_size != kFirmwareHeaderSize || length < header_size || length > area.size() ||
      length > kApplicationAreaSize) {
    return std::nullopt;
  }
  if (Checksum(area.subspan(header_size, length - header_size)) !=
      GetLittleEndian(area.data() + 12, 4)) {
    return std::nullopt;
  }
  return static_cast<uint16_t>(GetLittleEndian(area.data() + 4, 2));
}

}  // namespace quorvex::sim
