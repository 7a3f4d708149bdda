#include "profile/profile_list.h"

#include <algorithm>
#include <iterator>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "db/profile_database.h"
#include "db/schema.h"

namespace quorvex {

namespace {

// Stored prefixes of the names earlier versions gave, with the word each list shows for
// them. The third prefix is shown differently by the two lists.
struct NamePrefix {
  std::wstring_view stored;
  int main_window_text;
  int dialog_text;
};

constexpr NamePrefix kNamePrefixes[] = {
    {L"Profile", kTextDialogProfileNameWord, kTextDialogProfileNameWord},
    {L"配置文件", kTextDialogProfileNameWord, kTextDialogProfileNameWord},
    {L"我的專屬配寘", kTextProfileNameWord, kTextDialogProfileNameWord},
};

constexpr int kNameSearchEnd = 1000;

bool ProfileExists(const std::vector<ProfileRecord>& profiles, int profile_id) {
  return std::any_of(profiles.begin(), profiles.end(),
                     [profile_id](const ProfileRecord& p) { return p.id == profile_id; });
}

}  // namespace

std::wstring ProfileNameWord(ProfileListView view) {
  std::wstring word = GetText(view == ProfileListView::kMainWindow ? kTextProfileNameWord
                                                                   : kTextDialogProfileNameWord);
  // Names are stored for good: without the text (no language file) the stored prefix the
  // display names translate stands in, never an empty word.
  if (word.empty()) word = std::wstring(kNamePrefixes[0].stored);
  return word;
}

std::wstring ProfileDisplayName(std::wstring_view stored_name, ProfileListView view) {
  for (const NamePrefix& prefix : kNamePrefixes) {
    if (stored_name.starts_with(prefix.stored)) {
      const int text =
          view == ProfileListView::kMainWindow ? prefix.main_window_text : prefix.dialog_text;
      return GetText(text) + std::wstring(stored_name.substr(prefix.stored.size()));
    }
  }
  return std::wstring(stored_name);
}

std::wstring NextProfileName(const std::wstring& word,
                             const std::vector<std::wstring>& shown_names) {
  for (int n = 1; n < kNameSearchEnd; ++n) {
    std::wstring candidate = word + L" " + std::to_wstring(n);
    if (std::find(shown_names.begin(), shown_names.end(), candidate) == shown_names.end()) {
      return candidate;
    }
  }
  return {};
}

std::optional<std::vector<ProfileListItem>> LoadProfileList(ProfileDatabase& db,
                                                            ProfileListView view,
                                                            const std::vector<KeyLabel>& keys) {
  std::vector<ProfileRecord> profiles;
  const int count = db.ReadAllProfiles(profiles);
  if (count < 0) return std::nullopt;
  if (count == 0) {
    if (!db.CreateDefaultProfiles(ProfileNameWord(view), keys)) return std::nullopt;
    if (db.ReadAllProfiles(profiles) < 0) return std::nullopt;
  }
  const int active = db.ReadActiveProfile();
  std::vector<ProfileListItem> items;
  items.reserve(profiles.size());
  for (const ProfileRecord& profile : profiles) {
    items.push_back(
        {profile.id, profile.name, ProfileDisplayName(profile.name, view), profile.id == active});
  }
  return items;
}

AddedProfile AddProfile(ProfileDatabase& db, ProfileListView view,
                        const std::vector<KeyLabel>& keys, const std::wstring& name) {
  std::vector<ProfileRecord> profiles;
  if (db.ReadAllProfiles(profiles) < 0) return {ProfileChange::kFailed, 0, {}};
  if (static_cast<int>(profiles.size()) >= kProfileLimit) {
    return {ProfileChange::kLimitReached, 0, {}};
  }
  ProfileRecord profile;
  profile.name = name;
  if (profile.name.empty()) {
    std::vector<std::wstring> shown;
    std::transform(profiles.begin(), profiles.end(), std::back_inserter(shown),
                   [view](const ProfileRecord& p) { return ProfileDisplayName(p.name, view); });
    profile.name = NextProfileName(ProfileNameWord(view), shown);
    if (profile.name.empty()) return {ProfileChange::kNoFreeName, 0, {}};
  }
  profile.icon_image = kProfileIconImage;
  int id = 0;
  const bool stored = db.Atomically([&] {
    id = db.InsertProfile(profile);
    return id > 0 && db.CreateInitialKeyMappings(id, keys) >= 0 && db.InsertDefaultConfig(id) &&
           db.SetActiveProfile(id);
  });
  if (!stored) return {ProfileChange::kFailed, 0, {}};
  return {ProfileChange::kDone, id, profile.name};
}

ProfileChange RenameProfile(ProfileDatabase& db, int profile_id, const std::wstring& name) {
  std::vector<ProfileRecord> profiles;
  if (db.ReadAllProfiles(profiles) < 0) return ProfileChange::kFailed;
  if (!ProfileExists(profiles, profile_id)) return ProfileChange::kNoSuchProfile;
  if (name.empty()) return ProfileChange::kEmptyName;
  return db.RenameProfile(profile_id, name) ? ProfileChange::kDone : ProfileChange::kFailed;
}

DeletedProfile DeleteProfile(ProfileDatabase& db, int profile_id) {
  std::vector<ProfileRecord> profiles;
  if (db.ReadAllProfiles(profiles) < 0) return {ProfileChange::kFailed, 0};
  const auto found =
      std::find_if(profiles.begin(), profiles.end(),
                   [profile_id](const ProfileRecord& p) { return p.id == profile_id; });
  if (found == profiles.end()) return {ProfileChange::kNoSuchProfile, 0};
  if (profiles.size() < 2) return {ProfileChange::kLastProfile, 0};
  const auto position = found - profiles.begin();
  profiles.erase(found);
  const int next = profiles[position > 0 ? position - 1 : 0].id;
  if (!db.Atomically([&] { return db.DeleteProfile(profile_id) && db.SetActiveProfile(next); })) {
    return {ProfileChange::kFailed, 0};
  }
  return {ProfileChange::kDone, next};
}

ProfileChange ActivateProfile(ProfileDatabase& db, int profile_id) {
  std::vector<ProfileRecord> profiles;
  if (db.ReadAllProfiles(profiles) < 0) return ProfileChange::kFailed;
  if (!ProfileExists(profiles, profile_id)) return ProfileChange::kNoSuchProfile;
  return db.SetActiveProfile(profile_id) ? ProfileChange::kDone : ProfileChange::kFailed;
}

}  // namespace quorvex
