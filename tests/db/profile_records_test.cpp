// Profiles and configuration values.
#include <gtest/gtest.h>

#include "db/profile_database.h"
#include "db_test_support.h"

namespace quorvex::testing {
namespace {

class ProfileRecordsTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(db_.CreateDefaultProfiles(L"Profile", SampleKeys(2)));
  }
};

TEST_F(ProfileRecordsTest, ReadAllProfilesInIdOrder) {
  std::vector<ProfileRecord> profiles(5);  // stale entries are dropped
  ASSERT_EQ(db_.ReadAllProfiles(profiles), 3);
  EXPECT_EQ(profiles[0].id, 1);
  EXPECT_EQ(profiles[1].id, 2);
  EXPECT_EQ(profiles[2].id, 3);
  EXPECT_EQ(profiles[0].status, 1);
  EXPECT_EQ(profiles[2].name, L"Profile 3");
}

TEST_F(ProfileRecordsTest, InsertProfileStoresItsTextsAndCompanionRows) {
  ProfileRecord profile;
  profile.name = L"Game";
  profile.app = L"/usr/bin/game";
  profile.icon_image = L"icon\\icon_profile.png";
  profile.background_image = L"bkg/space.png";
  profile.type = 9;    // always stored as 0
  profile.status = 1;  // always stored as 0
  const int id = db_.InsertProfile(profile);
  ASSERT_EQ(id, 4);
  EXPECT_EQ(RawQuery(File(),
                     "SELECT name, status, app, icon_image, bkg_image, type FROM "
                     "t_profile_data WHERE profile = 4"),
            (std::vector<std::vector<std::string>>{
                {"Game", "0", "/usr/bin/game", "icon\\icon_profile.png", "bkg/space.png", "0"}}));
  EXPECT_EQ(RawValue(File(), "SELECT count(*) FROM t_musiclayer_data WHERE profile = 4"), "1");
  EXPECT_EQ(RawValue(File(), "SELECT count(*) FROM t_customlight_data WHERE profile = 4"), "1");
  // Configuration rows are the caller's.
  EXPECT_EQ(RawValue(File(), "SELECT count(*) FROM t_config_data WHERE profile = 4"), "0");
}

TEST_F(ProfileRecordsTest, ActiveProfile) {
  EXPECT_TRUE(db_.SetActiveProfile(2));
  EXPECT_EQ(db_.ReadActiveProfile(), 2);
  EXPECT_EQ(RawValue(File(), "SELECT sum(status) FROM t_profile_data"), "1");
  // A missing id clears every status and still succeeds.
  EXPECT_TRUE(db_.SetActiveProfile(42));
  EXPECT_EQ(db_.ReadActiveProfile(), 0);
  EXPECT_EQ(RawValue(File(), "SELECT sum(status) FROM t_profile_data"), "0");
}

TEST_F(ProfileRecordsTest, RenameAndDelete) {
  EXPECT_TRUE(db_.RenameProfile(2, L"Work"));
  std::wstring name;
  EXPECT_TRUE(db_.ReadProfileName(2, name));
  EXPECT_EQ(name, L"Work");

  EXPECT_TRUE(db_.DeleteProfile(2));
  EXPECT_FALSE(db_.ReadProfileName(2, name));
  EXPECT_EQ(name, L"");
  // Only the profile row goes; its other rows are left to the caller.
  EXPECT_EQ(db_.CountKeyMappings(2), 8);
  EXPECT_TRUE(db_.DeleteProfile(2));  // no row matches: still a success
}

TEST_F(ProfileRecordsTest, ConfigValues) {
  std::wstring value = L"stale";
  EXPECT_TRUE(db_.ReadConfigValue(1, L"enable_light", value));
  EXPECT_EQ(value, L"1");
  EXPECT_TRUE(db_.UpdateConfigValue(1, L"enable_light", L"0"));
  EXPECT_TRUE(db_.ReadConfigValue(1, L"enable_light", value));
  EXPECT_EQ(value, L"0");
  EXPECT_TRUE(db_.ReadConfigValue(2, L"enable_light", value));
  EXPECT_EQ(value, L"1");  // other profiles keep theirs

  EXPECT_FALSE(db_.ReadConfigValue(1, L"no_such_key", value));
  EXPECT_EQ(value, L"");
  EXPECT_TRUE(db_.UpdateConfigValue(1, L"no_such_key", L"5"));
  EXPECT_FALSE(db_.ReadConfigValue(1, L"no_such_key", value));
}

TEST_F(ProfileRecordsTest, TextsRoundTripUnchanged) {
  const std::wstring names[] = {
      L"配置文件 1", L"我的專屬配寘", L"Ünïcödé ñame", L"emoji \U0001F3AE", L"quote ' \" ; --", L"",
  };
  for (const auto& name : names) {
    ProfileRecord profile;
    profile.name = name;
    profile.app = name;
    const int id = db_.InsertProfile(profile);
    ASSERT_GT(id, 0);
    std::wstring read;
    EXPECT_TRUE(db_.ReadProfileName(id, read));
    EXPECT_EQ(read, name);
    const int macro = db_.InsertMacro(name);
    MacroRecord record;
    ASSERT_TRUE(db_.ReadMacro(macro, record));
    EXPECT_EQ(record.name, name);
  }
  // Stored as UTF-8.
  EXPECT_EQ(RawValue(File(), "SELECT hex(name) FROM t_profile_data WHERE profile = 4"),
            "E9858DE7BDAEE69687E4BBB62031");
}

}  // namespace
}  // namespace quorvex::testing
