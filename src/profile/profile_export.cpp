#include "profile/profile_export.h"

#include "app/utf8.h"
#include "db/profile_database.h"
#include "profile/profile_file_format.h"
#include "profile/replace_file.h"

namespace quorvex {

ProfileFileResult ExportProfileFile(ProfileDatabase& db, int profile_id, ProfileListView view,
                                    const std::filesystem::path& file) {
  std::wstring stored_name;
  if (!db.ReadProfileName(profile_id, stored_name)) return {ProfileFileProblem::kProfileGone, {}};
  ProfileFileContent content;
  if (db.ReadProfileMappings(profile_id, content.rows) < 0) {
    return {ProfileFileProblem::kDatabaseFailed, FromUtf8(db.LastError())};
  }
  content.name = ProfileDisplayName(stored_name, view);

  const std::string error = ReplaceFileContent(file, WriteProfileDocument(content));
  if (!error.empty()) return {ProfileFileProblem::kWriteFailed, FromUtf8(error)};
  return {};
}

}  // namespace quorvex
