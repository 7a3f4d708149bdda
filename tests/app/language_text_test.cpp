#include "app/language_text.h"

#include <gtest/gtest.h>

#include "app/paths.h"
#include "app/private_profile.h"
#include "app/settings_store.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

using testing::TempDir;
using testing::TempHome;
using testing::WriteFile;

TEST(PrivateProfile, LookUpRules) {
  const std::string text =
      "\xEF\xBB\xBF[KB.DIALOG]\n"
      "1=Plain\n"
      "  2  =   padded value   \r\n"
      "3=\"quoted\"\n"
      "4='single'\n"
      "5=\"unbalanced\n"
      "6=\n"
      "7=first\n"
      "7=second\n"
      "8=a=b\n"
      "[caption]\n"
      "2=Caption two\n"
      "[OTHER]\n"
      "9=elsewhere\n"
      "[kb.Dialog]\n"
      "1=reopened section comes later\n"
      "10=only in the reopened section\n";
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"KB.DIALOG", L"1", L"Plain"},
      {L"kb.dialog", L"2", L"padded value"},
      {L"KB.DIALOG", L"3", L"quoted"},
      {L"KB.DIALOG", L"4", L"single"},
      {L"KB.DIALOG", L"5", L"\"unbalanced"},
      {L"KB.DIALOG", L"6", L""},
      {L"KB.DIALOG", L"7", L"first"},
      {L"KB.DIALOG", L"8", L"a=b"},
      {L"CAPTION", L"2", L"Caption two"},
      {L"KB.DIALOG", L"9", L""},
      {L"MISSING", L"1", L""},
      {L"KB.DIALOG", L"404", L""},
      {L"KB.DIALOG", L"10", L"only in the reopened section"},
  };
  // The window's texts go through the indexed reader: it must answer as the scan does.
  const ProfileText indexed(text);
  for (const Case& c : cases) {
    EXPECT_EQ(LookUpProfileString(text, c.section, c.key), c.expected)
        << "[" << c.section << "] " << c.key;
    EXPECT_EQ(indexed.Find(c.section, c.key), c.expected) << "[" << c.section << "] " << c.key;
  }
}

TEST(PrivateProfile, TextsAreCutTo259Characters) {
  const std::string long_text(300, 'a');
  const std::wstring value = LookUpProfileString("[S]\n1=" + long_text + "\n", L"S", L"1");
  EXPECT_EQ(value.size(), 259u);
  // The limit counts characters, not bytes.
  std::string chinese;
  for (int i = 0; i < 300; ++i) chinese += "\xE4\xB8\xAD";
  EXPECT_EQ(LookUpProfileString("[S]\n1=" + chinese + "\n", L"S", L"1").size(), 259u);
}

class LanguageTextTest : public ::testing::Test {
 protected:
  LanguageTextTest() {
    SetExecutableFolder(folder_.Path());
    WriteFile(folder_.Path() / "language" / "1033.lan", "[KB.DIALOG]\n65=Profile\n11=Quit\n");
    WriteFile(folder_.Path() / "language" / "1031.lan", "[KB.DIALOG]\n65=Profil\n");
  }
  ~LanguageTextTest() override { SetExecutableFolder({}); }

  TempHome home_;
  TempDir folder_;
};

TEST_F(LanguageTextTest, TextsComeFromTheCurrentLanguage) {
  SetCurrentLanguage(1033);
  EXPECT_EQ(GetText(65), L"Profile");
  SetCurrentLanguage(1031);
  EXPECT_EQ(GetText(65), L"Profil");
}

TEST_F(LanguageTextTest, NoFallBackBetweenLanguages) {
  SetCurrentLanguage(1031);
  EXPECT_EQ(GetText(11), L"");
}

TEST_F(LanguageTextTest, MissingLanguageFileGivesEmptyTexts) {
  SetCurrentLanguage(1058);
  EXPECT_EQ(GetText(65), L"");
  EXPECT_EQ(GetText(kSectionCaption, 2), L"");
}

TEST_F(LanguageTextTest, SwitchLanguageStoresWritesAndRefreshes) {
  ReadLanguageSetting();  // creates the store, as start-up does
  // The refresh already sees the new language.
  std::vector<std::wstring> refreshed;
  SetLanguageRefreshHandler([&] { refreshed.push_back(GetText(65)); });
  EXPECT_TRUE(SwitchLanguage(1031));
  EXPECT_EQ(refreshed, std::vector<std::wstring>{L"Profil"});
  EXPECT_EQ(CurrentLanguage(), 1031);
  EXPECT_EQ(ReadLanguageSetting(), 1031);

  // Without a store to write "LCID" to, the switch still holds for this run, and says
  // it was not kept.
  std::filesystem::remove(SettingsFilePath());
  EXPECT_FALSE(SwitchLanguage(1033));
  SetLanguageRefreshHandler(nullptr);
  EXPECT_EQ(refreshed, (std::vector<std::wstring>{L"Profil", L"Profile"}));
  EXPECT_EQ(CurrentLanguage(), 1033);
}

}  // namespace
}  // namespace quorvex
