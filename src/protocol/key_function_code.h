#pragma once
// One entry of the keyboard's key function tables: the 4 bytes the keyboard keeps per
// key and layer. What the bytes mean is the key functions' business
// (remap/key_function_codec.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvex {

struct KeyFunctionCode {
  std::uint8_t b0 = 0;  // the kind of function; b1..b3 depend on it
  std::uint8_t b1 = 0;
  std::uint8_t b2 = 0;
  std::uint8_t b3 = 0;

  // The entry at the start of a key table slice; missing bytes count as 0.
  static KeyFunctionCode FromBytes(std::span<const std::uint8_t> bytes) {
    const auto at = [&](std::size_t i) -> std::uint8_t { return i < bytes.size() ? bytes[i] : 0; };
    return {at(0), at(1), at(2), at(3)};
  }
  std::array<std::uint8_t, 4> Bytes() const { return {b0, b1, b2, b3}; }

  friend bool operator==(const KeyFunctionCode&, const KeyFunctionCode&) = default;
};
static_assert(sizeof(KeyFunctionCode) == 4, "one entry of the keyboard's key table");

}  // namespace quorvex
