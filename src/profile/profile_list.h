#pragma once
// The profile list of a keyboard model as the main window and the profile dialog keep
// it: filling it (with the three default profiles for an empty database), the names of
// new profiles, the names shown for stored names, and adding, renaming, deleting and
// choosing the active profile. Database work only; what the keyboard receives when a
// profile becomes active is the caller's (worker task 6).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/records.h"

namespace quorvex {

class ProfileDatabase;

// At most this many profiles per model; adding is refused at this count.
inline constexpr int kProfileLimit = 10;

// The two places that show a profile list. They differ in the word new names are made
// of and in how one stored prefix is shown.
enum class ProfileListView { kMainWindow, kProfileDialog };

// The language word that new profile names are made of: text 65 in the main window,
// text 68 in the profile dialog.
std::wstring ProfileNameWord(ProfileListView view);

// The name a list shows for a stored name: a stored prefix "Profile", "配置文件" or
// "我的專屬配寘" (tested in this order, exact and case-sensitive) is replaced by a language
// word, the rest of the name is kept; other names are shown as stored.
std::wstring ProfileDisplayName(std::wstring_view stored_name, ProfileListView view);

// "<word> <n>" for the smallest n from 1 whose text equals none of `shown_names`
// (exactly); empty when 1 to 999 are all taken.
std::wstring NextProfileName(const std::wstring& word,
                             const std::vector<std::wstring>& shown_names);

struct ProfileListItem {
  int id = 0;
  std::wstring stored_name;
  std::wstring display_name;
  bool active = false;
};

// Every profile in row order with its display name and active mark. An empty profile
// table first gets the three default profiles (named after the view's word, with the
// initial key mappings of `keys`; the first becomes active). Nothing when the profiles
// could not be read or the default profiles not stored (ProfileDatabase::LastError).
[[nodiscard]] std::optional<std::vector<ProfileListItem>> LoadProfileList(
    ProfileDatabase& db, ProfileListView view, const std::vector<KeyLabel>& keys);

enum class ProfileChange {
  kDone,
  kLimitReached,  // add: the list already holds kProfileLimit profiles
  kNoSuchProfile,
  kLastProfile,  // delete: the last remaining profile stays
  kEmptyName,    // rename: the stored name stays
  kNoFreeName,   // add: every "<word> <n>" up to 999 is taken
  kBadName,      // add: the typed name breaks a rule of CheckProfileName
  kFailed,       // the database failed (ProfileDatabase::LastError); nothing changed
};

struct AddedProfile {
  ProfileChange result = ProfileChange::kFailed;
  int id = 0;
  std::wstring name;
};

// Adds a profile named `name`, or, when it is empty, by NextProfileName over the list's
// display names; it gets its initial key mappings and configuration rows and becomes
// the active profile, all in one change.
[[nodiscard]] AddedProfile AddProfile(ProfileDatabase& db, ProfileListView view,
                                      const std::vector<KeyLabel>& keys, const std::wstring& name);

// Stores the name as it stands (no uniqueness test). An empty name changes nothing.
[[nodiscard]] ProfileChange RenameProfile(ProfileDatabase& db, int profile_id,
                                          const std::wstring& name);

struct DeletedProfile {
  ProfileChange result = ProfileChange::kFailed;
  int active_id = 0;  // the profile that became active
};

// Deletes the profile's row (its other rows stay and its id is never reused), then
// makes the list's neighbour active: the profile before it, or the first one when it
// was the first. Refused while it is the only profile.
[[nodiscard]] DeletedProfile DeleteProfile(ProfileDatabase& db, int profile_id);

// Makes the profile the only active one; an unknown id changes nothing.
[[nodiscard]] ProfileChange ActivateProfile(ProfileDatabase& db, int profile_id);

}  // namespace quorvex
