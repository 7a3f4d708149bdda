#pragma once
// The relative path an archive entry is unpacked to, from the name stored in the
// archive. Names come from outside, so every way of leaving the unpack folder is cut
// away or refused.

#include <optional>
#include <string>
#include <string_view>

namespace quorvex {

// Stored names longer than this are not unpacked (they do not fit the name buffer).
inline constexpr std::size_t kMaxZipEntryNameLength = 259;

// Repeats until no rule applies: a name whose second character is ":" loses its first
// two characters (a drive letter); a name starting with "\" or "/" loses that
// character; a name containing "\..\", "\../", "/../" or "/..\" loses everything up to
// and including the first of them. Both "\" and "/" separate folders.
std::string CleanZipEntryName(std::string_view stored);

// The cleaned name as a relative path with "/" separators, empty and "." components
// dropped; a trailing separator (a folder entry) is kept. Nothing when the entry must
// be skipped: the name is too long, cleans to nothing, or still has a ".." component.
std::optional<std::string> ZipEntryRelativePath(std::string_view stored);

}  // namespace quorvex
