#pragma once
// Whole small files read at once: the settings store, language files, keyboard layouts
// and the simulated keyboard's state file.

#include <filesystem>
#include <optional>
#include <string>

namespace quorvex {

// The file's bytes; nothing when it cannot be opened or reading it fails.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

}  // namespace quorvex
