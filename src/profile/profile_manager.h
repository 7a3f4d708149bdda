#pragma once
// The changes of a model's profile list as the main window, the profile dialog and
// quorvexctl make them. Each runs in one transaction that holds the file's write lock
// (ProfileDatabase::Atomically), so the rule it checks
// (the limit of ten, the first free number, never the last profile, the neighbour that
// becomes active) still holds when the write lands, although another thread or
// process may be changing the same list; and a change that fails half-way leaves
// nothing behind. What the keyboard receives of a profile that became active (worker
// task 6) is the caller's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/records.h"
#include "profile/profile_list.h"
#include "profile/profile_name_rules.h"

namespace quorvex {

class ProfileDatabase;

enum class RenameOutcome {
  kRenamed,
  kRestored,  // the typed name was empty: the stored name stays
  kRefused,   // the typed name breaks a rule (name_problem): the stored name stays
  kNoSuchProfile,
  kFailed,  // the database refused; nothing changed
};

struct [[nodiscard]] RenamedProfile {
  RenameOutcome outcome = RenameOutcome::kFailed;
  ProfileNameProblem name_problem = ProfileNameProblem::kNone;
  std::wstring name;  // what the list item shows now: the stored name after the change
};

class ProfileManager {
 public:
  explicit ProfileManager(ProfileDatabase& db) : db_(db) {}

  // The database it changes; its LastError says why a change failed.
  ProfileDatabase& Database() { return db_; }

  // The list as LoadProfileList gives it (nothing when the database failed); an empty
  // profile table gets its three default profiles exactly once, even when two
  // processes start on a new database together.
  [[nodiscard]] std::optional<std::vector<ProfileListItem>> Load(ProfileListView view,
                                                                 const std::vector<KeyLabel>& keys);

  // A new profile named `name`, or "<word> <n>" with the first free n when `name` is
  // empty; a typed name is checked with CheckProfileName first (kEmptyName for one of
  // white space only, kBadName) and stored trimmed. It gets the initial
  // key mapping of `keys` (four layers per key) and its configuration rows, and becomes
  // the active profile. Refused at kProfileLimit profiles.
  [[nodiscard]] AddedProfile Add(ProfileListView view, const std::vector<KeyLabel>& keys,
                                 const std::wstring& name = {});

  // Stores the typed name trimmed, if it passes CheckProfileName; no uniqueness test.
  [[nodiscard]] RenamedProfile Rename(int profile_id, std::wstring_view typed);

  // Deletes the profile's row (its other rows stay, its id is never reused) and makes
  // the neighbour active: the profile before it, or the new first one when it was
  // first. The last remaining profile is never deleted.
  [[nodiscard]] DeletedProfile Delete(int profile_id);

  // Makes the profile the only active one.
  [[nodiscard]] ProfileChange Activate(int profile_id);

 private:
  ProfileDatabase& db_;
};

}  // namespace quorvex
