#pragma once
// Export of a profile to a profile file (the profile menu's export command, and
// `quorvexctl profile export`).

#include <filesystem>

#include "profile/profile_file_result.h"
#include "profile/profile_list.h"

namespace quorvex {

class ProfileDatabase;

// Writes the profile's name as `view` shows it and all its key-assignment rows in row
// order to `file`, replacing a file that is there. The file is complete or untouched:
// on any failure the result says why and an old file stays as it was. The caller
// completes a typed name first (WithProfileFileExtension).
ProfileFileResult ExportProfileFile(ProfileDatabase& db, int profile_id, ProfileListView view,
                                    const std::filesystem::path& file);

}  // namespace quorvex
