// Key mappings: replace rules, bulk writes and reads.
#include <gtest/gtest.h>

#include "db/profile_database.h"
#include "db_test_support.h"

namespace quorvex::testing {
namespace {

KeyMappingRecord Mapping(int profile, int layer, int code, int value, int value2 = 0) {
  KeyMappingRecord r;
  r.profile = profile;
  r.fn_layer = layer;
  r.key_code = code;
  r.layout_value = code;
  r.layout_text = L"key " + std::to_wstring(code);
  r.function_type = 2;
  r.function_value = value;
  r.function_value2 = value2;
  r.function_value3 = 7;
  r.function_text = L"function " + std::to_wstring(value);
  return r;
}

using KeyMappingRecordsTest = DatabaseTest;

TEST_F(KeyMappingRecordsTest, ReplaceKeyMappingRules) {
  struct Case {
    const char* name;
    KeyMappingRecord record;
    bool inserts;    // else 0 comes back
    int rows_after;  // rows of profile 1, layer 0, key 4
  };
  const Case cases[] = {
      {"replaces the existing row", Mapping(1, 0, 4, 0x05), true, 1},
      {"second value alone counts", Mapping(1, 0, 4, 0, 0x02), true, 1},
      {"no function only deletes", Mapping(1, 0, 4, 0, 0), false, 0},
      {"key code 0 touches nothing", Mapping(1, 0, 0, 0x05), false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two rows for the same key (nothing enforces uniqueness) and one on another layer.
    ASSERT_TRUE(db_.InsertKeyMappings(
        {Mapping(1, 0, 4, 0x04), Mapping(1, 0, 4, 0x04), Mapping(1, 1, 4, 9)}));
    const int id = db_.ReplaceKeyMapping(c.record);
    if (c.inserts) {
      EXPECT_GT(id, 0);
    } else {
      EXPECT_EQ(id, 0);
    }
    std::vector<KeyMappingRecord> rows;
    db_.ReadLayerMappings(1, 0, rows);
    EXPECT_EQ(static_cast<int>(rows.size()), c.rows_after);
    if (c.inserts) {
      EXPECT_EQ(rows.at(0).id, id);
      EXPECT_EQ(rows.at(0).function_value, c.record.function_value);
    }
    EXPECT_EQ(db_.ReadLayerMappings(1, 1, rows), 1);  // the other layer is untouched
    ASSERT_TRUE(RawQuery(File(), "DELETE FROM t_key_macro_data").empty());
  }
}

TEST_F(KeyMappingRecordsTest, BulkInsertAndReads) {
  std::vector<KeyMappingRecord> records;
  for (int layer = 0; layer < 4; ++layer) {
    for (int code = 4; code < 108; ++code) records.push_back(Mapping(3, layer, code, code));
  }
  ASSERT_EQ(records.size(), 416u);
  ASSERT_TRUE(db_.InsertKeyMappings(records));
  ASSERT_TRUE(db_.InsertKeyMappings({Mapping(5, 0, 4, 4)}));

  EXPECT_EQ(db_.CountKeyMappings(3), 416);
  std::vector<KeyMappingRecord> rows;
  EXPECT_EQ(db_.ReadProfileMappings(3, rows), 416);
  EXPECT_EQ(db_.ReadAllMappings(rows), 417);
  ASSERT_EQ(db_.ReadLayerMappings(3, 2, rows), 104);
  const KeyMappingRecord& row = rows[10];
  EXPECT_EQ(row.profile, 3);
  EXPECT_EQ(row.fn_layer, 2);
  EXPECT_EQ(row.key_code, 14);
  EXPECT_EQ(row.layout_value, 14);
  EXPECT_EQ(row.layout_text, L"key 14");
  EXPECT_EQ(row.function_type, 2);
  EXPECT_EQ(row.function_value, 14);
  EXPECT_EQ(row.function_value2, 0);
  EXPECT_EQ(row.function_value3, 7);
  EXPECT_EQ(row.function_text, L"function 14");

  KeyMappingRecord single;
  ASSERT_TRUE(db_.ReadKeyMapping(3, 2, 14, single));
  EXPECT_EQ(single.id, row.id);
  EXPECT_FALSE(db_.ReadKeyMapping(3, 2, 200, single));
  EXPECT_EQ(single.id, row.id);  // left alone when no row matches
}

TEST_F(KeyMappingRecordsTest, EmptyReadClearsTheList) {
  std::vector<KeyMappingRecord> rows(3);
  EXPECT_EQ(db_.ReadLayerMappings(9, 0, rows), 0);
  EXPECT_TRUE(rows.empty());
}

TEST_F(KeyMappingRecordsTest, UpdatesWriteOnlyTheFunctionColumns) {
  ASSERT_TRUE(
      db_.InsertKeyMappings({Mapping(1, 0, 4, 4), Mapping(1, 0, 5, 5), Mapping(1, 1, 4, 0)}));
  KeyMappingRecord change = Mapping(1, 0, 4, 0x2A, 3);
  change.function_type = 5;
  change.function_value3 = 1;
  change.function_text = L"Backspace";
  change.layout_value = 99;         // not an updated column
  change.layout_text = L"ignored";  // not an updated column
  ASSERT_TRUE(db_.UpdateKeyMapping(change));

  KeyMappingRecord row;
  ASSERT_TRUE(db_.ReadKeyMapping(1, 0, 4, row));
  EXPECT_EQ(row.function_type, 5);
  EXPECT_EQ(row.function_value, 0x2A);
  EXPECT_EQ(row.function_value2, 3);
  EXPECT_EQ(row.function_value3, 1);
  EXPECT_EQ(row.function_text, L"Backspace");
  EXPECT_EQ(row.layout_value, 4);
  EXPECT_EQ(row.layout_text, L"key 4");
  ASSERT_TRUE(db_.ReadKeyMapping(1, 1, 4, row));
  EXPECT_EQ(row.function_value, 0);  // other layer untouched

  ASSERT_TRUE(db_.UpdateKeyMappings({Mapping(1, 0, 5, 0x10), Mapping(1, 1, 4, 0x11)}));
  ASSERT_TRUE(db_.ReadKeyMapping(1, 0, 5, row));
  EXPECT_EQ(row.function_value, 0x10);
  ASSERT_TRUE(db_.ReadKeyMapping(1, 1, 4, row));
  EXPECT_EQ(row.function_value, 0x11);
}

}  // namespace
}  // namespace quorvex::testing
