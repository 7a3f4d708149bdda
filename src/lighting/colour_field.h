#pragma once
// The R, G and B fields of the lighting page: what a field's text counts as.

#include <optional>
#include <string>
#include <string_view>

namespace quorvex {

struct ColourField {
  int value = 0;  // 0..255
  // The text the field is to show instead, when the number typed was out of range.
  std::optional<std::wstring> replacement;
  friend bool operator==(const ColourField&, const ColourField&) = default;
};

// Reads a field as a decimal number the way the C library does (leading blanks, a sign,
// then digits; text that is not a number counts as 0 and stays) and clamps it to
// 0..255; "300" becomes 255 and "-5" becomes 0, both with the clamped text shown.
[[nodiscard]] ColourField ReadColourField(std::wstring_view text);

}  // namespace quorvex
