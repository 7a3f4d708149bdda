#pragma once
// Reads the samples of a WAV file: RIFF/WAVE with a "fmt " chunk of integer PCM (8, 16,
// 24 or 32 bits) or IEEE float (32 or 64 bits), plain or in the extensible form, 1 to 8
// channels at 1 000 to 384 000 frames a second. Other chunks are skipped. A data chunk
// whose size runs past the end of the file (or is left 0 or 0xFFFFFFFF by a recorder
// that never finished) is read up to the end of the file.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

#include "music/sample_conversion.h"

namespace quorvex::music {

struct WavFormat {
  SampleEncoding encoding = SampleEncoding::kSigned16;
  int channels = 0;
  int sample_rate = 0;
  int frame_bytes = 0;  // block align
};

enum class WavError {
  kNone,
  kUnreadable,           // the file could not be opened or read
  kNotWave,              // no RIFF/WAVE header
  kNoFormat,             // no "fmt " chunk before the data
  kUnsupportedEncoding,  // a sample encoding other than the ones above
  kUnsupportedChannels,
  kUnsupportedRate,
  kNoData,  // no "data" chunk, or not one whole frame in it
};

inline constexpr int kWavMaxChannels = 8;
inline constexpr int kWavMinRate = 1000;
inline constexpr int kWavMaxRate = 384000;

class WavReader;

struct WavOpenResult {
  WavError error = WavError::kNone;
  std::unique_ptr<WavReader> reader;  // set when error is kNone
};

class WavReader {
 public:
  // Reads the header of `in` up to the start of its samples.
  static WavOpenResult Open(std::unique_ptr<std::istream> in);

  const WavFormat& Format() const { return format_; }
  std::uint64_t TotalFrames() const { return total_frames_; }

  // Reads up to `max_frames` frames into `out` (channels floats per frame, interleaved)
  // and returns how many were read: fewer only at the end of the data or when the file
  // cannot be read any further.
  std::size_t ReadFrames(float* out, std::size_t max_frames);
  // Skips up to `frames` frames; returns how many were skipped.
  std::uint64_t SkipFrames(std::uint64_t frames);
  // Goes back to the first frame. False when the file cannot be read there.
  [[nodiscard]] bool Rewind();

 private:
  WavReader(std::unique_ptr<std::istream> in, const WavFormat& format, std::streamoff data_start,
            std::uint64_t total_frames);

  std::unique_ptr<std::istream> in_;
  WavFormat format_;
  std::streamoff data_start_ = 0;
  std::uint64_t total_frames_ = 0;
  std::uint64_t position_ = 0;  // frames read or skipped
  std::vector<std::uint8_t> bytes_;
};

}  // namespace quorvex::music
