#include "lighting/colour_field.h"

#include <algorithm>
#include <cstdint>

namespace quorvex {

namespace {

constexpr int kLowest = 0;
constexpr int kHighest = 255;
// Past this every number clamps the same way, so longer digit runs stop counting.
constexpr int64_t kSaturated = 1000000;

bool IsBlank(wchar_t c) {
  return c == L' ' || (c >= L'\t' && c <= L'\r');
}

// The number at the start of `text`, 0 when there is none; saturates instead of
// overflowing.
int64_t LeadingNumber(std::wstring_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
  int64_t number = 0;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    number = std::min(number * 10 + (text[at] - L'0'), kSaturated);
  }
  return negative ? -number : number;
}

}  // namespace

ColourField ReadColourField(std::wstring_view text) {
  const int64_t read = LeadingNumber(text);
  ColourField field;
  field.value = static_cast<int>(std::clamp<int64_t>(read, kLowest, kHighest));
  if (field.value != read) field.replacement = std::to_wstring(field.value);
  return field;
}

}  // namespace quorvex
