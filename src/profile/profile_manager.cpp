#include "profile/profile_manager.h"

#include "db/profile_database.h"

namespace quorvex {

std::optional<std::vector<ProfileListItem>> ProfileManager::Load(
    ProfileListView view, const std::vector<KeyLabel>& keys) {
  std::vector<ProfileRecord> profiles;
  // Listing needs no write lock; making the default profiles does, and looks again
  // inside it, so two processes starting on a new database make them once.
  if (db_.ReadAllProfiles(profiles) > 0) return LoadProfileList(db_, view, keys);
  std::optional<std::vector<ProfileListItem>> items;
  if (!db_.Atomically([&] {
        items = LoadProfileList(db_, view, keys);
        return items.has_value();
      })) {
    return std::nullopt;
  }
  return items;
}

AddedProfile ProfileManager::Add(ProfileListView view, const std::vector<KeyLabel>& keys,
                                 const std::wstring& name) {
  std::wstring checked_name;
  if (!name.empty()) {
    const CheckedProfileName checked = CheckProfileName(name);
    if (checked.problem == ProfileNameProblem::kEmpty) return {ProfileChange::kEmptyName, 0, {}};
    if (checked.problem != ProfileNameProblem::kNone) return {ProfileChange::kBadName, 0, {}};
    checked_name = checked.name;
  }
  AddedProfile added;
  if (!db_.Atomically([&] {
        added = AddProfile(db_, view, keys, checked_name);
        return added.result == ProfileChange::kDone;
      }) &&
      added.result == ProfileChange::kDone) {
    return {ProfileChange::kFailed, 0, {}};  // the commit failed
  }
  return added;
}

RenamedProfile ProfileManager::Rename(int profile_id, std::wstring_view typed) {
  RenamedProfile renamed;
  const bool stored = db_.Atomically([&] {
    if (!db_.ReadProfileName(profile_id, renamed.name)) {
      renamed.outcome = RenameOutcome::kNoSuchProfile;
      return false;
    }
    const CheckedProfileName checked = CheckProfileName(typed);
    renamed.name_problem = checked.problem;
    if (checked.problem == ProfileNameProblem::kEmpty) {
      renamed.outcome = RenameOutcome::kRestored;
      return true;
    }
    if (checked.problem != ProfileNameProblem::kNone) {
      renamed.outcome = RenameOutcome::kRefused;
      return true;
    }
    if (!db_.RenameProfile(profile_id, checked.name)) return false;
    renamed.outcome = RenameOutcome::kRenamed;
    renamed.name = checked.name;
    return true;
  });
  if (!stored && renamed.outcome != RenameOutcome::kNoSuchProfile) {
    return {RenameOutcome::kFailed, ProfileNameProblem::kNone, {}};
  }
  return renamed;
}

DeletedProfile ProfileManager::Delete(int profile_id) {
  DeletedProfile deleted;
  if (!db_.Atomically([&] {
        deleted = DeleteProfile(db_, profile_id);
        return deleted.result == ProfileChange::kDone;
      }) &&
      deleted.result == ProfileChange::kDone) {
    return {ProfileChange::kFailed, 0};
  }
  return deleted;
}

ProfileChange ProfileManager::Activate(int profile_id) {
  ProfileChange change = ProfileChange::kFailed;
  if (!db_.Atomically([&] {
        change = ActivateProfile(db_, profile_id);
        return change == ProfileChange::kDone;
      }) &&
      change == ProfileChange::kDone) {
    return ProfileChange::kFailed;
  }
  return change;
}

}  // namespace quorvex
