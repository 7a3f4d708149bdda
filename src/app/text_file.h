#pragma once
// Whole small files read or written at once: the settings store, language files,
// keyboard layouts, the autostart entry and the simulated keyboard's state file.

#include <filesystem>
#include <optional>
#include <string>

namespace quorvex {

// The file's bytes; nothing when it cannot be opened or reading it fails.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

// Replaces the file with `content` (created with permissions 0600 when new): written to
// a temporary file next to it, synced, then renamed over it, so a crash leaves either
// the old file or the new one. The folder must exist. False when the file was not
// replaced; it is then as it was.
[[nodiscard]] bool WriteTextFileAtomically(const std::filesystem::path& file,
                                           const std::string& content);

}  // namespace quorvex
