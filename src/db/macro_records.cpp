// The macro library of the model (t_macro_data) and the events of each macro
// (t_macrorecord). Macros belong to no profile.
#include "db/profile_database.h"
#include "db/record_pattern.h"

namespace quorvex {

namespace {

using record_pattern::BindAll;
using record_pattern::FillColumns;

void FillMacro(const SQLiteStatement& row, MacroRecord& r) {
  using R = MacroRecord;
  FillColumns(row, r, &R::id, &R::name, &R::play_type, &R::play_count, &R::delay_type,
              &R::delay_time);
}

void FillEvent(const SQLiteStatement& row, MacroEventRecord& r) {
  using R = MacroEventRecord;
  FillColumns(row, r, &R::id, &R::macro_id, &R::type, &R::index, &R::text, &R::value, &R::delay);
}

void BindEvent(SQLiteStatement& statement, const MacroEventRecord& r) {
  BindAll(statement, r.macro_id, r.type, r.index, r.text, r.value, r.delay);
}

}  // namespace

int ProfileDatabase::InsertMacro(const std::wstring& name) {
  return Insert(
      "INSERT INTO t_macro_data(name, play_type, play_times, delay_type, delay_time) "
      "VALUES (?, ?, ?, ?, ?);",
      name, 0, 1, 1, 0);
}

bool ProfileDatabase::RenameMacro(int macro_id, const std::wstring& name) {
  return Write("UPDATE t_macro_data SET name = ? WHERE macro_id = ?", name, macro_id);
}

bool ProfileDatabase::UpdateMacro(int macro_id, const std::wstring& name, int play_type,
                                  int play_count, int delay_type, int delay_time) {
  return Write(
      "UPDATE t_macro_data SET name = ?, play_type = ?, play_times = ?, delay_type = ?,"
      "delay_time = ? WHERE macro_id = ?",
      name, play_type, play_count, delay_type, delay_time, macro_id);
}

bool ProfileDatabase::DeleteMacro(int macro_id) {
  return Atomically([&] {
    return Write("DELETE FROM t_macro_data WHERE macro_id = ?", macro_id) &&
           DeleteMacroEvents(macro_id);
  });
}

bool ProfileDatabase::ReadMacro(int macro_id, MacroRecord& record) {
  return ReadFirst("SELECT * FROM t_macro_data WHERE macro_id = ?", record, FillMacro, macro_id);
}

int ProfileDatabase::ReadAllMacros(std::vector<MacroRecord>& records) {
  return ReadList("SELECT * FROM t_macro_data", records, FillMacro);
}

bool ProfileDatabase::InsertMacroEvents(const std::vector<MacroEventRecord>& records) {
  return WriteBatch(
      "INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value, delay_time) "
      "VALUES (?, ?, ?, ?, ?, ?);",
      records, BindEvent);
}

int ProfileDatabase::ReadMacroEvents(int macro_id, std::vector<MacroEventRecord>& records) {
  return ReadList("SELECT * FROM t_macrorecord WHERE macro_id = ? ORDER BY record_index ASC",
                  records, FillEvent, macro_id);
}

bool ProfileDatabase::DeleteMacroEvents(int macro_id) {
  return Write("DELETE FROM t_macrorecord WHERE macro_id = ?", macro_id);
}

int ProfileDatabase::CountMacroEvents(int macro_id) {
  return ReadCount("select count(*) FROM t_macrorecord WHERE macro_id = ?", macro_id);
}

int ProfileDatabase::CountAllMacroEvents() {
  return ReadCount("select count(*) FROM t_macrorecord");
}

}  // namespace quorvex
