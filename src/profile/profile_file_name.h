#pragma once
// The file name a user typed for a profile file, as the file dialogs and quorvexctl
// complete it.

#include <filesystem>

namespace quorvex {

// The name to save to: one typed without an extension ("backup", "backup.") gets
// ".xml"; any other extension is the user's choice and stays, and so does a name that
// ends in a folder ("dir/", "." or "..").
std::filesystem::path WithProfileFileExtension(const std::filesystem::path& typed);

// The file to open: the name as typed when it exists or has an extension, otherwise
// the name with ".xml", so that "backup" finds the "backup.xml" an export made.
std::filesystem::path ProfileFileToOpen(const std::filesystem::path& typed);

}  // namespace quorvex
