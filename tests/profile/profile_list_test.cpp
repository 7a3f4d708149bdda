// The profile list: default profiles, names of new profiles, display names, the limit,
// and who becomes active when a profile goes.

#include "profile/profile_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/language_text.h"
#include "app/paths.h"
#include "db/profile_database.h"
#include "support/scoped_language.h"
#include "support/temp_home.h"

namespace quorvex::testing {
namespace {

// Language texts of our own, so that the two lists' words can be told apart.
class ProfileListTest : public ::testing::Test {
 protected:
  ProfileListTest() {
    WriteFile(program_.Path() / "language" / "1033.lan", "[KB.DIALOG]\n65=Main\n68=Dialog\n");
    SetExecutableFolder(program_.Path());
    std::filesystem::create_directories(home_.DataHome() / "db");
    EXPECT_TRUE(db_.OpenForDevice(home_.DataHome(), L"K104"));
  }
  ~ProfileListTest() override { SetExecutableFolder({}); }

  std::vector<ProfileListItem> List() {
    return LoadProfileList(db_, ProfileListView::kMainWindow, keys_)
        .value_or(std::vector<ProfileListItem>{});
  }

  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const auto& item : List()) ids.push_back(item.id);
    return ids;
  }

  int Active() { return db_.ReadActiveProfile(); }

  TempDir program_;
  TempHome home_;
  ProfileDatabase db_;
  ScopedLanguage language_{1033};
  const std::vector<KeyLabel> keys_ = {{0x04, L"A"}, {0x29, L"Esc"}};
};

TEST_F(ProfileListTest, EmptyDatabaseGetsThreeDefaultProfilesTheFirstActive) {
  const auto items = List();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].stored_name, L"Main 1");
  EXPECT_EQ(items[2].stored_name, L"Main 3");
  EXPECT_TRUE(items[0].active);
  EXPECT_FALSE(items[1].active);
  EXPECT_EQ(db_.CountKeyMappings(items[1].id), 8);  // two keys on four layers
  // A second fill keeps them.
  EXPECT_EQ(List().size(), 3u);
}

TEST_F(ProfileListTest, DisplayNamesReplaceTheStoredPrefixes) {
  struct Case {
    std::wstring stored, main_window, dialog;
  };
  const Case cases[] = {
      {L"Profile 7", L"Dialog 7", L"Dialog 7"},
      {L"Profiles", L"Dialogs", L"Dialogs"},
      {L"配置文件 2", L"Dialog 2", L"Dialog 2"},
      {L"我的專屬配寘 4", L"Main 4", L"Dialog 4"},
      {L"profile 1", L"profile 1", L"profile 1"},  // case counts
      {L"Game", L"Game", L"Game"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProfileDisplayName(c.stored, ProfileListView::kMainWindow), c.main_window);
    EXPECT_EQ(ProfileDisplayName(c.stored, ProfileListView::kProfileDialog), c.dialog);
  }
}

TEST_F(ProfileListTest, NewNamesTakeTheFirstFreeNumberOfTheShownNames) {
  EXPECT_EQ(NextProfileName(L"Main", {L"Main 1", L"Main 3"}), L"Main 2");
  EXPECT_EQ(NextProfileName(L"Main", {}), L"Main 1");
  // The comparison is with what the list shows, so a stored "Profile 1" shown as
  // "Dialog 1" does not take "Main 1".
  EXPECT_EQ(NextProfileName(L"Main", {L"Dialog 1"}), L"Main 1");
  std::vector<std::wstring> all;
  for (int n = 1; n < 1000; ++n) all.push_back(L"W " + std::to_wstring(n));
  EXPECT_EQ(NextProfileName(L"W", all), L"");

  (void)List();
  ASSERT_EQ(DeleteProfile(db_, 2).result, ProfileChange::kDone);
  const AddedProfile added = AddProfile(db_, ProfileListView::kMainWindow, keys_, L"");
  ASSERT_EQ(added.result, ProfileChange::kDone);
  EXPECT_EQ(added.name, L"Main 2");
  EXPECT_EQ(added.id, 4);  // ids are never reused
  EXPECT_EQ(Active(), 4);
  EXPECT_EQ(db_.CountKeyMappings(4), 8);
}

TEST_F(ProfileListTest, AddingIsRefusedAtTenProfiles) {
  (void)List();
  for (int n = 4; n <= kProfileLimit; ++n) {
    ASSERT_EQ(AddProfile(db_, ProfileListView::kMainWindow, keys_, L"x").result,
              ProfileChange::kDone);
  }
  const int active = Active();
  EXPECT_EQ(AddProfile(db_, ProfileListView::kMainWindow, keys_, L"").result,
            ProfileChange::kLimitReached);
  EXPECT_EQ(List().size(), 10u);
  EXPECT_EQ(Active(), active);
}

TEST_F(ProfileListTest, DeletingMakesTheNeighbourActive) {
  struct Case {
    int deleted;
    int active;
    std::vector<int> left;
  };
  // Profiles 1, 2, 3: the one before, or the new first one when the first goes.
  const Case cases[] = {{1, 2, {2, 3}}, {2, 1, {1, 3}}, {3, 2, {1, 2}}};
  for (const Case& c : cases) {
    TempHome home;
    ProfileDatabase db;
    std::filesystem::create_directories(home.DataHome() / "db");
    ASSERT_TRUE(db.OpenForDevice(home.DataHome(), L"K104"));
    (void)LoadProfileList(db, ProfileListView::kMainWindow, keys_);
    const DeletedProfile deleted = DeleteProfile(db, c.deleted);
    ASSERT_EQ(deleted.result, ProfileChange::kDone) << c.deleted;
    EXPECT_EQ(deleted.active_id, c.active) << c.deleted;
    EXPECT_EQ(db.ReadActiveProfile(), c.active) << c.deleted;
    std::vector<ProfileRecord> left;
    db.ReadAllProfiles(left);
    std::vector<int> ids;
    for (const auto& p : left) ids.push_back(p.id);
    EXPECT_EQ(ids, c.left) << c.deleted;
  }
}

TEST_F(ProfileListTest, TheLastProfileAndUnknownIdsStay) {
  (void)List();
  EXPECT_EQ(DeleteProfile(db_, 9).result, ProfileChange::kNoSuchProfile);
  ASSERT_EQ(DeleteProfile(db_, 1).result, ProfileChange::kDone);
  ASSERT_EQ(DeleteProfile(db_, 2).result, ProfileChange::kDone);
  EXPECT_EQ(DeleteProfile(db_, 3).result, ProfileChange::kLastProfile);
  EXPECT_EQ(Ids(), std::vector<int>{3});
  EXPECT_EQ(Active(), 3);
}

TEST_F(ProfileListTest, RenameAndActivate) {
  (void)List();
  EXPECT_EQ(RenameProfile(db_, 2, L"Main 1"), ProfileChange::kDone);  // duplicates allowed
  EXPECT_EQ(RenameProfile(db_, 3, L""), ProfileChange::kEmptyName);
  EXPECT_EQ(RenameProfile(db_, 7, L"x"), ProfileChange::kNoSuchProfile);
  std::wstring name;
  ASSERT_TRUE(db_.ReadProfileName(3, name));
  EXPECT_EQ(name, L"Main 3");

  EXPECT_EQ(ActivateProfile(db_, 3), ProfileChange::kDone);
  EXPECT_EQ(Active(), 3);
  // An unknown id must not clear the active mark.
  EXPECT_EQ(ActivateProfile(db_, 42), ProfileChange::kNoSuchProfile);
  EXPECT_EQ(Active(), 3);
}

}  // namespace
}  // namespace quorvex::testing
