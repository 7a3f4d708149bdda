// Writes to a database that cannot take them: each one says so and keeps SQLite's
// reason, a write of several rows stores none of them, and the file stays as it was and
// sound.
#include <gtest/gtest.h>

#include <optional>

#include "db/profile_database.h"
#include "db_test_support.h"
#include "support/unwritable_database.h"

namespace quorvex::testing {
namespace {

struct Unwritable {
  const char* name;
  bool read_only;  // else full
  const char* reason;
};

const Unwritable kUnwritable[] = {
    {"read-only", true, "attempt to write a readonly database"},
    {"full", false, "database or disk is full"},
};

std::vector<KeyMappingRecord> ManyMappings(int profile) {
  std::vector<KeyMappingRecord> records;
  for (int code = 0; code < 3000; ++code) {
    KeyMappingRecord& r = records.emplace_back();
    r.profile = profile;
    r.key_code = code;
    r.function_text = L"a description long enough to need pages of its own";
  }
  return records;
}

std::string Rows(const std::filesystem::path& file) {
  std::string rows;
  for (const char* table : {"t_profile_data", "t_key_macro_data", "t_config_data"}) {
    rows += RawValue(file, std::string("SELECT count(*) FROM ") + table) + " ";
  }
  return rows + RawValue(file, "SELECT group_concat(status) FROM t_profile_data");
}

class WriteFailureTest : public DatabaseTest, public ::testing::WithParamInterface<Unwritable> {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(db_.CreateDefaultProfiles(L"P", SampleKeys(20)));
    db_.CloseIfOpen();
    if (GetParam().read_only) {
      MakeReadOnly(File());
    } else {
      full_.emplace(File());
    }
    ASSERT_TRUE(db_.OpenForDevice(folder_, kModelName));
    before_ = Rows(File());
  }

  void ExpectFailedWithReason() { EXPECT_EQ(db_.LastError(), GetParam().reason); }

  std::optional<ScopedFullDatabase> full_;
  std::string before_;
};

TEST_P(WriteFailureTest, WritesFailWithTheReasonAndLeaveTheFileSound) {
  EXPECT_FALSE(db_.InsertKeyMappings(ManyMappings(1)));
  ExpectFailedWithReason();
  EXPECT_EQ(db_.CreateInitialKeyMappings(7, SampleKeys(200)), -1);
  EXPECT_FALSE(db_.CreateDefaultProfiles(L"Q", SampleKeys(200)));
  if (GetParam().read_only) {
    // Writes that need no new page fail too.
    KeyMappingRecord record;
    ASSERT_TRUE(db_.ReadKeyMapping(1, 0, 4, record));
    record.function_value = 0x29;
    EXPECT_FALSE(db_.UpdateKeyMapping(record));
    EXPECT_FALSE(db_.SetActiveProfile(2));
    EXPECT_EQ(db_.InsertMacro(L"m"), 0);
    ExpectFailedWithReason();
  }
  // Reading still works and counts are counts.
  EXPECT_EQ(db_.CountKeyMappings(1), 80);
  EXPECT_EQ(Rows(File()), before_);
  db_.CloseIfOpen();
  EXPECT_EQ(IntegrityCheck(File()), "ok");
}

INSTANTIATE_TEST_SUITE_P(Unwritable, WriteFailureTest, ::testing::ValuesIn(kUnwritable),
                         [](const auto& info) {
                           return std::string(info.param.read_only ? "ReadOnly" : "Full");
                         });

// A write of several rows that fails half-way stores none of them.
TEST_F(DatabaseTest, AFailedRowUndoesTheWholeWrite) {
  ASSERT_TRUE(db_.CreateDefaultProfiles(L"P", SampleKeys(2)));
  const std::string before = RawValue(File(), "SELECT count(*) FROM t_key_macro_data");
  ASSERT_TRUE(RawQuery(File(),
                       "CREATE TRIGGER refuse BEFORE INSERT ON t_key_macro_data "
                       "WHEN NEW.key_code = 99 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .empty());
  std::vector<KeyMappingRecord> records(3);
  for (int i = 0; i < 3; ++i) records[static_cast<std::size_t>(i)].key_code = 98 + i;
  EXPECT_FALSE(db_.InsertKeyMappings(records));
  EXPECT_EQ(db_.LastError(), "refused");
  EXPECT_EQ(RawValue(File(), "SELECT count(*) FROM t_key_macro_data"), before);

  // The same inside a caller's own transaction: the caller's earlier write goes too.
  EXPECT_FALSE(db_.Atomically(
      [&] { return db_.RenameProfile(1, L"renamed") && db_.InsertKeyMappings(records); }));
  EXPECT_EQ(RawValue(File(), "SELECT name FROM t_profile_data WHERE profile = 1"), "P 1");
  EXPECT_TRUE(db_.Atomically([&] { return db_.RenameProfile(1, L"renamed"); }));
  EXPECT_EQ(RawValue(File(), "SELECT name FROM t_profile_data WHERE profile = 1"), "renamed");
}

}  // namespace
}  // namespace quorvex::testing
