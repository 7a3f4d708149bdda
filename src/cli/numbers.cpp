#include "cli/numbers.h"

namespace quorvex::cli {

namespace {

std::optional<int> ParseDigits(std::string_view digits, int base, int limit) {
  if (digits.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : digits) {
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + digit;
    if (value > limit) return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace

bool IsHexCode(std::string_view text) {
  return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

std::optional<int> ParseNumber(std::string_view text, int limit) {
  if (IsHexCode(text)) return ParseDigits(text.substr(2), 16, limit);
  return ParseDigits(text, 10, limit);
}

std::optional<int> ParseDecimal(std::string_view text, int limit) {
  return ParseDigits(text, 10, limit);
}

}  // namespace quorvex::cli
