#pragma once
// Little-endian sample encodings of sound files and sound servers, converted to the
// 32-bit float samples the analysis reads (full scale -1..1).

#include <cstddef>
#include <cstdint>

namespace quorvex::music {

enum class SampleEncoding {
  kUnsigned8,
  kSigned16,
  kSigned24,
  kSigned32,
  kFloat32,
  kFloat64,
};

// Bytes per sample of an encoding.
int SampleBytes(SampleEncoding encoding);

// Converts `count` samples from `bytes` (count * SampleBytes bytes) into `out`. Float
// samples that are not finite (or too large for a float) become 0, so one bad value cannot spoil
// the analysis.
void ConvertSamples(SampleEncoding encoding, const std::uint8_t* bytes, std::size_t count,
                    float* out);

}  // namespace quorvex::music
