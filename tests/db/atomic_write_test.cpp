// Atomic writes: a bulk write inside one joins it instead of committing it, a false
// result takes everything back, and another connection cannot write meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "db/profile_database.h"
#include "db_test_support.h"

namespace quorvex::testing {
namespace {

class AtomicWriteTest : public DatabaseTest {
 protected:
  std::string ProfileCount() { return RawValue(File(), "SELECT count(*) FROM t_profile_data"); }
  int InsertNamed(const wchar_t* name) {
    ProfileRecord profile;
    profile.name = name;
    return db_.InsertProfile(profile);
  }
};

TEST_F(AtomicWriteTest, TrueStoresAndFalseTakesEverythingBack) {
  EXPECT_TRUE(db_.Atomically([&] {
    EXPECT_GT(InsertNamed(L"kept"), 0);
    EXPECT_EQ(ProfileCount(), "0");  // another connection does not see it yet
    return true;
  }));
  EXPECT_FALSE(db_.Atomically([&] {
    EXPECT_GT(InsertNamed(L"dropped"), 0);
    // A bulk write has a transaction of its own; inside this one it must not commit.
    EXPECT_TRUE(db_.InsertKeyMappings({{0, 9, 0, 4, 4, L"A", 2, 4, 0, 0, L"A"}}));
    return false;
  }));
  EXPECT_EQ(ProfileCount(), "1");
  EXPECT_EQ(db_.CountKeyMappings(9), 0);
}

TEST_F(AtomicWriteTest, ANestedOneJoinsTheOuterOne) {
  EXPECT_FALSE(db_.Atomically([&] {
    EXPECT_TRUE(db_.Atomically([&] { return InsertNamed(L"inner") > 0; }));
    EXPECT_EQ(ProfileCount(), "0");
    return false;
  }));
  EXPECT_EQ(ProfileCount(), "0");
}

TEST_F(AtomicWriteTest, AClosedDatabaseRunsNothing) {
  db_.CloseIfOpen();
  bool ran = false;
  EXPECT_FALSE(db_.Atomically([&] { return ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(db_.LastError().empty());
}

// A second connection (as another process has) waits for the first one's transaction
// to end before its own begins, so a check it makes comes after the first one's write.
TEST_F(AtomicWriteTest, AnotherConnectionWaitsForTheEnd) {
  ProfileDatabase other;
  ASSERT_TRUE(other.OpenForDevice(folder_, kModelName));
  std::atomic<bool> other_begun = false;
  std::vector<ProfileRecord> seen;
  std::thread thread;
  ASSERT_TRUE(db_.Atomically([&] {
    thread = std::thread([&] {
      EXPECT_TRUE(other.Atomically([&] {
        other_begun = true;
        return other.ReadAllProfiles(seen) >= 0;
      }));
    });
    // Gives the other thread time to reach its wait; the outcome does not depend on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GT(InsertNamed(L"first"), 0);
    EXPECT_FALSE(other_begun);
    return true;
  }));
  thread.join();
  EXPECT_TRUE(other_begun);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].name, L"first");
}

}  // namespace
}  // namespace quorvex::testing
