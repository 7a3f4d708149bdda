#pragma once
// Import of a profile file as a new profile (the main window's import button, and
// `quorvexctl profile import`).

#include <filesystem>
#include <string>
#include <vector>

#include "db/records.h"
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
ImportedProfile ImportProfileFile(ProfileDatabase& db, const std::filesystem::path& file,
                                  const std::vector<KeyLabel>& keys);

// The file's bytes, refused when the path is not a regular file or the file is larger
// than kMaxProfileFileBytes.
struct ProfileFileBytes {
  ProfileFileResult result;
  std::string bytes;
};
ProfileFileBytes ReadProfileFileBytes(const std::filesystem::path& file);

// One transaction (ProfileDatabase::Atomically): refused at the profile limit;
// otherwise a new profile row with the content's name (no uniqueness test, no prefix
// handling), made the active profile, with what an added profile starts with: the
// initial key mapping of `keys` (four layers per key) and the default configuration
// rows. The file's key rows then replace those defaults, each stored as
// ReplaceKeyMapping stores it (key code 0 skipped, a later item for the same layer and
// key replaces an earlier one, an item without a function value removes the key's row
// of that layer). A key the file does not name keeps its default rows, as the key view
// and the keyboard (which keeps a key without a row as the previous profile left it)
// need one for every key. What the keyboard receives of it (worker task 6) is the
// caller's.
ImportedProfile StoreImportedProfile(ProfileDatabase& db, const ProfileFileContent& content,
                                     const std::vector<KeyLabel>& keys);

}  // namespace quorvex
