#pragma once
// The settings of the application's place on the desktop and its language, as the
// window's settings page and `quorvexctl settings` change them: the language of the
// texts, autorun at log-in (the autostart entry, app/autostart.h) with its start
// minimised mark, and what the window's close button does. Both front ends go through
// these operations, so they change the same values in the same order.
//
//   "autorun_minimize"  "1" or "0"; stored as 0 whenever autorun is switched off, so
//                       it is 1 only while the autostart entry exists
//   "exit_mode"         "1": the close button hides the window to the tray; anything
//                       else: it quits

#include <array>
#include <string_view>

namespace quorvex {

// The languages the settings page offers, in the selector's order. The names are the
// languages' own and are not translated.
struct SelectableLanguage {
  int id;
  std::wstring_view name;
};
inline constexpr std::array<SelectableLanguage, 4> kSelectableLanguages = {{
    {1033, L"English"},
    {2052, L"简体中文"},
    {1036, L"Francais"},
    {1031, L"Deutsch"},
}};
// Null for a language the selector does not offer.
const SelectableLanguage* FindSelectableLanguage(int language);

enum class ExitMode { kQuit = 0, kHideToTray = 1 };

// "exit_mode" as the close button reads it.
ExitMode ReadExitMode();

struct DesktopSettings {
  int language = 0;  // the current language
  bool autorun = false;
  bool start_minimised = false;  // only ever true with autorun
  ExitMode exit_mode = ExitMode::kQuit;
};

// What the settings page shows: autorun is on while the autostart entry is present;
// start minimised is on only then, and when "autorun_minimize" is 1.
DesktopSettings ReadDesktopSettings();

enum class SettingsFailure {
  kNone,
  kNotStored,            // the settings store could not be written
  kAutostartNotWritten,  // the autostart entry could not be written
  kAutostartNotRemoved,  // the autostart entry could not be deleted
  kNeedsAutorun,         // start minimised without autorun
  kUnknownLanguage,      // a language the selector does not offer
};

// The failure in a few words, for quorvexctl ("could not write the autostart entry").
std::string_view SettingsFailureSummary(SettingsFailure failure);
// The language text that tells the window's user.
int SettingsFailureTextId(SettingsFailure failure);

// Switched on: writes the autostart entry. Switched off: deletes it, then stores
// "autorun_minimize" as 0 (not when the entry could not be deleted).
[[nodiscard]] SettingsFailure SetAutorun(bool on);
// Stores "autorun_minimize"; on is refused while autorun is off.
[[nodiscard]] SettingsFailure SetStartMinimised(bool on);
[[nodiscard]] SettingsFailure SetExitMode(ExitMode mode);
// Stores "LCID" for the next start; the running window switches with SwitchLanguage.
[[nodiscard]] SettingsFailure StoreLanguage(int language);

}  // namespace quorvex
