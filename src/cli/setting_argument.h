#pragma once
// The NAME VALUE of 'quorvexctl settings set': which setting, and its new value as the
// settings page would set it. Every refusal is bad usage (exit status 2).

#include <string_view>

#include "app/desktop_settings.h"
#include "cli/parsed.h"

namespace quorvex::cli {

enum class SettingName { kLanguage, kAutorun, kStartMinimised, kExitMode };

struct SettingChange {
  SettingName name = SettingName::kLanguage;
  int language = 0;  // kLanguage: one of kSelectableLanguages
  bool on = false;   // kAutorun, kStartMinimised
  ExitMode exit_mode = ExitMode::kQuit;
};

// NAME: language, autorun, start-minimised, exit-mode. VALUE: a language id the
// settings page offers (1033, 2052, 1036, 1031), on|off, or hide|quit.
Parsed<SettingChange> ParseSettingChange(std::string_view name, std::string_view value);

}  // namespace quorvex::cli
