#pragma once
// A reader for INI text with the look-up rules of the private-profile functions:
// sections and keys compare case-insensitively, blanks around keys and values are
// ignored, a value wrapped in matching quotes loses them, and the first match wins.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorvex {

// Longest text a look-up returns: a 260-character buffer with its terminator.
inline constexpr std::size_t kProfileValueLimit = 259;

// Looks the key up in the section of UTF-8 INI text (a byte-order mark is skipped);
// empty when the section or the key is missing. The result is cut to kProfileValueLimit.
std::wstring LookUpProfileString(std::string_view text, std::wstring_view section,
                                 std::wstring_view key);

// As above on a file; a missing or unreadable file gives an empty text.
std::wstring ReadProfileString(const std::filesystem::path& file, std::wstring_view section,
                               std::wstring_view key);

}  // namespace quorvex
