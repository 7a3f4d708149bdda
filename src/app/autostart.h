#pragma once
// The log-in autostart entry of the window application: an XDG autostart desktop entry,
// $XDG_CONFIG_HOME/autostart/<application name>.desktop (~/.config/autostart when the
// variable is unset or not an absolute path). It starts <executable folder>/quorvex
// with the switch -autorun, which the start-up recognises. The entry exists while
// autorun is on; the settings page and quorvexctl write and remove the same file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvex {

inline constexpr char kAutorunSwitch[] = "-autorun";
// The window application's file name in the executable folder.
inline constexpr char kWindowProgramFile[] = "quorvex";

std::filesystem::path AutostartFolder();
// The entry's file: named after the application name ('/' and control characters
// replaced by '_').
std::filesystem::path AutostartFilePath();
// What the entry starts: the window application next to the running executable.
std::filesystem::path AutostartProgram();

// The value of the entry's Exec key as the file holds it: the program quoted (so a path
// with spaces or shell characters is one argument), then -autorun. Nothing for a path
// with a control character, which an Exec line cannot carry.
std::optional<std::string> AutostartExecValue(const std::filesystem::path& program);
// The whole entry for `program`, named `name`; nothing where AutostartExecValue gives
// nothing.
std::optional<std::string> AutostartEntryText(const std::filesystem::path& program,
                                              std::wstring_view name);

// Whether an entry's text switches it off: in its [Desktop Entry] group, Hidden=true or
// the desktop's own X-GNOME-Autostart-enabled=false.
bool AutostartEntrySwitchedOff(std::string_view text);
// True when the entry's file exists and does not switch itself off (Hidden=true, or the
// desktop's own X-GNOME-Autostart-enabled=false). Its command is not compared.
bool AutostartEntryPresent();
// Writes the entry for AutostartProgram() (creating the folder); false when the file
// was not written, which leaves any earlier one as it was.
[[nodiscard]] bool WriteAutostartEntry();
// Deletes the entry; true when no file is left (also when there was none).
[[nodiscard]] bool RemoveAutostartEntry();

}  // namespace quorvex
