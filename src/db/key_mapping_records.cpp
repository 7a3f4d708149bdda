// Key mappings (t_key_macro_data): the function of each key on each Fn layer.
#include "db/profile_database.h"
#include "db/record_pattern.h"

namespace quorvex {

namespace {

using record_pattern::BindAll;
using record_pattern::FillColumns;

constexpr char kInsertMapping[] =
    "INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, layout_desc, "
    "macro_type, macro_value, macro_value2, macro_value3, macro_desc) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);";

constexpr char kUpdateMapping[] =
    "UPDATE t_key_macro_data SET macro_type = ?, macro_value = ?, macro_value2 = ?, "
    "macro_value3 = ?, macro_desc = ? WHERE profile = ? AND fn_layer = ? AND key_code = ?;";

void BindInsert(SQLiteStatement& statement, const KeyMappingRecord& r) {
  BindAll(statement, r.profile, r.fn_layer, r.key_code, r.layout_value, r.layout_text,
          r.function_type, r.function_value, r.function_value2, r.function_value3, r.function_text);
}

void BindUpdate(SQLiteStatement& statement, const KeyMappingRecord& r) {
  BindAll(statement, r.function_type, r.function_value, r.function_value2, r.function_value3,
          r.function_text, r.profile, r.fn_layer, r.key_code);
}

void FillMapping(const SQLiteStatement& row, KeyMappingRecord& r) {
  using R = KeyMappingRecord;
  FillColumns(row, r, &R::id, &R::profile, &R::fn_layer, &R::key_code, &R::layout_value,
              &R::layout_text, &R::function_type, &R::function_value, &R::function_value2,
              &R::function_value3, &R::function_text);
}

}  // namespace

int ProfileDatabase::CountKeyMappings(int profile_id) {
  return ReadCount("select count(*) FROM t_key_macro_data WHERE profile = ?", profile_id);
}

int ProfileDatabase::ReplaceKeyMapping(const KeyMappingRecord& r) {
  if (r.key_code == 0) return 0;
  int id = 0;
  const bool stored = Atomically([&] {
    if (!Write("DELETE FROM t_key_macro_data WHERE profile = ? and fn_layer = ? and key_code = ?",
               r.profile, r.fn_layer, r.key_code)) {
      return false;
    }
    // A mapping without a function is only removed.
    if (r.function_value == 0 && r.function_value2 == 0) return true;
    id =
        InsertBound(kInsertMapping, [&r](SQLiteStatement& statement) { BindInsert(statement, r); });
    return id > 0;
  });
  return stored ? id : -1;
}

bool ProfileDatabase::InsertKeyMappings(const std::vector<KeyMappingRecord>& records) {
  return WriteBatch(kInsertMapping, records, BindInsert);
}

bool ProfileDatabase::UpdateKeyMapping(const KeyMappingRecord& r) {
  return WriteBound(kUpdateMapping, [&r](SQLiteStatement& statement) { BindUpdate(statement, r); });
}

bool ProfileDatabase::UpdateKeyMappings(const std::vector<KeyMappingRecord>& records) {
  return WriteBatch(kUpdateMapping, records, BindUpdate);
}

bool ProfileDatabase::ReadKeyMapping(int profile_id, int fn_layer, int key_code,
                                     KeyMappingRecord& record) {
  return ReadFirst(
      "SELECT * FROM t_key_macro_data WHERE profile = ? and fn_layer = ? and key_code = ?", record,
      FillMapping, profile_id, fn_layer, key_code);
}

int ProfileDatabase::ReadLayerMappings(int profile_id, int fn_layer,
                                       std::vector<KeyMappingRecord>& records) {
  return ReadList("SELECT * FROM t_key_macro_data WHERE profile = ? and fn_layer = ?", records,
                  FillMapping, profile_id, fn_layer);
}

int ProfileDatabase::ReadProfileMappings(int profile_id, std::vector<KeyMappingRecord>& records) {
  return ReadList("SELECT * FROM t_key_macro_data WHERE profile = ?", records, FillMapping,
                  profile_id);
}

int ProfileDatabase::ReadAllMappings(std::vector<KeyMappingRecord>& records) {
  return ReadList("SELECT * FROM t_key_macro_data", records, FillMapping);
}

}  // namespace quorvex
