#include "db/sqlite_db.h"

#include <sqlite3.h>

#include "app/trace.h"

namespace quorvex {

namespace {

// How long a write waits for another process (the command-line tool, say) to finish
// its own write before giving up.
constexpr int kBusyTimeoutMs = 3000;

// sqlite3_open_v2 succeeds on any file, database or not; a quick check of every page
// makes SQLite look at the file before anything is written to it.
bool IsSoundDatabase(sqlite3* handle) {
  sqlite3_stmt* check = nullptr;
  bool sound = false;
  if (sqlite3_prepare_v2(handle, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
      sqlite3_step(check) == SQLITE_ROW) {
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sound = result != nullptr && std::string_view(result) == "ok";
  }
  sqlite3_finalize(check);
  return sound;
}

}  // namespace

// SQLiteStatement

SQLiteStatement::~SQLiteStatement() {
  Finalize();
}

void SQLiteStatement::Finalize() {
  if (handle_ != nullptr && owner_ != nullptr) {
    owner_->Recycle(std::move(sql_), handle_);
  } else {
    // sqlite3_finalize releases the statement even when it reports the error of the last
    // step, so the handle is dropped either way.
    sqlite3_finalize(handle_);
  }
  handle_ = nullptr;
  owner_ = nullptr;
  sql_.clear();
}

int SQLiteStatement::BindInt(int index, int value) {
  if (handle_ == nullptr) return SQLITE_MISUSE;
  return sqlite3_bind_int(handle_, index, value);
}

int SQLiteStatement::BindText(int index, std::string_view utf8) {
  if (handle_ == nullptr) return SQLITE_MISUSE;
  return sqlite3_bind_text(handle_, index, utf8.data(), static_cast<int>(utf8.size()),
                           SQLITE_TRANSIENT);
}

int SQLiteStatement::Step() {
  if (handle_ == nullptr) return SQLITE_MISUSE;
  return sqlite3_step(handle_);
}

int SQLiteStatement::Reset() {
  if (handle_ == nullptr) return SQLITE_MISUSE;
  return sqlite3_reset(handle_);
}

int SQLiteStatement::ColumnInt(int column) const {
  if (handle_ == nullptr) return 0;
  return sqlite3_column_int(handle_, column);
}

const char* SQLiteStatement::ColumnText(int column) const {
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
}

// SQLiteDB

SQLiteDB::~SQLiteDB() {
  if (handle_ == nullptr) return;
  DropKeptStatements();
  sqlite3_interrupt(handle_);
  if (sqlite3_close(handle_) == SQLITE_OK) handle_ = nullptr;
}

bool SQLiteDB::Open(const std::string& path, const std::string& key, int flags) {
  if (handle_ != nullptr) {
    sqlite3_interrupt(handle_);
    if (!Close()) return false;
  }
  if (path.empty()) {
    open_error_ = "no database file";
    return false;
  }

  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK ||
      !IsSoundDatabase(handle)) {
    open_found_damage_ = false;
    if (handle == nullptr) {
      open_error_ = "out of memory";
    } else if (sqlite3_errcode(handle) != SQLITE_OK) {
      open_error_ = sqlite3_errmsg(handle);
      const int code = sqlite3_errcode(handle) & 0xFF;
      open_found_damage_ = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    } else {
      open_error_ = "the database file is damaged";  // the check ran and found faults
      open_found_damage_ = true;
    }
    Trace("SQLiteDB: cannot open %s: %s\n", path.c_str(), open_error_.c_str());
    sqlite3_close(handle);  // closing a null handle is harmless
    return false;
  }
  handle_ = handle;
  open_error_.clear();
  open_found_damage_ = false;

  // Write-ahead logging with normal synchronisation: a bulk write is one cheap commit,
  // and a crash or power loss loses at most the last transaction, never the file.
  sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
  Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");

  if (!key.empty()) Trace("SQLiteDB: no encryption codec in this build, key ignored\n");
  return true;
}

bool SQLiteDB::Close() {
  if (handle_ == nullptr) return true;
  DropKeptStatements();
  if (sqlite3_close(handle_) != SQLITE_OK) return false;
  handle_ = nullptr;
  return true;
}

std::string SQLiteDB::ErrorMessage() const {
  if (handle_ == nullptr) return open_error_.empty() ? "no database is open" : open_error_;
  return sqlite3_errmsg(handle_);
}

bool SQLiteDB::InTransaction() const {
  return handle_ != nullptr && sqlite3_get_autocommit(handle_) == 0;
}

int SQLiteDB::Exec(const char* sql, RowCallback callback, void* context) {
  if (handle_ == nullptr || sql == nullptr) return SQLITE_MISUSE;
  return sqlite3_exec(handle_, sql, callback, context, nullptr);
}

int SQLiteDB::Prepare(SQLiteStatement& statement, std::string_view sql) {
  statement.Finalize();
  if (handle_ == nullptr || sql.empty()) return SQLITE_MISUSE;
  {
    std::lock_guard lock(kept_lock_);
    const auto kept = kept_.find(sql);
    if (kept != kept_.end()) {
      statement.handle_ = kept->second;
      statement.sql_ = kept->first;
      statement.owner_ = this;
      kept_.erase(kept);
      return SQLITE_OK;
    }
  }
  const int result = sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()),
                                        &statement.handle_, nullptr);
  if (statement.handle_ != nullptr) {
    statement.sql_ = sql;
    statement.owner_ = this;
  }
  return result;
}

void SQLiteDB::Recycle(std::string sql, sqlite3_stmt* statement) {
  // A statement outlives neither its connection nor a failed close of it, so one of the
  // open connection is one this object prepared.
  if (handle_ != nullptr && sqlite3_db_handle(statement) == handle_) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    std::lock_guard lock(kept_lock_);
    if (kept_.try_emplace(std::move(sql), statement).second) return;
  }
  sqlite3_finalize(statement);
}

void SQLiteDB::DropKeptStatements() {
  std::lock_guard lock(kept_lock_);
  for (const auto& [sql, statement] : kept_) sqlite3_finalize(statement);
  kept_.clear();
}

std::int64_t SQLiteDB::LastInsertRowId() const {
  if (handle_ == nullptr) return -1;
  return sqlite3_last_insert_rowid(handle_);
}

// SQLiteAutoTransaction

SQLiteAutoTransaction::SQLiteAutoTransaction(SQLiteDB* database) : database_(database) {
  if (database_ == nullptr) return;
  BeginUnlessNested();
  active_ = true;
}

SQLiteAutoTransaction::~SQLiteAutoTransaction() {
  if (active_ && owns_ && database_ != nullptr && database_->IsOpen()) database_->Exec("END");
  active_ = false;
}

bool SQLiteAutoTransaction::BeginUnlessNested() {
  if (!database_->IsOpen()) return false;
  if (database_->InTransaction()) return true;
  owns_ = database_->Exec("BEGIN") == SQLITE_OK;
  return owns_;
}

bool SQLiteAutoTransaction::Begin() {
  if (database_ == nullptr || active_) return false;
  active_ = true;
  return BeginUnlessNested();
}

bool SQLiteAutoTransaction::Commit() {
  if (database_ == nullptr) return false;
  active_ = false;
  if (!database_->IsOpen()) return false;
  if (!owns_) return true;  // the outer transaction commits
  owns_ = false;
  return database_->Exec("END") == SQLITE_OK;
}

void SQLiteAutoTransaction::Rollback() {
  active_ = false;
  if (!owns_) return;
  owns_ = false;
  if (database_ != nullptr && database_->InTransaction()) database_->Exec("ROLLBACK");
}

}  // namespace quorvex
