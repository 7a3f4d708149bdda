// The settings commands: the window's settings page without the window. They change the
// same values the page changes, through the same operations (app/desktop_settings.h),
// and need no keyboard.
#include <json/value.h>

#include <string>

#include "app/autostart.h"
#include "app/desktop_settings.h"
#include "app/language_text.h"
#include "app/utf8.h"
#include "cli/commands.h"
#include "cli/setting_argument.h"

namespace quorvex::cli {

namespace {

const char* OnOff(bool on) {
  return on ? "on" : "off";
}

const char* ExitModeWord(ExitMode mode) {
  return mode == ExitMode::kHideToTray ? "hide" : "quit";
}

std::string LanguageLine(int language) {
  std::string line = "language:        " + std::to_string(language);
  if (const SelectableLanguage* offered = FindSelectableLanguage(language)) {
    line += " (" + ToUtf8(offered->name) + ")";
  }
  return line;
}

// The settings as they are now: the text lines of `only` (all of them for none), or
// the whole JSON document.
void PrintSettings(Invocation& run, std::optional<SettingName> only) {
  const DesktopSettings settings = ReadDesktopSettings();
  const auto shows = [&only](SettingName name) { return !only || *only == name; };
  if (shows(SettingName::kLanguage)) run.Out().Line(LanguageLine(settings.language));
  if (shows(SettingName::kAutorun)) {
    run.Out().Line(std::string("autorun:         ") + OnOff(settings.autorun));
  }
  if (shows(SettingName::kStartMinimised)) {
    run.Out().Line(std::string("start-minimised: ") + OnOff(settings.start_minimised));
  }
  if (shows(SettingName::kExitMode)) {
    run.Out().Line(std::string("exit-mode:       ") + ExitModeWord(settings.exit_mode));
  }
  if (!only) run.Out().Line("autostart entry: " + AutostartFilePath().string());

  Json::Value document(Json::objectValue);
  document["language"] = settings.language;
  const SelectableLanguage* offered = FindSelectableLanguage(settings.language);
  document["language_name"] =
      offered != nullptr ? Json::Value(ToUtf8(offered->name)) : Json::Value();
  document["autorun"] = settings.autorun;
  document["start_minimised"] = settings.start_minimised;
  document["exit_mode"] = ExitModeWord(settings.exit_mode);
  document["autostart_file"] = AutostartFilePath().string();
  run.Out().Document(document);
}

SettingsFailure Apply(const SettingChange& change) {
  switch (change.name) {
    case SettingName::kLanguage: {
      const SettingsFailure failure = StoreLanguage(change.language);
      // This run speaks the stored language from here on, as the window does.
      if (failure == SettingsFailure::kNone) SetCurrentLanguage(change.language);
      return failure;
    }
    case SettingName::kAutorun:
      return SetAutorun(change.on);
    case SettingName::kStartMinimised:
      return SetStartMinimised(change.on);
    case SettingName::kExitMode:
      return SetExitMode(change.exit_mode);
  }
  return SettingsFailure::kNone;
}

}  // namespace

int RunSettingsShow(Invocation& run) {
  PrintSettings(run, std::nullopt);
  return kExitSuccess;
}

int RunSettingsSet(Invocation& run) {
  const std::vector<std::string>& arguments = run.Line().arguments;
  const Parsed<SettingChange> change = ParseSettingChange(arguments[0], arguments[1]);
  if (!change.ok()) return run.Fail(change.problem());
  const SettingsFailure failure = Apply(*change);
  if (failure != SettingsFailure::kNone) {
    return run.Out().Fail(kExitNotUsable, SettingsFailureSummary(failure));
  }
  PrintSettings(run, change->name);
  return kExitSuccess;
}

}  // namespace quorvex::cli
