#pragma once
// A damaged file is never overwritten: it is moved out of the way under a name no other
// file has, so the user can still look at it, and a fresh one takes its place.

#include <filesystem>
#include <optional>

namespace quorvex {

// Renames `file` to "<file>.damaged-YYYYMMDD-HHMMSS" (then "-2", "-3" ... when that name
// is taken). The new path; nothing when the file could not be moved.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file);

}  // namespace quorvex
