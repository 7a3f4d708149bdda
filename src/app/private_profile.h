#pragma once
// A reader for INI text with the look-up rules of the private-profile functions:
// sections and keys compare case-insensitively, blanks around keys and values are
// ignored, a value wrapped in matching quotes loses them, and the first match wins.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvex {

// Longest text a look-up returns: a 260-character buffer with its terminator.
inline constexpr std::size_t kProfileValueLimit = 259;

// Looks the key up in the section of UTF-8 INI text (a byte-order mark is skipped);
// empty when the section or the key is missing. The result is cut to kProfileValueLimit.
std::wstring LookUpProfileString(std::string_view text, std::wstring_view section,
                                 std::wstring_view key);

// INI text read once for many look-ups: the same rules as LookUpProfileString, with each
// look-up a hash probe instead of a pass over the text.
class ProfileText {
 public:
  explicit ProfileText(std::string_view text);
  std::wstring Find(std::wstring_view section, std::wstring_view key) const;

 private:
  // Lower-cased "section]key" to the value, first occurrence only.
  std::unordered_map<std::wstring, std::wstring> values_;
};

// As above on a file; a missing or unreadable file gives an empty text.
std::wstring ReadProfileString(const std::filesystem::path& file, std::wstring_view section,
                               std::wstring_view key);

}  // namespace quorvex
