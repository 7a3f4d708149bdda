#include "cli/setting_argument.h"

#include <string>

#include "cli/numbers.h"

namespace quorvex::cli {

namespace {

std::string LanguageChoices() {
  std::string choices;
  for (std::size_t i = 0; i < kSelectableLanguages.size(); ++i) {
    if (i > 0) choices += i + 1 == kSelectableLanguages.size() ? " or " : ", ";
    choices += std::to_string(kSelectableLanguages[i].id);
  }
  return choices;
}

Parsed<bool> ParseOnOff(std::string_view name, std::string_view value) {
  if (value == "on") return true;
  if (value == "off") return false;
  return BadUsage(std::string(name) + " takes on or off, not " + Quoted(value));
}

}  // namespace

Parsed<SettingChange> ParseSettingChange(std::string_view name, std::string_view value) {
  SettingChange change;
  if (name == "language") {
    change.name = SettingName::kLanguage;
    const std::optional<int> language = ParseDecimal(value, 0xFFFF);
    if (!language || FindSelectableLanguage(*language) == nullptr) {
      return BadUsage("language takes " + LanguageChoices() + ", not " + Quoted(value));
    }
    change.language = *language;
    return change;
  }
  if (name == "autorun" || name == "start-minimised") {
    change.name = name == "autorun" ? SettingName::kAutorun : SettingName::kStartMinimised;
    const Parsed<bool> on = ParseOnOff(name, value);
    if (!on.ok()) return on.problem();
    change.on = *on;
    return change;
  }
  if (name == "exit-mode") {
    change.name = SettingName::kExitMode;
    if (value != "hide" && value != "quit") {
      return BadUsage("exit-mode takes hide or quit, not " + Quoted(value));
    }
    change.exit_mode = value == "hide" ? ExitMode::kHideToTray : ExitMode::kQuit;
    return change;
  }
  return BadUsage("unknown setting " + Quoted(name) +
                  " (language, autorun, start-minimised or exit-mode)");
}

}  // namespace quorvex::cli
