#include "music/wav_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace quorvex::music {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kSizeUnknown = 0xFFFFFFFF;

// Bytes 2..15 of the extensible form's sub-format GUID; bytes 0..1 are the format tag.
constexpr std::array<std::uint8_t, 14> kSubFormatTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct EncodingByBits {
  std::uint16_t tag;
  int bits;
  SampleEncoding encoding;
};

constexpr std::array<EncodingByBits, 6> kEncodings = {{
    {kFormatPcm, 8, SampleEncoding::kUnsigned8},
    {kFormatPcm, 16, SampleEncoding::kSigned16},
    {kFormatPcm, 24, SampleEncoding::kSigned24},
    {kFormatPcm, 32, SampleEncoding::kSigned32},
    {kFormatFloat, 32, SampleEncoding::kFloat32},
    {kFormatFloat, 64, SampleEncoding::kFloat64},
}};

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool ReadExactly(std::istream& in, std::uint8_t* out, std::size_t size) {
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
  return static_cast<std::size_t>(in.gcount()) == size;
}

// The "fmt " chunk's body (at least 16 bytes read of it) as a format, or the reason it
// is not one we read.
WavError ParseFormat(const std::uint8_t* body, std::size_t size, WavFormat& format) {
  std::uint16_t tag = Le16(body);
  const int channels = Le16(body + 2);
  const std::uint32_t rate = Le32(body + 4);
  const int frame_bytes = Le16(body + 12);
  const int bits = Le16(body + 14);
  if (tag == kFormatExtensible) {
    if (size < 40 || !std::equal(kSubFormatTail.begin(), kSubFormatTail.end(), body + 26)) {
      return WavError::kUnsupportedEncoding;
    }
    tag = Le16(body + 24);
  }
  const auto found = std::find_if(kEncodings.begin(), kEncodings.end(),
                                  [&](const auto& e) { return e.tag == tag && e.bits == bits; });
  if (found == kEncodings.end()) return WavError::kUnsupportedEncoding;
  if (channels < 1 || channels > kWavMaxChannels) return WavError::kUnsupportedChannels;
  if (rate < kWavMinRate || rate > kWavMaxRate) return WavError::kUnsupportedRate;
  if (frame_bytes != channels * SampleBytes(found->encoding)) {
    return WavError::kUnsupportedEncoding;
  }
  format.encoding = found->encoding;
  format.channels = channels;
  format.sample_rate = static_cast<int>(rate);
  format.frame_bytes = frame_bytes;
  return WavError::kNone;
}

}  // namespace

WavReader::WavReader(std::unique_ptr<std::istream> in, const WavFormat& format,
                     std::streamoff data_start, std::uint64_t total_frames)
    : in_(std::move(in)), format_(format), data_start_(data_start), total_frames_(total_frames) {}

WavOpenResult WavReader::Open(std::unique_ptr<std::istream> in) {
  if (!in || !*in) return {WavError::kUnreadable, nullptr};
  in->seekg(0, std::ios::end);
  const std::streamoff file_size = in->tellg();
  in->seekg(0, std::ios::beg);
  if (file_size < 0 || !*in) return {WavError::kUnreadable, nullptr};

  std::array<std::uint8_t, 12> riff{};
  if (!ReadExactly(*in, riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
    return {WavError::kNotWave, nullptr};
  }

  std::optional<WavFormat> format;
  std::streamoff position = 12;
  while (position + 8 <= file_size) {
    std::array<std::uint8_t, 8> header{};
    in->seekg(position);
    if (!ReadExactly(*in, header.data(), header.size())) break;
    const std::uint32_t size = Le32(header.data() + 4);
    const std::streamoff body = position + 8;

    if (std::memcmp(header.data(), "fmt ", 4) == 0) {
      std::array<std::uint8_t, 40> fmt{};
      const std::size_t wanted = std::min<std::size_t>(size, fmt.size());
      if (size < 16 || !ReadExactly(*in, fmt.data(), wanted)) return {WavError::kNoFormat, nullptr};
      WavFormat parsed;
      if (const WavError error = ParseFormat(fmt.data(), wanted, parsed);
          error != WavError::kNone) {
        return {error, nullptr};
      }
      format = parsed;
    } else if (std::memcmp(header.data(), "data", 4) == 0) {
      if (!format) return {WavError::kNoFormat, nullptr};
      const std::streamoff available = file_size - body;
      const std::streamoff declared =
          size == 0 || size == kSizeUnknown ? available : static_cast<std::streamoff>(size);
      const std::uint64_t frames =
          static_cast<std::uint64_t>(std::min(declared, available)) / format->frame_bytes;
      if (frames == 0) return {WavError::kNoData, nullptr};
      in->seekg(body);
      if (!*in) return {WavError::kUnreadable, nullptr};
      return {WavError::kNone,
              std::unique_ptr<WavReader>(new WavReader(std::move(in), *format, body, frames))};
    }
    // Chunks are padded to an even size.
    position = body + static_cast<std::streamoff>(size) + (size & 1);
  }
  return {format ? WavError::kNoData : WavError::kNoFormat, nullptr};
}

std::size_t WavReader::ReadFrames(float* out, std::size_t max_frames) {
  const std::size_t frames =
      static_cast<std::size_t>(std::min<std::uint64_t>(max_frames, total_frames_ - position_));
  if (frames == 0) return 0;
  bytes_.resize(frames * format_.frame_bytes);
  in_->read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
  const std::size_t read = static_cast<std::size_t>(in_->gcount()) / format_.frame_bytes;
  if (read < frames) {
    // The file shrank or failed under us: it ends here.
    total_frames_ = position_ + read;
  }
  ConvertSamples(format_.encoding, bytes_.data(), read * format_.channels, out);
  position_ += read;
  return read;
}

std::uint64_t WavReader::SkipFrames(std::uint64_t frames) {
  const std::uint64_t skipped = std::min(frames, total_frames_ - position_);
  position_ += skipped;
  in_->seekg(data_start_ + static_cast<std::streamoff>(position_ * format_.frame_bytes));
  if (!*in_) total_frames_ = position_;
  return skipped;
}

bool WavReader::Rewind() {
  in_->clear();
  in_->seekg(data_start_);
  position_ = 0;
  return static_cast<bool>(*in_);
}

}  // namespace quorvex::music
