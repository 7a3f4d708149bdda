// quorvexctl settings as a script runs it: what it shows, the autostart entry it writes
// and removes (the same file the settings page writes), and refused values that change
// nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/settings_file.h"
#include "cli_runner.h"

namespace quorvex::testing {
namespace {

using Args = std::vector<std::string>;

class CliSettingsTest : public CliTest {
 protected:
  std::filesystem::path EntryFile() const {
    return home_.ConfigHome() / "autostart" / "Quorvex.desktop";
  }
  std::string Stored(const char* name) const {
    const auto file =
        SettingsFile::Parse(ReadFile(home_.ConfigHome() / "Quorvex" / "settings.ini"));
    return file.Get(name).value_or("");
  }
  Json::Value Show() { return ParseJson(Ok({"settings", "show", "--json"}).out); }
};

TEST_F(CliSettingsTest, ShowAndSetEachSetting) {
  const Json::Value first = Show();
  EXPECT_EQ(first["language"].asInt(), 1033);  // LC_ALL=C
  EXPECT_EQ(first["language_name"].asString(), "English");
  EXPECT_FALSE(first["autorun"].asBool());
  EXPECT_FALSE(first["start_minimised"].asBool());
  EXPECT_EQ(first["exit_mode"].asString(), "quit");
  EXPECT_EQ(first["autostart_file"].asString(), EntryFile().string());
  EXPECT_EQ(Ok({"settings", "show"}).out,
            "language:        1033 (English)\n"
            "autorun:         off\n"
            "start-minimised: off\n"
            "exit-mode:       quit\n"
            "autostart entry: " +
                EntryFile().string() + "\n");

  EXPECT_EQ(Ok({"settings", "set", "language", "1031"}).out, "language:        1031 (Deutsch)\n");
  EXPECT_EQ(Stored("LCID"), "1031");
  EXPECT_EQ(Show()["language_name"].asString(), "Deutsch");

  EXPECT_EQ(Ok({"settings", "set", "exit-mode", "hide"}).out, "exit-mode:       hide\n");
  EXPECT_EQ(Stored("exit_mode"), "1");
  EXPECT_EQ(Ok({"settings", "set", "exit-mode", "quit"}).out, "exit-mode:       quit\n");
  EXPECT_EQ(Stored("exit_mode"), "0");

  // Autorun writes the entry that starts the window minimised; start-minimised needs it.
  const CliResult refused = Run({"settings", "set", "start-minimised", "on"});
  EXPECT_EQ(refused.status, 1) << refused;
  EXPECT_EQ(refused.err,
            "quorvexctl: start-minimised needs autorun on ('quorvexctl settings set "
            "autorun on')\n");
  EXPECT_EQ(Ok({"settings", "set", "autorun", "on"}).out, "autorun:         on\n");
  const std::string entry = ReadFile(EntryFile());
  EXPECT_NE(entry.find("\nExec=\"" + (BuiltProgram("quorvex")).string() + "\" -autorun\n"),
            std::string::npos)
      << entry;
  const Json::Value minimised =
      ParseJson(Ok({"--json", "settings", "set", "start-minimised", "on"}).out);
  EXPECT_TRUE(minimised["autorun"].asBool());
  EXPECT_TRUE(minimised["start_minimised"].asBool());
  EXPECT_EQ(Stored("autorun_minimize"), "1");

  // Off: the entry goes, and start-minimised with it.
  EXPECT_EQ(Ok({"settings", "set", "autorun", "off"}).out, "autorun:         off\n");
  EXPECT_FALSE(std::filesystem::exists(EntryFile()));
  EXPECT_EQ(Stored("autorun_minimize"), "0");
  const Json::Value last = Show();
  EXPECT_FALSE(last["autorun"].asBool());
  EXPECT_FALSE(last["start_minimised"].asBool());
}

TEST_F(CliSettingsTest, RefusedValuesExitTwoAndChangeNothing) {
  Ok({"settings", "set", "exit-mode", "hide"});
  const std::string before = ReadFile(home_.ConfigHome() / "Quorvex" / "settings.ini");
  const struct {
    Args args;
    std::string first_line;
  } cases[] = {
      {{"settings", "set", "language", "1058"},
       "quorvexctl: language takes 1033, 2052, 1036 or 1031, not '1058'"},
      {{"settings", "set", "autorun", "yes"}, "quorvexctl: autorun takes on or off, not 'yes'"},
      {{"settings", "set", "exit-mode", "minimise"},
       "quorvexctl: exit-mode takes hide or quit, not 'minimise'"},
      {{"settings", "set", "theme", "dark"}, "quorvexctl: unknown setting 'theme'"},
      {{"settings", "set", "autorun"}, "quorvexctl: "},
  };
  for (const auto& c : cases) {
    const CliResult result = Run(c.args);
    EXPECT_EQ(result.status, 2) << result;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind(c.first_line, 0), 0u) << result;
    // The reason and the hint to the command's help, nothing more.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2) << result;
  }
  EXPECT_EQ(ReadFile(home_.ConfigHome() / "Quorvex" / "settings.ini"), before);
  EXPECT_FALSE(std::filesystem::exists(EntryFile()));
}

TEST_F(CliSettingsTest, AnEntryThatCannotBeWrittenIsAFailure) {
  // A file where the autostart folder belongs.
  WriteFile(home_.ConfigHome() / "autostart", "");
  const CliResult result = Run({"settings", "set", "autorun", "on"});
  EXPECT_EQ(result.status, 1) << result;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "quorvexctl: could not write the autostart entry\n");
  EXPECT_FALSE(Show()["autorun"].asBool());
}

}  // namespace
}  // namespace quorvex::testing
