#include "app/start_up.h"

#include <gtest/gtest.h>

#include "app/language_text.h"
#include "app/settings_store.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

using testing::TempHome;
using testing::WriteFile;

const std::set<int> kShipped = {1033, 2052, 1036, 1031};

TEST(ChooseLanguage, Rules) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // nullopt: no settings store at all
    int user_language;
    int chosen;
  };
  const Case cases[] = {
      {"first start, supported user language", std::nullopt, 1036, 1036},
      // 1058, the fallback for an unsupported language, has no language file: the default
      // language of config.xml takes its place.
      {"first start, unsupported user language", std::nullopt, 1049, 1033},
      {"stored supported language wins", "1031", 1033, 1031},
      {"stored unsupported language", "1058", 2052, 1033},
      {"stored zero means choose again", "0", 2052, 2052},
      {"stored text that is not a number", "abc", 1033, 1033},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempHome home;
    if (c.stored) WriteFile(SettingsFilePath(), std::string("LCID=") + *c.stored + "\n");
    EXPECT_EQ(ChooseLanguage(kShipped, c.user_language), c.chosen);
    EXPECT_EQ(CurrentLanguage(), c.chosen);
    EXPECT_EQ(ReadSettingString(kSettingLanguage), std::to_wstring(c.chosen));
  }
}

TEST(ChooseLanguage, LanguageWithoutFileGivesWayToTheDefault) {
  TempHome home;
  SetDefaultLanguage(1036);
  // Listed as supported, but no language file ships for it.
  EXPECT_EQ(ChooseLanguage({1033, 1049}, 1049), 1036);
  EXPECT_EQ(ReadLanguageSetting(), 1036);
  EXPECT_EQ(ChooseLanguage({}, 1033), 1036);
  SetDefaultLanguage(0);
  EXPECT_EQ(DefaultLanguage(), 1033);
}

// The log-in entry's switch anywhere minimises, when the start-minimised switch is on.
TEST(ShowCommand, AutorunAnywhereMinimisesWhenStartMinimisedIsOn) {
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{}, kShowNormal},
      {{"-autorun"}, kShowMinimized},
      {{"/autorun"}, kShowMinimized},
      {{"autorun"}, kShowMinimized},
      {{"--simulate", "xautorunx"}, kShowMinimized},
      {{"--simulate"}, kShowNormal},
      {{"-AUTORUN"}, kShowNormal},  // the test is case-sensitive
  };
  for (const auto& [arguments, command] : cases) {
    EXPECT_EQ(ShowCommandFor(arguments, true), command);
    EXPECT_EQ(ShowCommandFor(arguments, false), kShowNormal);
  }
}

TEST(DpiDecision, ScreenSizeAndScale) {
  struct Case {
    int width, height, dpi;
    bool aware;
  };
  const Case cases[] = {
      {1920, 1080, 96, false}, {1920, 1080, 120, false}, {1920, 1080, 144, true},
      {1920, 1080, 192, true}, {1366, 768, 96, true},    {1366, 768, 144, true},
      {1400, 788, 96, false},  {1399, 900, 96, true},    {2560, 1440, 144, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" +
                 std::to_string(c.dpi));
    EXPECT_EQ(NeedsDpiAwareness(c.width, c.height, ScalePercentFromDpi(c.dpi)), c.aware);
  }
}

TEST(DpiDecision, ScaleClasses) {
  const std::pair<int, int> cases[] = {{72, 100},  {96, 100},  {110, 100}, {120, 125},
                                       {144, 144}, {168, 168}, {192, 192}, {200, 100}};
  for (const auto& [dpi, percent] : cases) EXPECT_EQ(ScalePercentFromDpi(dpi), percent) << dpi;
}

TEST(UserLanguage, LocaleNames) {
  const std::pair<const char*, int> cases[] = {
      {"en_US.UTF-8", 1033}, {"en_GB.UTF-8", 2057}, {"C", 1033},           {"POSIX", 1033},
      {"zh_CN.UTF-8", 2052}, {"zh_TW.UTF-8", 1028}, {"fr_FR.UTF-8", 1036}, {"de_DE@euro", 1031},
      {"uk_UA.UTF-8", 1058}, {"xx_YY", 0},          {"english", 0},
  };
  for (const auto& [locale, id] : cases) EXPECT_EQ(LanguageIdForLocale(locale), id) << locale;
}

}  // namespace
}  // namespace quorvex
