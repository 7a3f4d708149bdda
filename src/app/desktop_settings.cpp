#include "app/desktop_settings.h"

#include <string>

#include "app/autostart.h"
#include "app/language_text.h"
#include "app/settings_store.h"
#include "app/text_ids.h"

namespace quorvex {

namespace {

struct FailureText {
  SettingsFailure failure;
  std::string_view summary;
  int text;
};

constexpr FailureText kFailureTexts[] = {
    {SettingsFailure::kNone, "", 0},
    {SettingsFailure::kNotStored, "could not store the setting", kTextSettingNotStored},
    {SettingsFailure::kAutostartNotWritten, "could not write the autostart entry",
     kTextAutostartNotWritten},
    {SettingsFailure::kAutostartNotRemoved, "could not delete the autostart entry",
     kTextAutostartNotRemoved},
    {SettingsFailure::kNeedsAutorun,
     "start-minimised needs autorun on ('quorvexctl settings set autorun on')",
     kTextStartMinimisedNeedsAutorun},
    {SettingsFailure::kUnknownLanguage, "that language is not offered", kTextLanguageNotOffered},
};

const FailureText& Find(SettingsFailure failure) {
  for (const FailureText& entry : kFailureTexts) {
    if (entry.failure == failure) return entry;
  }
  return kFailureTexts[0];
}

SettingsFailure Store(const char* name, const wchar_t* value) {
  return StoreSettingString(name, value) ? SettingsFailure::kNone : SettingsFailure::kNotStored;
}

}  // namespace

const SelectableLanguage* FindSelectableLanguage(int language) {
  for (const SelectableLanguage& entry : kSelectableLanguages) {
    if (entry.id == language) return &entry;
  }
  return nullptr;
}

ExitMode ReadExitMode() {
  return ReadSettingInt(kSettingExitMode) == 1 ? ExitMode::kHideToTray : ExitMode::kQuit;
}

DesktopSettings ReadDesktopSettings() {
  DesktopSettings settings;
  settings.language = CurrentLanguage();
  settings.autorun = AutostartEntryPresent();
  settings.start_minimised = settings.autorun && ReadSettingInt(kSettingAutorunMinimize) == 1;
  settings.exit_mode = ReadExitMode();
  return settings;
}

std::string_view SettingsFailureSummary(SettingsFailure failure) {
  return Find(failure).summary;
}

int SettingsFailureTextId(SettingsFailure failure) {
  return Find(failure).text;
}

SettingsFailure SetAutorun(bool on) {
  if (on)
    return WriteAutostartEntry() ? SettingsFailure::kNone : SettingsFailure::kAutostartNotWritten;
  if (!RemoveAutostartEntry()) return SettingsFailure::kAutostartNotRemoved;
  return Store(kSettingAutorunMinimize, L"0");
}

SettingsFailure SetStartMinimised(bool on) {
  if (on && !AutostartEntryPresent()) return SettingsFailure::kNeedsAutorun;
  return Store(kSettingAutorunMinimize, on ? L"1" : L"0");
}

SettingsFailure SetExitMode(ExitMode mode) {
  return Store(kSettingExitMode, mode == ExitMode::kHideToTray ? L"1" : L"0");
}

SettingsFailure StoreLanguage(int language) {
  if (FindSelectableLanguage(language) == nullptr) return SettingsFailure::kUnknownLanguage;
  return StoreSettingString(kSettingLanguage, std::to_wstring(language))
             ? SettingsFailure::kNone
             : SettingsFailure::kNotStored;
}

}  // namespace quorvex
