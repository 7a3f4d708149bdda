// Immediate transactions: a bulk write inside one joins it instead of committing it, a
// rollback takes everything back, and another connection cannot write meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "db/profile_database.h"
#include "db_test_support.h"

namespace quorvex::testing {
namespace {

class ImmediateTransactionTest : public DatabaseTest {
 protected:
  std::string ProfileCount() { return RawValue(File(), "SELECT count(*) FROM t_profile_data"); }
  int InsertNamed(const wchar_t* name) {
    ProfileRecord profile;
    profile.name = name;
    return db_.InsertProfile(profile);
  }
};

TEST_F(ImmediateTransactionTest, CommitStoresAndDestructionRollsBack) {
  {
    ProfileDatabase::ImmediateTransaction transaction(db_);
    ASSERT_TRUE(transaction.IsOpen());
    ASSERT_GT(InsertNamed(L"kept"), 0);
    EXPECT_EQ(ProfileCount(), "0");  // another connection does not see it yet
    EXPECT_TRUE(transaction.Commit());
    EXPECT_FALSE(transaction.IsOpen());
    EXPECT_FALSE(transaction.Commit());
  }
  {
    ProfileDatabase::ImmediateTransaction transaction(db_);
    ASSERT_GT(InsertNamed(L"dropped"), 0);
    // A bulk write has a transaction of its own; inside this one it must not commit.
    db_.InsertKeyMappings({{0, 9, 0, 4, 4, L"A", 2, 4, 0, 0, L"A"}});
    EXPECT_TRUE(transaction.IsOpen());
  }
  EXPECT_EQ(ProfileCount(), "1");
  EXPECT_EQ(db_.CountKeyMappings(9), 0);
  // Outside a transaction the bulk write still commits by itself.
  db_.InsertKeyMappings({{0, 9, 0, 4, 4, L"A", 2, 4, 0, 0, L"A"}});
  EXPECT_EQ(RawValue(File(), "SELECT count(*) FROM t_key_macro_data"), "1");
}

TEST_F(ImmediateTransactionTest, ANestedTransactionJoinsTheOuterOne) {
  {
    ProfileDatabase::ImmediateTransaction outer(db_);
    {
      ProfileDatabase::ImmediateTransaction inner(db_);
      ASSERT_TRUE(inner.IsOpen());
      ASSERT_GT(InsertNamed(L"inner"), 0);
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(outer.IsOpen());
    EXPECT_EQ(ProfileCount(), "0");
  }
  EXPECT_EQ(ProfileCount(), "0");
}

TEST_F(ImmediateTransactionTest, AClosedDatabaseHasNoTransaction) {
  db_.CloseIfOpen();
  ProfileDatabase::ImmediateTransaction transaction(db_);
  EXPECT_FALSE(transaction.IsOpen());
  EXPECT_FALSE(transaction.Commit());
}

// A second connection (as another process has) waits for the first one's transaction
// to end before its own begins, so its read comes after the first one's write.
TEST_F(ImmediateTransactionTest, AnotherConnectionWaitsForTheEnd) {
  ProfileDatabase other;
  ASSERT_TRUE(other.OpenForDevice(folder_, kModelName));
  std::atomic<bool> other_begun = false;
  std::vector<ProfileRecord> seen;
  std::thread thread;
  {
    ProfileDatabase::ImmediateTransaction transaction(db_);
    ASSERT_TRUE(transaction.IsOpen());
    thread = std::thread([&] {
      ProfileDatabase::ImmediateTransaction second(other);
      other_begun = true;
      other.ReadAllProfiles(seen);
    });
    // Gives the other thread time to reach its wait; the outcome does not depend on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_GT(InsertNamed(L"first"), 0);
    EXPECT_FALSE(other_begun);
    ASSERT_TRUE(transaction.Commit());
  }
  thread.join();
  EXPECT_TRUE(other_begun);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].name, L"first");
}

}  // namespace
}  // namespace quorvex::testing
