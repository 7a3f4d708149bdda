#pragma once
// The folders the rest of the system derives from the executable's location and from
// the user's XDG base directories.

#include <filesystem>

namespace quorvex {

// Where an install under a prefix keeps the shipped data, relative to the prefix
// (the programs are in <prefix>/bin).
inline constexpr char kInstalledDataFolder[] = "share/quorvex";

// Folder of the running executable (the autostart entry starts the window program
// from here).
std::filesystem::path ExecutableFolder();

// Points ExecutableFolder elsewhere (tests that ship their own data); an empty path
// returns to the executable's own folder.
void SetExecutableFolder(const std::filesystem::path& folder);

// Folder of the shipped data (config.xml, language/, layouts/, skins/, device/,
// firmware/): ExecutableFolder() itself when config.xml is there (the build tree, or an
// install that keeps the data beside the programs), else ExecutableFolder()/../share/
// quorvex when config.xml is there (an install under a prefix), else ExecutableFolder().
std::filesystem::path ShippedDataFolder();

// ShippedDataFolder()/skins/<theme>.
std::filesystem::path SkinFolder();

// $XDG_DATA_HOME (default ~/.local/share) + "/<name> Files": db/ and temp/ live here.
std::filesystem::path DataFolder();

// $XDG_CONFIG_HOME (default ~/.config) + "/<name>": the settings store lives here.
std::filesystem::path ConfigFolder();

// $XDG_CONFIG_HOME (default ~/.config): the autostart folder lives here.
std::filesystem::path ConfigHome();

// $XDG_RUNTIME_DIR when set, else the data folder: the single-instance lock and socket.
std::filesystem::path RuntimeFolder();

// Creates every missing folder of the path; true when the folder exists afterwards.
bool CreateFolderPath(const std::filesystem::path& path);

}  // namespace quorvex
