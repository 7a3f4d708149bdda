#pragma once
// Builds WAV files in memory for the music tests.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace quorvex::testing {

struct WavShape {
  std::uint16_t tag = 1;  // 1 PCM, 3 float
  int channels = 1;
  int rate = 48000;
  int bits = 16;
  bool extensible = false;  // the 0xFFFE form with `tag` in its sub-format
};

inline void PutLe(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

inline std::string Chunk(const char* id, const std::string& body) {
  std::string out(id, 4);
  PutLe(out, body.size(), 4);
  out += body;
  if (body.size() % 2 == 1) out.push_back('\0');
  return out;
}

inline std::string FormatChunk(const WavShape& shape) {
  std::string body;
  PutLe(body, shape.extensible ? 0xFFFE : shape.tag, 2);
  PutLe(body, shape.channels, 2);
  PutLe(body, shape.rate, 4);
  const int frame_bytes = shape.channels * shape.bits / 8;
  PutLe(body, static_cast<std::uint64_t>(shape.rate) * frame_bytes, 4);
  PutLe(body, frame_bytes, 2);
  PutLe(body, shape.bits, 2);
  if (shape.extensible) {
    PutLe(body, 22, 2);
    PutLe(body, shape.bits, 2);
    PutLe(body, shape.channels == 2 ? 3 : 4, 4);
    PutLe(body, shape.tag, 2);
    const unsigned char tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    body.append(reinterpret_cast<const char*>(tail), sizeof tail);
  }
  return Chunk("fmt ", body);
}

// RIFF/WAVE with the format chunk, `before_data` (more chunks) and the data chunk; a
// `declared_size` replaces the data chunk's true size in its header.
inline std::string MakeWav(const WavShape& shape, const std::string& samples,
                           const std::string& before_data = "",
                           std::optional<std::uint32_t> declared_size = std::nullopt) {
  std::string data = Chunk("data", samples);
  if (declared_size) {
    data = "data";
    PutLe(data, *declared_size, 4);
    data += samples;
  }
  std::string body = "WAVE" + FormatChunk(shape) + before_data + data;
  std::string out = "RIFF";
  PutLe(out, body.size(), 4);
  return out + body;
}

inline std::string Pcm16(const std::vector<std::int16_t>& values) {
  std::string out;
  for (std::int16_t v : values) PutLe(out, static_cast<std::uint16_t>(v), 2);
  return out;
}

inline std::string Float32(const std::vector<float>& values) {
  std::string out;
  for (float v : values) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    PutLe(out, bits, 4);
  }
  return out;
}

}  // namespace quorvex::testing
