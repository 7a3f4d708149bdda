#include "music/sample_conversion.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace quorvex::music {

namespace {

constexpr std::array<int, 6> kSampleBytes = {1, 2, 3, 4, 4, 8};

std::uint32_t LittleEndian(const std::uint8_t* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

// Values a float cannot hold count as not finite.
float Finite(double value) {
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()
             ? static_cast<float>(value)
             : 0.0f;
}

}  // namespace

int SampleBytes(SampleEncoding encoding) {
  return kSampleBytes[static_cast<int>(encoding)];
}

void ConvertSamples(SampleEncoding encoding, const std::uint8_t* bytes, std::size_t count,
                    float* out) {
  const int width = SampleBytes(encoding);
  for (std::size_t i = 0; i < count; ++i, bytes += width) {
    switch (encoding) {
      case SampleEncoding::kUnsigned8:
        out[i] = (static_cast<int>(bytes[0]) - 128) / 128.0f;
        break;
      case SampleEncoding::kSigned16:
        out[i] = static_cast<std::int16_t>(LittleEndian(bytes, 2)) / 32768.0f;
        break;
      case SampleEncoding::kSigned24: {
        // Sign-extend the 24-bit value through the top of a 32-bit one.
        const auto value = static_cast<std::int32_t>(LittleEndian(bytes, 3) << 8) >> 8;
        out[i] = static_cast<float>(value / 8388608.0);
        break;
      }
      case SampleEncoding::kSigned32:
        out[i] =
            static_cast<float>(static_cast<std::int32_t>(LittleEndian(bytes, 4)) / 2147483648.0);
        break;
      case SampleEncoding::kFloat32:
        out[i] = Finite(std::bit_cast<float>(LittleEndian(bytes, 4)));
        break;
      case SampleEncoding::kFloat64: {
        const std::uint64_t low = LittleEndian(bytes, 4), high = LittleEndian(bytes + 4, 4);
        out[i] = Finite(std::bit_cast<double>(high << 32 | low));
        break;
      }
    }
  }
}

}  // namespace quorvex::music
