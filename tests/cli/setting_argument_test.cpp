// NAME VALUE of 'quorvexctl settings set': every refusal is bad usage on one line.

#include "cli/setting_argument.h"

#include <gtest/gtest.h>

namespace quorvex::cli {
namespace {

TEST(SettingArgument, ValuesTheSettingsPageOffers) {
  struct Case {
    std::string name, value;
    SettingName setting;
    int language = 0;
    bool on = false;
    ExitMode exit_mode = ExitMode::kQuit;
  };
  const Case cases[] = {
      {"language", "1033", SettingName::kLanguage, 1033},
      {"language", "2052", SettingName::kLanguage, 2052},
      {"language", "1036", SettingName::kLanguage, 1036},
      {"language", "1031", SettingName::kLanguage, 1031},
      {"autorun", "on", SettingName::kAutorun, 0, true},
      {"autorun", "off", SettingName::kAutorun, 0, false},
      {"start-minimised", "on", SettingName::kStartMinimised, 0, true},
      {"start-minimised", "off", SettingName::kStartMinimised, 0, false},
      {"exit-mode", "hide", SettingName::kExitMode, 0, false, ExitMode::kHideToTray},
      {"exit-mode", "quit", SettingName::kExitMode, 0, false, ExitMode::kQuit},
  };
  for (const Case& c : cases) {
    const Parsed<SettingChange> change = ParseSettingChange(c.name, c.value);
    ASSERT_TRUE(change.ok()) << c.name << " " << c.value << ": " << change.problem().message;
    EXPECT_EQ(change->name, c.setting);
    EXPECT_EQ(change->language, c.language);
    EXPECT_EQ(change->on, c.on);
    EXPECT_EQ(change->exit_mode, c.exit_mode);
  }
}

TEST(SettingArgument, RefusalsAreBadUsageOnOneLine) {
  const struct {
    std::string name, value, message;
  } cases[] = {
      {"language", "1058", "language takes 1033, 2052, 1036 or 1031, not '1058'"},
      {"language", "0x409", "language takes 1033, 2052, 1036 or 1031, not '0x409'"},
      {"language", "English", "language takes 1033, 2052, 1036 or 1031, not 'English'"},
      {"language", "", "language takes 1033, 2052, 1036 or 1031, not ''"},
      {"autorun", "ON", "autorun takes on or off, not 'ON'"},
      {"autorun", "1", "autorun takes on or off, not '1'"},
      {"start-minimised", "yes", "start-minimised takes on or off, not 'yes'"},
      {"exit-mode", "tray", "exit-mode takes hide or quit, not 'tray'"},
      {"exit-mode", "hide\nquit", "exit-mode takes hide or quit, not 'hide?quit'"},
      {"start-minimized", "on",
       "unknown setting 'start-minimized' (language, autorun, start-minimised or exit-mode)"},
      {"", "on", "unknown setting '' (language, autorun, start-minimised or exit-mode)"},
  };
  for (const auto& c : cases) {
    const Parsed<SettingChange> change = ParseSettingChange(c.name, c.value);
    ASSERT_FALSE(change.ok()) << c.name << " " << c.value;
    EXPECT_EQ(change.problem().status, kExitUsage);
    EXPECT_EQ(change.problem().message, c.message);
  }
}

}  // namespace
}  // namespace quorvex::cli
