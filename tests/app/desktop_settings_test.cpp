// The desktop settings the settings page and quorvexctl share: the XDG autostart entry
// (where it goes, how its Exec line quotes the program), autorun with its start
// minimised mark, the exit mode and the language, and the failures that must not pass
// for success.
#include "app/desktop_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/autostart.h"
#include "app/language_text.h"
#include "app/paths.h"
#include "app/settings_store.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

using testing::ReadFile;
using testing::ScopedEnv;
using testing::TempHome;
using testing::WriteFile;

TEST(AutostartEntry, ExecQuotesTheProgramSoAnyPathIsOneArgument) {
  struct Case {
    const char* program;
    const char* exec;  // as the file holds it
  };
  const Case cases[] = {
      {"/usr/lib/quorvex/quorvex", R"("/usr/lib/quorvex/quorvex" -autorun)"},
      {"/home/ann/My Programs/quorvex", R"("/home/ann/My Programs/quorvex" -autorun)"},
      // '"', '`', '$' and '\' take a backslash inside the quotes, which the string
      // escape then doubles; '%' is doubled so it is no field code.
      {R"(/opt/a"b`c$d\e%f/quorvex)", R"("/opt/a\\"b\\`c\\$d\\\\e%%f/quorvex" -autorun)"},
      {"/opt/ünïcode/quorvex", R"("/opt/ünïcode/quorvex" -autorun)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AutostartExecValue(c.program), c.exec) << c.program;
  }
  EXPECT_EQ(AutostartExecValue("/opt/line\nbreak/quorvex"), std::nullopt);
  EXPECT_EQ(AutostartEntryText("/opt/tab\there/quorvex", L"Quorvex"), std::nullopt);
}

class DesktopSettingsTest : public ::testing::Test {
 protected:
  DesktopSettingsTest() {
    SetExecutableFolder(program_.Path() / "My Programs");
    (void)ReadLanguageSetting();  // start-up creates the store
  }
  ~DesktopSettingsTest() override { SetExecutableFolder({}); }

  std::filesystem::path EntryFile() const {
    return home_.ConfigHome() / "autostart" / "Quorvex.desktop";
  }

  TempHome home_;
  testing::TempDir program_;
};

TEST_F(DesktopSettingsTest, AutorunWritesAndDeletesTheEntryAndStartMinimisedFollows) {
  EXPECT_FALSE(ReadDesktopSettings().autorun);
  // Without autorun there is nothing to start minimised.
  EXPECT_EQ(SetStartMinimised(true), SettingsFailure::kNeedsAutorun);
  EXPECT_EQ(ReadSettingString(kSettingAutorunMinimize), L"");

  ASSERT_EQ(SetAutorun(true), SettingsFailure::kNone);
  ASSERT_EQ(AutostartFilePath(), EntryFile());
  const std::string entry = ReadFile(EntryFile());
  EXPECT_EQ(entry,
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Quorvex\n"
            "Exec=\"" +
                (program_.Path() / "My Programs" / "quorvex").string() +
                "\" -autorun\n"
                "Terminal=false\n"
                "X-GNOME-Autostart-enabled=true\n");
  ASSERT_EQ(SetStartMinimised(true), SettingsFailure::kNone);
  DesktopSettings settings = ReadDesktopSettings();
  EXPECT_TRUE(settings.autorun);
  EXPECT_TRUE(settings.start_minimised);

  // Off: the entry goes and start minimised is stored off with it.
  ASSERT_EQ(SetAutorun(false), SettingsFailure::kNone);
  EXPECT_FALSE(std::filesystem::exists(EntryFile()));
  EXPECT_EQ(ReadSettingString(kSettingAutorunMinimize), L"0");
  settings = ReadDesktopSettings();
  EXPECT_FALSE(settings.autorun);
  EXPECT_FALSE(settings.start_minimised);
  // On again, start minimised stays off until it is switched on.
  ASSERT_EQ(SetAutorun(true), SettingsFailure::kNone);
  EXPECT_FALSE(ReadDesktopSettings().start_minimised);
  // Off twice is no failure.
  EXPECT_EQ(SetAutorun(false), SettingsFailure::kNone);
  EXPECT_EQ(SetAutorun(false), SettingsFailure::kNone);
}

TEST_F(DesktopSettingsTest, TheEntryGoesUnderTheConfigHomeOrItsDefault) {
  struct Case {
    std::optional<std::string> config_home;
    std::filesystem::path folder;
  };
  const Case cases[] = {
      {home_.ConfigHome().string(), home_.ConfigHome() / "autostart"},
      {std::nullopt, home_.Root() / ".config" / "autostart"},
      {"relative/config", home_.Root() / ".config" / "autostart"},  // not absolute: ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config_home.value_or("unset"));
    ScopedEnv config("XDG_CONFIG_HOME", c.config_home);
    (void)ReadLanguageSetting();  // the store moves with the config home
    ASSERT_EQ(SetAutorun(true), SettingsFailure::kNone);
    EXPECT_TRUE(std::filesystem::is_regular_file(c.folder / "Quorvex.desktop"));
    ASSERT_EQ(SetAutorun(false), SettingsFailure::kNone);
    EXPECT_FALSE(std::filesystem::exists(c.folder / "Quorvex.desktop"));
  }
}

TEST_F(DesktopSettingsTest, AnEntryTheDesktopSwitchedOffCountsAsAbsent) {
  const struct {
    const char* text;
    bool present;
  } cases[] = {
      {"[Desktop Entry]\nExec=x\n", true},
      {"[Desktop Entry]\nHidden=true\n", false},
      {"[Desktop Entry]\n X-GNOME-Autostart-enabled = false\n", false},
      {"[Desktop Entry]\nHidden=false\n", true},
      {"[Desktop Action x]\nHidden=true\n[Desktop Entry]\nExec=x\n", true},
  };
  for (const auto& c : cases) {
    WriteFile(EntryFile(), c.text);
    EXPECT_EQ(ReadDesktopSettings().autorun, c.present) << c.text;
  }
  // Switching autorun on replaces it with an entry that runs.
  ASSERT_EQ(SetAutorun(true), SettingsFailure::kNone);
  EXPECT_TRUE(ReadDesktopSettings().autorun);
}

TEST_F(DesktopSettingsTest, FailuresAreReportedAndStopTheSteps) {
  ASSERT_EQ(SetAutorun(true), SettingsFailure::kNone);
  ASSERT_EQ(SetStartMinimised(true), SettingsFailure::kNone);
  // A folder where the entry's file belongs can neither be replaced nor deleted.
  std::filesystem::remove(EntryFile());
  WriteFile(EntryFile() / "in-the-way", "");
  EXPECT_EQ(SetAutorun(true), SettingsFailure::kAutostartNotWritten);
  EXPECT_EQ(SetAutorun(false), SettingsFailure::kAutostartNotRemoved);
  EXPECT_EQ(ReadSettingString(kSettingAutorunMinimize), L"1") << "the deletion failed first";

  // A file where the autostart folder belongs.
  std::filesystem::remove_all(home_.ConfigHome() / "autostart");
  WriteFile(home_.ConfigHome() / "autostart", "");
  EXPECT_EQ(SetAutorun(true), SettingsFailure::kAutostartNotWritten);

  // Without a settings store nothing can be stored.
  std::filesystem::remove(SettingsFilePath());
  EXPECT_EQ(SetExitMode(ExitMode::kHideToTray), SettingsFailure::kNotStored);
  EXPECT_EQ(StoreLanguage(1031), SettingsFailure::kNotStored);
  EXPECT_FALSE(SettingsStoreExists());
}

TEST_F(DesktopSettingsTest, ExitModeAndLanguage) {
  EXPECT_EQ(ReadDesktopSettings().exit_mode, ExitMode::kQuit);
  ASSERT_EQ(SetExitMode(ExitMode::kHideToTray), SettingsFailure::kNone);
  EXPECT_EQ(ReadSettingString(kSettingExitMode), L"1");
  EXPECT_EQ(ReadDesktopSettings().exit_mode, ExitMode::kHideToTray);
  ASSERT_EQ(SetExitMode(ExitMode::kQuit), SettingsFailure::kNone);
  EXPECT_EQ(ReadSettingString(kSettingExitMode), L"0");
  // Only "1" hides.
  WriteSettingString(kSettingExitMode, L"2");
  EXPECT_EQ(ReadExitMode(), ExitMode::kQuit);

  for (const SelectableLanguage& language : kSelectableLanguages) {
    ASSERT_EQ(StoreLanguage(language.id), SettingsFailure::kNone);
    EXPECT_EQ(ReadLanguageSetting(), language.id);
  }
  EXPECT_EQ(StoreLanguage(1058), SettingsFailure::kUnknownLanguage);
  EXPECT_EQ(ReadLanguageSetting(), 1031);
}

}  // namespace
}  // namespace quorvex
