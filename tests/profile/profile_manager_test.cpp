// Changes of the profile list through the manager: its rules, a change that fails
// half-way, and two connections (as two processes have) changing one list at once.
#include "profile/profile_manager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>

#include "app/utf8.h"
#include "profile/profile_file_format.h"
#include "profile/profile_import.h"
#include "profile_test_support.h"

namespace quorvex::testing {
namespace {

constexpr ProfileListView kMain = ProfileListView::kMainWindow;

class ProfileManagerTest : public ProfileTest {
 protected:
  void Refuse(const char* trigger) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, trigger, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
  }

  ProfileManager manager_{db_};
};

TEST_F(ProfileManagerTest, AddTakesTheFirstFreeNumberUpToTen) {
  ASSERT_EQ(manager_.Load(kMain, keys_).value().size(), 3u);
  ASSERT_EQ(manager_.Delete(2).result, ProfileChange::kDone);
  const AddedProfile added = manager_.Add(kMain, keys_);
  ASSERT_EQ(added.result, ProfileChange::kDone);
  EXPECT_EQ(added.name, L"Main 2");
  EXPECT_EQ(added.id, 4);
  EXPECT_EQ(db_.ReadActiveProfile(), 4);
  EXPECT_EQ(db_.CountKeyMappings(4), 8);  // two keys on four layers

  while (ProfileIds().size() < static_cast<std::size_t>(kProfileLimit)) {
    ASSERT_EQ(manager_.Add(kMain, keys_).result, ProfileChange::kDone);
  }
  const std::string before = Snapshot();
  EXPECT_EQ(manager_.Add(kMain, keys_).result, ProfileChange::kLimitReached);
  EXPECT_EQ(Snapshot(), before);
}

// The database refuses one row of a new profile: the profile and everything written
// for it before are taken back, and the active profile stays.
TEST_F(ProfileManagerTest, AnAddThatFailsHalfWayAddsNothing) {
  ASSERT_EQ(manager_.Load(kMain, keys_).value().size(), 3u);
  const char* triggers[] = {
      "CREATE TRIGGER refuse BEFORE INSERT ON t_key_macro_data WHEN NEW.profile > 3 "
      "AND NEW.fn_layer = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END",
      "CREATE TRIGGER refuse BEFORE INSERT ON t_config_data WHEN NEW.profile > 3 "
      "AND NEW.key = 'reporte_rate' BEGIN SELECT RAISE(ABORT, 'refused'); END",
  };
  for (const char* trigger : triggers) {
    Refuse(trigger);
    const std::string before = Snapshot();
    EXPECT_EQ(manager_.Add(kMain, keys_).result, ProfileChange::kFailed) << trigger;
    EXPECT_EQ(Snapshot(), before) << trigger;
    EXPECT_EQ(db_.ReadActiveProfile(), 1);
    Refuse("DROP TRIGGER refuse");
  }
  EXPECT_EQ(manager_.Add(kMain, keys_).result, ProfileChange::kDone);
}

TEST_F(ProfileManagerTest, RenameTrimsAndRefusesWhatTheListCannotShow) {
  ASSERT_EQ(manager_.Load(kMain, keys_).value().size(), 3u);
  struct Case {
    std::wstring typed;
    RenameOutcome outcome;
    ProfileNameProblem problem;
    std::wstring shown;  // the name the item shows afterwards
  };
  const std::wstring longest(kProfileNameMaxLength, L'é');
  const Case cases[] = {
      {L"  Game\u3000", RenameOutcome::kRenamed, ProfileNameProblem::kNone, L"Game"},
      {L"", RenameOutcome::kRestored, ProfileNameProblem::kEmpty, L"Game"},
      {L" \t ", RenameOutcome::kRestored, ProfileNameProblem::kEmpty, L"Game"},
      {L"Two\nlines", RenameOutcome::kRefused, ProfileNameProblem::kControlCharacter, L"Game"},
      {L"Tab\there", RenameOutcome::kRefused, ProfileNameProblem::kControlCharacter, L"Game"},
      {longest + L"x", RenameOutcome::kRefused, ProfileNameProblem::kTooLong, L"Game"},
      {longest, RenameOutcome::kRenamed, ProfileNameProblem::kNone, longest},
      {L"Main 1", RenameOutcome::kRenamed, ProfileNameProblem::kNone, L"Main 1"},  // a duplicate
  };
  for (const Case& c : cases) {
    const RenamedProfile renamed = manager_.Rename(2, c.typed);
    EXPECT_EQ(renamed.outcome, c.outcome) << ToUtf8(c.typed);
    EXPECT_EQ(renamed.name_problem, c.problem) << ToUtf8(c.typed);
    EXPECT_EQ(renamed.name, c.shown) << ToUtf8(c.typed);
    std::wstring stored;
    ASSERT_TRUE(db_.ReadProfileName(2, stored));
    EXPECT_EQ(stored, c.shown) << ToUtf8(c.typed);
  }
  EXPECT_EQ(ProfileNameProblemText(ProfileNameProblem::kTooLong), L"Too long");
  EXPECT_EQ(manager_.Rename(9, L"x").outcome, RenameOutcome::kNoSuchProfile);
}

TEST_F(ProfileManagerTest, DeleteMakesTheNeighbourActiveAndKeepsTheLast) {
  ASSERT_EQ(manager_.Load(kMain, keys_).value().size(), 3u);
  const DeletedProfile first = manager_.Delete(1);
  ASSERT_EQ(first.result, ProfileChange::kDone);
  EXPECT_EQ(first.active_id, 2);
  EXPECT_EQ(db_.ReadActiveProfile(), 2);
  ASSERT_EQ(manager_.Delete(3).result, ProfileChange::kDone);
  EXPECT_EQ(manager_.Delete(2).result, ProfileChange::kLastProfile);
  EXPECT_EQ(ProfileIds(), std::vector<int>{2});
  EXPECT_EQ(manager_.Activate(3), ProfileChange::kNoSuchProfile);
  EXPECT_EQ(db_.ReadActiveProfile(), 2);
}

// Each thread has its own connection, as another process would, and one more shares
// the fixture's; they add and import until the list is full.
TEST_F(ProfileManagerTest, ConnectionsAddingAndImportingAtOnceNeverPassTen) {
  ASSERT_EQ(manager_.Load(kMain, keys_).value().size(), 3u);
  ProfileFileContent content;
  content.name = L"Imported";
  content.rows.resize(1);
  content.rows[0].key_code = 4;
  content.rows[0].function_value = 4;

  std::atomic<int> created = 0;
  std::atomic<int> failures = 0;
  const auto work = [&](ProfileDatabase& db, bool import) {
    ProfileManager manager(db);
    for (int attempt = 0; attempt < 2 * kProfileLimit; ++attempt) {
      if (import) {
        const ImportedProfile imported = StoreImportedProfile(db, content, keys_);
        if (imported.result.ok()) ++created;
        if (imported.result.problem == ProfileFileProblem::kDatabaseFailed) ++failures;
      } else {
        const AddedProfile added = manager.Add(kMain, keys_);
        if (added.result == ProfileChange::kDone) ++created;
        if (added.result == ProfileChange::kFailed) ++failures;
      }
    }
  };
  ProfileDatabase first, second;
  ASSERT_TRUE(first.OpenForDevice(DataFolder(), kProfileTestModel));
  ASSERT_TRUE(second.OpenForDevice(DataFolder(), kProfileTestModel));
  std::thread a([&] { work(first, false); });
  std::thread b([&] { work(second, true); });
  std::thread c([&] { work(db_, true); });
  work(db_, false);
  a.join();
  b.join();
  c.join();

  EXPECT_EQ(failures, 0);
  EXPECT_EQ(created, kProfileLimit - 3);
  EXPECT_EQ(ProfileIds().size(), static_cast<std::size_t>(kProfileLimit));
}

TEST_F(ProfileManagerTest, TwoConnectionsFillingANewDatabaseMakeThreeProfiles) {
  ProfileDatabase other;
  ASSERT_TRUE(other.OpenForDevice(DataFolder(), kProfileTestModel));
  std::vector<ProfileListItem> seen_by_other;
  std::thread thread([&] { seen_by_other = ProfileManager(other).Load(kMain, keys_).value(); });
  const std::vector<ProfileListItem> seen = manager_.Load(kMain, keys_).value();
  thread.join();
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen_by_other.size(), 3u);
  EXPECT_EQ(ProfileIds(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(db_.ReadActiveProfile(), 1);
}

}  // namespace
}  // namespace quorvex::testing
