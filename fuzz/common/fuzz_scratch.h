#pragma once
// A private folder for the files a fuzz target writes while it runs.
//
// It lies on a memory file system when the machine has one (/dev/shm), so the files a
// target writes and removes for every input cost no disk writes or syncs, and it is
// removed when the process ends. A folder that a crashed run left behind is removed by
// the next run that makes one. XDG_CONFIG_HOME points into it, so the settings store a
// library may read or write is private to the run as well.

#include <filesystem>
#include <string_view>

namespace quorvex::fuzz {

// The folder for `name` (made on the first call, the same folder on later ones).
const std::filesystem::path& ScratchFolder(std::string_view name);

}  // namespace quorvex::fuzz
