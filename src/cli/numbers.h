#pragma once
// Numbers as command lines write them.

#include <optional>
#include <string_view>

namespace quorvex::cli {

// A non-negative integer written in decimal ("41") or in hexadecimal after "0x" or
// "0X" ("0x29"); nothing for anything else, including signs, spaces and values above
// `limit`.
std::optional<int> ParseNumber(std::string_view text, int limit = 0x7FFFFFFF);

// Only decimal digits; for values that are never written in hexadecimal (percentages,
// milliseconds, versions).
std::optional<int> ParseDecimal(std::string_view text, int limit = 0x7FFFFFFF);

// Whether the text is written as a hexadecimal code ("0x..").
bool IsHexCode(std::string_view text);

}  // namespace quorvex::cli
