// A writer killed with SIGKILL in the middle of its bulk writes leaves a sound file in
// which every batch is either complete or absent.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "db_test_support.h"
#include "support/child_process.h"

namespace quorvex::testing {
namespace {

using namespace std::chrono_literals;

int LinesOf(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(DatabaseTest, KilledWriterLeavesWholeBatches) {
  db_.CloseIfOpen();
  std::mt19937 random(12345);
  int committed = 0;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const int first_id = 1000 * (round + 1);
    ChildProcess writer(BuiltProgram("db_crash_writer"),
                        {folder_.string(), "K104", std::to_string(first_id)}, home_.Environment());
    ASSERT_TRUE(WaitFor([&] { return LinesOf(writer.Stdout()) >= 3; }, 30s)) << writer.Stderr();
    // Let it run into a later batch before the kill.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    writer.Kill(SIGKILL);
    ASSERT_EQ(writer.Wait(10s), 128 + SIGKILL);
    committed += LinesOf(writer.Stdout());

    EXPECT_EQ(RawValue(File(), "PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(RawQuery(File(),
                         "SELECT profile, count(*) FROM t_key_macro_data "
                         "GROUP BY profile HAVING count(*) != 416")
                    .empty());
  }
  // Every batch reported as written is there; at most one unreported batch per round
  // may have been committed just before the kill.
  const int batches = std::stoi(RawValue(File(),
                                         "SELECT count(DISTINCT profile) FROM "
                                         "t_key_macro_data"));
  EXPECT_GE(batches, committed);
  EXPECT_LE(batches, committed + 3);

  // The application opens the file afterwards as usual.
  ASSERT_TRUE(db_.OpenForDevice(folder_, kModelName));
  EXPECT_EQ(db_.CountKeyMappings(1000), 416);
}

}  // namespace
}  // namespace quorvex::testing
