#pragma once
// Per-user settings that belong to the installation rather than to a profile, kept as
// text values in $XDG_CONFIG_HOME/<name>/settings.ini. The file plays the part of a
// registry key: the first "LCID" read creates it, writers never create it, and a value
// too long for the 255-byte read buffer counts as absent. Every write replaces the file
// atomically, so a crash never leaves it half written.

#include <filesystem>
#include <string>

namespace quorvex {

inline constexpr char kSettingLanguage[] = "LCID";
inline constexpr char kSettingDeviceType[] = "DeviceType";
inline constexpr char kSettingAutorunMinimize[] = "autorun_minimize";
inline constexpr char kSettingExitMode[] = "exit_mode";
inline constexpr char kSettingThemeBackground[] = "theme_bkg";
inline constexpr char kSettingThemeBackgroundGif[] = "theme_bkg_gif";
inline constexpr char kSettingThemeType[] = "theme_type";
inline constexpr char kSettingDatabaseKey[] = "db_key";

// Language used when the settings store cannot be read for a reason other than absence.
inline constexpr int kLanguageReadFailure = 2052;

std::filesystem::path SettingsFilePath();

// Creates the store when it is missing (then 0); 0 on any failure, for an absent or
// too long value, and for text that is not a number.
int ReadSettingInt(const char* name);
// As ReadSettingInt, giving the text (empty when absent).
std::wstring ReadSettingString(const char* name);
// Does nothing when the store does not exist.
void WriteSettingString(const char* name, const std::wstring& value);
// As WriteSettingString, for writers that must tell the user when the value did not
// reach the store: true when the store holds the value afterwards (false when the store
// does not exist or could not be written).
[[nodiscard]] bool StoreSettingString(const char* name, const std::wstring& value);

// "LCID": as ReadSettingInt, except that a failure other than a missing store gives 2052.
int ReadLanguageSetting();
void WriteLanguageSetting(int language);

// "DeviceType": 0 when the store does not exist (never creates it). Once this process
// chose a model for its run (ChooseDeviceTypeForThisRun), that choice: also when the
// store cannot be written.
int ReadDeviceTypeSetting();
void WriteDeviceTypeSetting(int device_type);
void ChooseDeviceTypeForThisRun(int device_type);

// Whether the store exists; lets the single-instance check prove it touched nothing.
bool SettingsStoreExists();

}  // namespace quorvex
