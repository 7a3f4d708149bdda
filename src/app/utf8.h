#pragma once
// Conversions between the wide strings the system keeps in memory and the UTF-8 text
// that files, the database and the terminal use.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex {

// Wide string to UTF-8. Invalid code points become U+FFFD.
std::string ToUtf8(std::wstring_view text);

// UTF-8 to wide string; a null or empty text gives an empty string. Malformed
// sequences become U+FFFD, so outside input never stops a conversion.
std::wstring FromUtf8(std::string_view text);
std::wstring FromUtf8(const char* text);

// Number of UTF-16 code units the text would take (characters outside the Basic
// Multilingual Plane count twice), for limits that were defined in UTF-16 units.
std::size_t Utf16Length(std::wstring_view text);

}  // namespace quorvex
