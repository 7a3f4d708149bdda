// Lighting changes that read and write as one: a row edit holds the write lock from its
// read to its write, a colour set is replaced whole or not at all, and the default rows
// go into a profile only once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/profile_database.h"
#include "db_test_support.h"

namespace quorvex::testing {
namespace {

// A write from another connection that gives up at once when the file is locked, as a
// second process without patience would; the SQLite result code.
int WriteFromAnotherProcess(const std::filesystem::path& file, const char* sql) {
  sqlite3* handle = nullptr;
  int code = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
  if (code == SQLITE_OK) code = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
  sqlite3_close(handle);
  return code;
}

LightRecord Row(int group, int mode) {
  LightRecord r;
  r.profile = 1;
  r.name = L"120";
  r.group = group;
  r.mode = mode;
  r.brightness = 4;
  r.speed = 2;
  return r;
}

std::vector<KeyColorRecord> Colours(std::initializer_list<std::pair<int, int>> keys) {
  std::vector<KeyColorRecord> records;
  for (const auto& [code, colour] : keys) records.push_back({0, 1, 128, code, colour});
  return records;
}

using LightingEditsTest = DatabaseTest;

TEST_F(LightingEditsTest, RowEditHoldsTheWriteLockFromReadToWrite) {
  ASSERT_GT(db_.InsertLightRow(Row(0, 3)), 0);
  int other_write = SQLITE_OK;
  const auto result = db_.EditLightRow(1, 0, 3, [&](LightRecord& row) {
    EXPECT_EQ(row.speed, 2);
    other_write = WriteFromAnotherProcess(File(), "UPDATE t_light_data SET speed = 1");
    row.brightness = 1;
  });
  EXPECT_EQ(result, ProfileDatabase::LightRowEdit::kStored);
  EXPECT_EQ(other_write, SQLITE_BUSY) << "nobody can write between the read and the write";
  EXPECT_EQ(RawValue(File(), "SELECT brightness || ',' || speed FROM t_light_data"), "1,2");

  // Once done, the other writer gets through, and a later edit keeps its value.
  EXPECT_EQ(WriteFromAnotherProcess(File(), "UPDATE t_light_data SET speed = 3"), SQLITE_OK);
  EXPECT_EQ(db_.EditLightRow(1, 0, 3, [](LightRecord& row) { row.direction = 2; }),
            ProfileDatabase::LightRowEdit::kStored);
  EXPECT_EQ(RawValue(File(),
                     "SELECT brightness || ',' || speed || ',' || direction "
                     "FROM t_light_data"),
            "1,3,2");
}

TEST_F(LightingEditsTest, RowEditWithoutRowOrDatabaseChangesNothing) {
  bool called = false;
  EXPECT_EQ(db_.EditLightRow(1, 0, 3, [&](LightRecord&) { called = true; }),
            ProfileDatabase::LightRowEdit::kNoRow);
  EXPECT_FALSE(called);
  EXPECT_EQ(WriteFromAnotherProcess(File(), "DELETE FROM t_light_data"), SQLITE_OK)
      << "the lock was given back";
  db_.CloseIfOpen();
  EXPECT_EQ(db_.EditLightRow(1, 0, 3, [&](LightRecord&) { called = true; }),
            ProfileDatabase::LightRowEdit::kFailed);
  EXPECT_FALSE(called);
}

TEST_F(LightingEditsTest, ColourSetIsReplacedWholeOrNotAtAll) {
  ASSERT_TRUE(db_.ReplaceKeyColors(1, 128, Colours({{4, 1}, {5, 2}, {6, 3}})));
  ASSERT_TRUE(db_.ReplaceKeyColors(1, 7, Colours({{4, 9}})));
  ASSERT_TRUE(db_.ReplaceKeyColors(1, 128, Colours({{6, 30}, {4, 10}})));
  const std::string kSet128 =
      "SELECT group_concat(key_code || '=' || key_rgb, ' ') FROM "
      "(SELECT * FROM t_userlightrgb_data WHERE profile = 1 AND userlight_id = 128 "
      "ORDER BY userlightrgb_id)";
  EXPECT_EQ(RawValue(File(), kSet128), "6=30 4=10");
  EXPECT_EQ(RawValue(File(), "SELECT count(*) FROM t_userlightrgb_data WHERE userlight_id = 7"),
            "1")
      << "another set stays";

  // A row that cannot be written undoes the deletion and the rows before it.
  ASSERT_EQ(RawQuery(File(),
                     "CREATE TRIGGER refuse BEFORE INSERT ON t_userlightrgb_data "
                     "WHEN NEW.key_code = 99 BEGIN SELECT RAISE(ABORT, 'refused'); END"),
            std::vector<std::vector<std::string>>{});
  EXPECT_FALSE(db_.ReplaceKeyColors(1, 128, Colours({{4, 11}, {99, 0}, {5, 12}})));
  EXPECT_EQ(RawValue(File(), kSet128), "6=30 4=10");
}

TEST_F(LightingEditsTest, RowsGoIntoAProfileWithoutRowsOnlyOnce) {
  const std::vector<LightRecord> rows = {Row(0, 0), Row(0, 1), Row(1, 0)};
  EXPECT_EQ(db_.InsertLightRowsIfNone(2, rows), ProfileDatabase::LightRowsInsert::kInserted);
  EXPECT_EQ(db_.CountLightRows(2), 3) << "under the profile asked for";
  EXPECT_EQ(db_.InsertLightRowsIfNone(2, rows), ProfileDatabase::LightRowsInsert::kPresent);
  EXPECT_EQ(db_.CountLightRows(2), 3);

  // A failed row leaves the profile without any.
  ASSERT_EQ(RawQuery(File(),
                     "CREATE TRIGGER refuse BEFORE INSERT ON t_light_data "
                     "WHEN NEW.type = 1 BEGIN SELECT RAISE(ABORT, 'refused'); END"),
            std::vector<std::vector<std::string>>{});
  EXPECT_EQ(db_.InsertLightRowsIfNone(3, rows), ProfileDatabase::LightRowsInsert::kFailed);
  EXPECT_EQ(db_.CountLightRows(3), 0);
}

}  // namespace
}  // namespace quorvex::testing
