#pragma once
// The shared steps of the record operations, for the record files of this folder only.
// Parameters are bound, and columns read, in the order given: numbers as integers, wide
// texts as UTF-8.

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/utf8.h"
#include "db/profile_database.h"

namespace quorvex {

namespace record_pattern {

inline void Bind(SQLiteStatement& statement, int index, int value) {
  statement.BindInt(index, value);
}

// The converted text is a temporary: BindText copies it.
inline void Bind(SQLiteStatement& statement, int index, std::wstring_view value) {
  statement.BindText(index, ToUtf8(value));
}

template <typename... Params>
void BindAll(SQLiteStatement& statement, const Params&... params) {
  [[maybe_unused]] int index = 1;
  (Bind(statement, index++, params), ...);
}

inline bool IsWriteSuccess(int code) {
  return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE;
}

inline std::wstring ColumnWide(const SQLiteStatement& statement, int column) {
  return FromUtf8(statement.ColumnText(column));
}

inline void ReadColumn(const SQLiteStatement& row, int column, int& value) {
  value = row.ColumnInt(column);
}

inline void ReadColumn(const SQLiteStatement& row, int column, std::wstring& value) {
  value = ColumnWide(row, column);
}

// Reads the row's columns, from column 0 on, into the members named, in the order given.
template <typename Record, typename... Members>
void FillColumns(const SQLiteStatement& row, Record& record, Members... members) {
  [[maybe_unused]] int column = 0;
  (ReadColumn(row, column++, record.*members), ...);
}

}  // namespace record_pattern

template <typename Bind>
bool ProfileDatabase::WriteBound(std::string_view sql, Bind bind) {
  std::lock_guard lock(lock_);
  SQLiteStatement statement;
  if (connection_.Prepare(statement, sql) != SQLITE_OK) return Failed();
  bind(statement);
  if (!record_pattern::IsWriteSuccess(statement.Step())) return Failed();
  return true;
}

template <typename... Params>
bool ProfileDatabase::Write(std::string_view sql, const Params&... params) {
  return WriteBound(
      sql, [&](SQLiteStatement& statement) { record_pattern::BindAll(statement, params...); });
}

template <typename Bind>
int ProfileDatabase::InsertBound(std::string_view sql, Bind bind) {
  std::lock_guard lock(lock_);
  if (!WriteBound(sql, bind)) return 0;
  return static_cast<int>(connection_.LastInsertRowId());
}

template <typename... Params>
int ProfileDatabase::Insert(std::string_view sql, const Params&... params) {
  return InsertBound(
      sql, [&](SQLiteStatement& statement) { record_pattern::BindAll(statement, params...); });
}

template <typename... Params>
int ProfileDatabase::ReadInt(std::string_view sql, const Params&... params) {
  int value = 0;
  ReadFirst(
      sql, value, [](const SQLiteStatement& row, int& out) { out = row.ColumnInt(0); }, params...);
  return value;
}

template <typename... Params>
int ProfileDatabase::ReadCount(std::string_view sql, const Params&... params) {
  int value = -1;
  if (!ReadFirst(
          sql, value, [](const SQLiteStatement& row, int& out) { out = row.ColumnInt(0); },
          params...)) {
    return -1;
  }
  return value;
}

template <typename Out, typename Fill, typename... Params>
bool ProfileDatabase::ReadFirst(std::string_view sql, Out& out, Fill fill,
                                const Params&... params) {
  std::lock_guard lock(lock_);
  SQLiteStatement statement;
  if (connection_.Prepare(statement, sql) != SQLITE_OK) return Failed();
  record_pattern::BindAll(statement, params...);
  const int step = statement.Step();
  if (step == SQLITE_DONE) return false;  // no row
  if (step != SQLITE_ROW) return Failed();
  fill(statement, out);
  return true;
}

template <typename Record, typename Fill, typename... Params>
int ProfileDatabase::ReadList(std::string_view sql, std::vector<Record>& out, Fill fill,
                              const Params&... params) {
  out.clear();
  std::lock_guard lock(lock_);
  SQLiteStatement statement;
  if (connection_.Prepare(statement, sql) != SQLITE_OK) {
    Failed();
    return -1;
  }
  record_pattern::BindAll(statement, params...);
  int step = SQLITE_ROW;
  while ((step = statement.Step()) == SQLITE_ROW) fill(statement, out.emplace_back());
  if (step != SQLITE_DONE) {
    out.clear();
    Failed();
    return -1;
  }
  return static_cast<int>(out.size());
}

// One transaction and one prepared statement for the whole list; the first row that
// fails rolls every row back.
template <typename Record, typename BindRecord>
bool ProfileDatabase::WriteBatch(std::string_view sql, const std::vector<Record>& records,
                                 BindRecord bind) {
  return Atomically([&] {
    SQLiteStatement statement;
    if (connection_.Prepare(statement, sql) != SQLITE_OK) return Failed();
    for (const Record& record : records) {
      bind(statement, record);
      if (!record_pattern::IsWriteSuccess(statement.Step())) return Failed();
      statement.Reset();
    }
    return true;
  });
}

}  // namespace quorvex
