#pragma once
// Payloads as the simulated devices see them: 64 bytes after the report id.

#include <array>
#include <cstdint>

namespace quorvex::sim {

using Payload = std::array<uint8_t, 64>;
static_assert(sizeof(Payload) == 64);

inline uint16_t GetWord(const Payload& p, std::size_t at) {
  return static_cast<uint16_t>(p[at] | (p[at + 1] << 8));
}
inline void PutWord(Payload& p, std::size_t at, uint16_t value) {
  p[at] = static_cast<uint8_t>(value & 0xFF);
  p[at + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace quorvex::sim
