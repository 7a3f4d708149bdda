#pragma once
// Import of a profile file as a new profile (the main window's import button, and
// `quorvexctl profile import`).

#include <filesystem>
#include <string>

#include "profile/profile_file_format.h"
#include "profile/profile_file_result.h"

namespace quorvex {

class ProfileDatabase;

struct [[nodiscard]] ImportedProfile {
  ProfileFileResult result;
  int id = 0;         // the new profile, now the active one
  std::wstring name;  // as stored: the file's name as it stands
};

// Reads `file` and nothing else (no external entity, DTD or include is ever looked
// at), then stores it with StoreImportedProfile. Every failure, from a missing file to
// a full database, gives the reason and changes nothing.
ImportedProfile ImportProfileFile(ProfileDatabase& db, const std::filesystem::path& file);

// The file's bytes, refused when the path is not a regular file or the file is larger
// than kMaxProfileFileBytes.
struct ProfileFileBytes {
  ProfileFileResult result;
  std::string bytes;
};
ProfileFileBytes ReadProfileFileBytes(const std::filesystem::path& file);

// One transaction (ProfileDatabase::Atomically): refused at the profile limit;
// otherwise a new profile row with the content's name (no uniqueness test, no prefix
// handling), its default configuration rows and exactly the file's key rows, each
// stored as ReplaceKeyMapping stores it (key code 0 skipped, a later item for the same
// layer and key replaces an earlier one, an item without a function value not stored),
// made the active profile. No initial key mapping. What the keyboard receives of it
// (worker task 6) is the caller's.
ImportedProfile StoreImportedProfile(ProfileDatabase& db, const ProfileFileContent& content);

}  // namespace quorvex
