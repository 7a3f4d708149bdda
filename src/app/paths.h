#pragma once
// The folders the rest of the system derives from the executable's location and from
// the user's XDG base directories.

#include <filesystem>

namespace quorvex {

// Folder of the running executable: config.xml, language/, layouts/, skins/, device/
// and firmware/ live here.
std::filesystem::path ExecutableFolder();

// Points ExecutableFolder elsewhere (tests that ship their own data); an empty path
// returns to the executable's own folder.
void SetExecutableFolder(const std::filesystem::path& folder);

// ExecutableFolder()/skins/<theme>.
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
