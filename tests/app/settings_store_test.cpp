#include "app/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/paths.h"
#include "app/settings_file.h"
#include "app/start_up.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

using testing::ReadFile;
using testing::TempHome;
using testing::WriteFile;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void Store(const std::string& content) { WriteFile(SettingsFilePath(), content); }
  TempHome home_;
};

TEST_F(SettingsStoreTest, FirstStartCreatesTheStoreAndWritesLcid) {
  ASSERT_FALSE(SettingsStoreExists());
  EXPECT_EQ(ChooseLanguage({1033, 2052}, 1033), 1033);
  ASSERT_TRUE(SettingsStoreExists());
  EXPECT_EQ(ReadSettingString(kSettingLanguage), L"1033");
}

TEST_F(SettingsStoreTest, WritersNeverCreateTheStore) {
  WriteSettingString(kSettingExitMode, L"1");
  WriteDeviceTypeSetting(101);
  EXPECT_EQ(ReadDeviceTypeSetting(), 0);
  EXPECT_FALSE(SettingsStoreExists());
}

TEST_F(SettingsStoreTest, ReadersCreateTheStoreExceptDeviceType) {
  EXPECT_EQ(ReadDeviceTypeSetting(), 0);
  EXPECT_FALSE(SettingsStoreExists());
  EXPECT_EQ(ReadSettingInt(kSettingExitMode), 0);
  EXPECT_TRUE(SettingsStoreExists());
}

TEST_F(SettingsStoreTest, ValueRules) {
  struct Case {
    std::string stored;
    int as_int;
    std::wstring as_text;
  };
  const std::wstring chars126(126, L'x');
  const Case cases[] = {
      {"abc", 0, L"abc"},
      {"1", 1, L"1"},
      {"  42", 42, L"  42"},
      {"-7", -7, L"-7"},
      {"12abc", 12, L"12abc"},
      {"", 0, L""},
      {std::string(126, 'x'), 0, chars126},  // 126 characters and the terminator fit 255 bytes
      {std::string(127, '9'), 0, L""},       // 127 do not: the value counts as absent
      {std::string(200, '1'), 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.substr(0, 20));
    Store("exit_mode=" + c.stored + "\n");
    EXPECT_EQ(ReadSettingInt(kSettingExitMode), c.as_int);
    EXPECT_EQ(ReadSettingString(kSettingExitMode), c.as_text);
  }
}

TEST_F(SettingsStoreTest, NonAsciiCountsInUtf16Units) {
  // 63 characters outside the Basic Multilingual Plane take 126 UTF-16 units: still fits.
  std::string emoji;
  for (int i = 0; i < 63; ++i) emoji += "\xF0\x9F\x98\x80";
  Store("theme_bkg=" + emoji + "\n");
  EXPECT_EQ(ReadSettingString(kSettingThemeBackground).size(), 63u);
  Store("theme_bkg=" + emoji + "\xF0\x9F\x98\x80\n");
  EXPECT_EQ(ReadSettingString(kSettingThemeBackground), L"");
}

TEST_F(SettingsStoreTest, NamesAreCaseInsensitive) {
  Store("lcid=1031\n");
  EXPECT_EQ(ReadLanguageSetting(), 1031);
}

TEST_F(SettingsStoreTest, LanguageFailureOtherThanAbsenceGives2052) {
  // A store that exists but cannot be read as a file.
  std::filesystem::create_directories(SettingsFilePath());
  EXPECT_EQ(ReadLanguageSetting(), kLanguageReadFailure);
  EXPECT_EQ(ReadSettingInt(kSettingExitMode), 0);
}

TEST_F(SettingsStoreTest, LanguageStoreThatCannotBeCreatedGives2052) {
  // The settings folder's parent is a plain file, so the folder cannot be made.
  WriteFile(home_.ConfigHome(), "not a folder");
  EXPECT_EQ(ReadLanguageSetting(), kLanguageReadFailure);
}

TEST_F(SettingsStoreTest, WritesReplaceTheFileWholeAndKeepOtherValues) {
  Store("LCID=1033\nexit_mode=0\n");
  WriteSettingString(kSettingThemeBackground, L"/home/u/pictures/a\nb\\c.png");
  WriteSettingString(kSettingExitMode, L"1");
  EXPECT_EQ(ReadSettingString(kSettingThemeBackground), L"/home/u/pictures/a\nb\\c.png");
  EXPECT_EQ(ReadSettingInt(kSettingExitMode), 1);
  EXPECT_EQ(ReadLanguageSetting(), 1033);
  EXPECT_FALSE(std::filesystem::exists(SettingsFilePath().string() + ".tmp"));
  // Every line of the file is one value: an embedded line break cannot forge another.
  const auto reparsed = SettingsFile::Parse(ReadFile(SettingsFilePath()));
  EXPECT_EQ(reparsed.Values().size(), 3u);
}

TEST_F(SettingsStoreTest, OversizedFileIsKeptAsideAndReplaced) {
  // Far more than a settings file ever holds: damaged, and slow to read on every look-up.
  Store("DeviceType=101\n" + std::string(2 * 1024 * 1024, '#') + "\n");
  EXPECT_EQ(ReadDeviceTypeSetting(), 0);
  EXPECT_EQ(ReadSettingInt(kSettingLanguage), 0);
  ASSERT_TRUE(SettingsStoreExists());
  EXPECT_LT(std::filesystem::file_size(SettingsFilePath()), 1024u);
  WriteDeviceTypeSetting(102);
  EXPECT_EQ(ReadDeviceTypeSetting(), 102);

  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SettingsFilePath().parent_path())) {
    if (entry.path().filename().string().rfind("settings.ini.damaged-", 0) == 0) {
      ++kept;
      EXPECT_GT(entry.file_size(), 2u * 1024 * 1024);
    }
  }
  EXPECT_EQ(kept, 1);
}

TEST_F(SettingsStoreTest, CreateFolderPathMakesEveryLevel) {
  const auto db = DataFolder() / "db";
  ASSERT_FALSE(std::filesystem::exists(DataFolder()));
  EXPECT_TRUE(CreateFolderPath(db));
  EXPECT_TRUE(std::filesystem::is_directory(db));
  EXPECT_TRUE(CreateFolderPath(db));  // an existing folder counts as success
  WriteFile(home_.Root() / "file", "x");
  EXPECT_FALSE(CreateFolderPath(home_.Root() / "file" / "sub"));
}

TEST_F(SettingsStoreTest, FoldersFollowTheXdgVariables) {
  EXPECT_EQ(SettingsFilePath(), home_.ConfigHome() / "Quorvex" / "settings.ini");
  EXPECT_EQ(DataFolder(), home_.DataHome() / "Quorvex Files");
  testing::ScopedEnv relative("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
  EXPECT_EQ(DataFolder(), home_.Root() / ".local/share/Quorvex Files");
}

}  // namespace
}  // namespace quorvex
