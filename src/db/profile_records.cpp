// Profiles (t_profile_data) and their configuration values (t_config_data).
#include <cwchar>
#include <string>

#include "db/profile_database.h"
#include "db/record_pattern.h"
#include "db/schema.h"

namespace quorvex {

namespace {

void FillText(const SQLiteStatement& row, std::wstring& text) {
  text = record_pattern::ColumnWide(row, 0);
}

void FillProfile(const SQLiteStatement& row, ProfileRecord& profile) {
  using R = ProfileRecord;
  record_pattern::FillColumns(row, profile, &R::id, &R::name, &R::status, &R::app, &R::icon_image,
                              &R::background_image, &R::type);
}

}  // namespace

bool ProfileDatabase::ReadConfigValue(int profile_id, const std::wstring& key,
                                      std::wstring& value) {
  value.clear();
  return ReadFirst("SELECT value FROM t_config_data WHERE profile = ? and key = ?", value, FillText,
                   profile_id, key);
}

bool ProfileDatabase::UpdateConfigValue(int profile_id, const std::wstring& key,
                                        const std::wstring& value) {
  return Write("UPDATE t_config_data SET value = ? WHERE profile = ? and key = ?", value,
               profile_id, key);
}

namespace {
constexpr wchar_t kKeyboardProfileKey[] = L"keyboard_profile";
}

int ProfileDatabase::ReadKeyboardProfile() {
  std::wstring value;
  if (!ReadConfigValue(0, kKeyboardProfileKey, value)) return 0;
  return static_cast<int>(std::wcstol(value.c_str(), nullptr, 10));
}

bool ProfileDatabase::StoreKeyboardProfile(int profile_id) {
  return Atomically([&] {
    return Write("DELETE FROM t_config_data WHERE profile = 0 and key = ?",
                 std::wstring(kKeyboardProfileKey)) &&
           Insert("INSERT INTO t_config_data(profile, key, value) VALUES (0, ?, ?);",
                  std::wstring(kKeyboardProfileKey), std::to_wstring(profile_id)) >= 1;
  });
}

int ProfileDatabase::InsertProfile(const ProfileRecord& profile) {
  int id = 0;
  const bool stored = Atomically([&] {
    id = Insert(
        "INSERT INTO t_profile_data(name, status, app, icon_image, bkg_image, type) "
        "VALUES (?, ?, ?, ?, ?, ?);",
        profile.name, 0, profile.app, profile.icon_image, profile.background_image, 0);
    return id >= 1 && InsertMusicLayer(id, kCompanionRowName) > 0 &&
           InsertCustomLight(id, kCompanionRowName) > 0;
  });
  return stored ? id : 0;
}

bool ProfileDatabase::DeleteProfile(int profile_id) {
  return Write("DELETE FROM t_profile_data WHERE profile = ?", profile_id);
}

bool ProfileDatabase::RenameProfile(int profile_id, const std::wstring& name) {
  return Write("UPDATE t_profile_data SET name = ? WHERE profile = ?", name, profile_id);
}

bool ProfileDatabase::ReadProfileName(int profile_id, std::wstring& name) {
  name.clear();
  return ReadFirst("SELECT name FROM t_profile_data WHERE profile = ?", name, FillText, profile_id);
}

int ProfileDatabase::ReadAllProfiles(std::vector<ProfileRecord>& profiles) {
  return ReadList("SELECT * FROM t_profile_data", profiles, FillProfile);
}

bool ProfileDatabase::SetActiveProfile(int profile_id) {
  return Atomically([&] {
    return Write("UPDATE t_profile_data SET status = ?", 0) &&
           Write("UPDATE t_profile_data SET status = ? WHERE profile = ?", 1, profile_id);
  });
}

int ProfileDatabase::ReadActiveProfile() {
  return ReadInt("SELECT profile FROM t_profile_data WHERE status = ?", 1);
}

}  // namespace quorvex
