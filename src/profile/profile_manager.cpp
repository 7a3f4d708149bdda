#include "profile/profile_manager.h"

#include "db/profile_database.h"
#include "profile/default_config_check.h"

namespace quorvex {

namespace {

constexpr int kInitialMappingLayers = 4;

}  // namespace

std::vector<ProfileListItem> ProfileManager::Load(ProfileListView view,
                                                  const std::vector<KeyLabel>& keys) {
  // A database that cannot be written to can still be listed, without the guard.
  ProfileDatabase::ImmediateTransaction transaction(db_);
  std::vector<ProfileListItem> items = LoadProfileList(db_, view, keys);
  if (transaction.IsOpen() && !transaction.Commit()) return {};
  return items;
}

AddedProfile ProfileManager::Add(ProfileListView view, const std::vector<KeyLabel>& keys,
                                 const std::wstring& name) {
  ProfileDatabase::ImmediateTransaction transaction(db_);
  if (!transaction.IsOpen()) return {ProfileChange::kFailed, 0, {}};
  AddedProfile added = AddProfile(db_, view, keys, name);
  if (added.result != ProfileChange::kDone) return {added.result, 0, {}};
  // The initial key mapping and the configuration rows report no failure of their own.
  const int expected_mappings = static_cast<int>(keys.size()) * kInitialMappingLayers;
  if (db_.CountKeyMappings(added.id) != expected_mappings || !HasDefaultConfig(db_, added.id) ||
      !transaction.Commit()) {
    return {ProfileChange::kFailed, 0, {}};
  }
  return added;
}

RenamedProfile ProfileManager::Rename(int profile_id, std::wstring_view typed) {
  ProfileDatabase::ImmediateTransaction transaction(db_);
  if (!transaction.IsOpen()) return {RenameOutcome::kFailed, ProfileNameProblem::kNone, {}};
  RenamedProfile renamed;
  if (!db_.ReadProfileName(profile_id, renamed.name)) {
    renamed.outcome = RenameOutcome::kNoSuchProfile;
    return renamed;
  }
  const CheckedProfileName checked = CheckProfileName(typed);
  renamed.name_problem = checked.problem;
  if (checked.problem == ProfileNameProblem::kEmpty) {
    renamed.outcome = RenameOutcome::kRestored;
  } else if (checked.problem != ProfileNameProblem::kNone) {
    renamed.outcome = RenameOutcome::kRefused;
  } else if (db_.RenameProfile(profile_id, checked.name) && transaction.Commit()) {
    renamed.outcome = RenameOutcome::kRenamed;
    renamed.name = checked.name;
  }
  return renamed;
}

DeletedProfile ProfileManager::Delete(int profile_id) {
  ProfileDatabase::ImmediateTransaction transaction(db_);
  if (!transaction.IsOpen()) return {ProfileChange::kFailed, 0};
  const DeletedProfile deleted = DeleteProfile(db_, profile_id);
  if (deleted.result == ProfileChange::kDone && !transaction.Commit()) {
    return {ProfileChange::kFailed, 0};
  }
  return deleted;
}

ProfileChange ProfileManager::Activate(int profile_id) {
  ProfileDatabase::ImmediateTransaction transaction(db_);
  if (!transaction.IsOpen()) return ProfileChange::kFailed;
  const ProfileChange change = ActivateProfile(db_, profile_id);
  if (change == ProfileChange::kDone && !transaction.Commit()) return ProfileChange::kFailed;
  return change;
}

}  // namespace quorvex
