#include "protocol/firmware_image.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace quorvex {

namespace {

constexpr std::array<uint8_t, 4> kMagic = {'Q', 'V', 'F', 'W'};
constexpr std::size_t kVersionAt = 4;
constexpr std::size_t kHeaderLengthAt = 6;
constexpr std::size_t kApplicationLengthAt = 8;
constexpr std::size_t kChecksumAt = 12;
static_assert(kChecksumAt + 4 == kFirmwareHeaderLength);

uint32_t LittleEndian(std::span<const uint8_t> bytes, std::size_t at, std::size_t count) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value |= uint32_t{bytes[at + i]} << (8 * i);
  return value;
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
  // The area is at most 28 KiB, well within one zlib call.
  const uLong initial = crc32(0L, Z_NULL, 0);
  return static_cast<uint32_t>(crc32(initial, bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace

FirmwareImageCheck CheckFirmwareImage(std::span<const uint8_t> image) {
  FirmwareImageCheck check;
  if (image.size() <= kMcuApplicationStart) return check;  // kTooSmall
  check.user_len = std::min(kMcuUserAreaLength, image.size() - kMcuApplicationStart);
  const std::span<const uint8_t> area = image.subspan(kMcuApplicationStart, check.user_len);

  check.problem = FirmwareImageProblem::kNoHeader;
  if (area.size() < kFirmwareHeaderLength ||
      !std::equal(kMagic.begin(), kMagic.end(), area.begin())) {
    return check;
  }
  check.problem = FirmwareImageProblem::kBadHeader;
  const uint32_t header_length = LittleEndian(area, kHeaderLengthAt, 2);
  const uint32_t application_length = LittleEndian(area, kApplicationLengthAt, 4);
  if (header_length != kFirmwareHeaderLength || application_length < header_length ||
      application_length > area.size()) {
    return check;
  }
  check.problem = FirmwareImageProblem::kBadChecksum;
  const std::span<const uint8_t> body =
      area.subspan(kFirmwareHeaderLength, application_length - kFirmwareHeaderLength);
  if (Crc32(body) != LittleEndian(area, kChecksumAt, 4)) return check;

  check.problem = FirmwareImageProblem::kNone;
  check.version = static_cast<uint16_t>(LittleEndian(area, kVersionAt, 2));
  return check;
}

std::span<const uint8_t> TransferredArea(std::span<const uint8_t> image,
                                         const FirmwareImageCheck& check) {
  if (!check.ok() || image.size() < kMcuApplicationStart + check.user_len) return {};
  return image.subspan(kMcuApplicationStart, check.user_len);
}

}  // namespace quorvex
