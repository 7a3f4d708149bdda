// Record operations from two threads at once: every operation completes, and a bulk
// write is seen by the other thread either whole or not at all.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "db/profile_database.h"
#include "db_test_support.h"

namespace quorvex::testing {
namespace {

constexpr int kBatches = 25;
constexpr int kRowsPerBatch = 416;

std::vector<KeyMappingRecord> Batch(int profile) {
  std::vector<KeyMappingRecord> records;
  for (int layer = 0; layer < 4; ++layer) {
    for (int code = 0; code < kRowsPerBatch / 4; ++code) {
      KeyMappingRecord& r = records.emplace_back();
      r.profile = profile;
      r.fn_layer = layer;
      r.key_code = code + 4;
      r.layout_text = L"key";
    }
  }
  return records;
}

TEST_F(DatabaseTest, TwoThreadsAtOnce) {
  std::atomic<bool> writer_done = false;
  std::atomic<int> torn_reads = 0;
  std::atomic<int> reads = 0;

  std::thread writer([&] {
    for (int i = 0; i < kBatches; ++i) EXPECT_TRUE(db_.InsertKeyMappings(Batch(100 + i)));
    writer_done = true;
  });

  // The other thread reads the growing table and writes rows of its own, including
  // profiles, whose companion rows take the lock again on the same thread.
  int profiles = 0;
  int macros = 0;
  std::vector<KeyMappingRecord> rows;
  do {
    if (db_.ReadAllMappings(rows) % kRowsPerBatch != 0) ++torn_reads;
    ++reads;
    ProfileRecord profile;
    profile.name = L"p";
    if (db_.InsertProfile(profile) > 0) ++profiles;
    const int macro = db_.InsertMacro(L"m");
    if (macro > 0) ++macros;
    EXPECT_TRUE(
        db_.InsertMacroEvents({{0, macro, 2, 0, 4, 0, L"a"}, {0, macro, 3, 1, 4, 10, L"a"}}));
  } while (!writer_done);
  writer.join();

  EXPECT_EQ(torn_reads, 0);
  EXPECT_GT(reads, 1);
  for (int i = 0; i < kBatches; ++i) EXPECT_EQ(db_.CountKeyMappings(100 + i), kRowsPerBatch);
  std::vector<ProfileRecord> all;
  EXPECT_EQ(db_.ReadAllProfiles(all), profiles);
  EXPECT_EQ(db_.CountAllMacroEvents(), 2 * macros);
  // Each profile got exactly its own companion rows.
  EXPECT_EQ(RawValue(File(),
                     "SELECT count(*) FROM t_profile_data p WHERE (SELECT count(*) "
                     "FROM t_musiclayer_data m WHERE m.profile = p.profile) = 1 AND "
                     "(SELECT count(*) FROM t_customlight_data c WHERE "
                     "c.profile = p.profile) = 1"),
            std::to_string(profiles));
  EXPECT_EQ(RawValue(File(), "PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace quorvex::testing
