#pragma once
// The start-up decisions that do not need a window: language choice, the command-line
// rule for starting minimised, and the DPI decision.

#include <set>
#include <string>
#include <vector>

namespace quorvex {

inline constexpr int kShowNormal = 5;
inline constexpr int kShowMinimized = 6;

// The language the user's session asks for, as a Windows language id (from LC_ALL,
// LC_MESSAGES or LANG); 1033 for the C locale, 0 when the locale is not known.
int UserDefaultUiLanguage();
int LanguageIdForLocale(const std::string& locale);

// Chooses the current language from "LCID", the user's language and the supported set,
// writes "LCID" where the rules say so, and makes it the current language. A language
// without a language file gives way to the default language of config.xml.
int ChooseLanguage(const std::set<int>& supported, int user_default_ui_language);

// kShowMinimized for a start from the log-in entry (any argument contains "autorun")
// while the start-minimised switch is on, else kShowNormal: with the switch off the
// entry opens the window as any other start does.
int ShowCommandFor(const std::vector<std::string>& arguments, bool start_minimised);

// Maps a monitor's horizontal DPI to the scale class used for the DPI decision.
int ScalePercentFromDpi(int dpi);

// True when the window should be drawn 1:1 in device pixels instead of being scaled:
// small screens, and a 1920 x 1080 screen scaled above 125 %.
bool NeedsDpiAwareness(int screen_width, int screen_height, int scale_percent);

}  // namespace quorvex
