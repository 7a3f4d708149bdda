#pragma once
// A thin wrapper over the SQLite C interface: one connection, one prepared statement,
// and a transaction that ends itself. The connection keeps the statements it prepared
// once they end, one per SQL text, and hands them out again: preparing is most of the
// cost of a short read. Every operation returns the SQLite result code
// (SQLITE_MISUSE when there is no handle) unless noted, and never throws.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace quorvex {

class SQLiteDB;

class SQLiteStatement {
 public:
  SQLiteStatement() = default;
  ~SQLiteStatement();  // finalizes (gives the statement back to its connection)
  SQLiteStatement(const SQLiteStatement&) = delete;
  SQLiteStatement& operator=(const SQLiteStatement&) = delete;

  bool IsPrepared() const { return handle_ != nullptr; }

  // Parameters are 1-based. Texts are copied by SQLite, so the caller's buffer may go
  // away before the statement is stepped.
  int BindInt(int index, int value);
  int BindText(int index, std::string_view utf8);

  int Step();
  // Makes the statement ready to be bound and stepped again (bulk writes reuse it).
  int Reset();

  // Columns are 0-based; 0 and null without a handle. The text stays valid until the
  // next Step, Reset or the statement's end.
  int ColumnInt(int column) const;
  const char* ColumnText(int column) const;

 private:
  friend class SQLiteDB;
  // Ends the current handle: back to the connection that prepared it, reset and with its
  // parameters cleared, or finalized.
  void Finalize();

  sqlite3_stmt* handle_ = nullptr;
  SQLiteDB* owner_ = nullptr;  // the connection that keeps the handle once it ends
  std::string sql_;
};

class SQLiteDB {
 public:
  // Called for each row of Exec: context, column count, values, column names.
  using RowCallback = int (*)(void*, int, char**, char**);

  SQLiteDB() = default;
  ~SQLiteDB();  // interrupts, then closes
  SQLiteDB(const SQLiteDB&) = delete;
  SQLiteDB& operator=(const SQLiteDB&) = delete;

  // Closes any held connection first. Fails, leaving no connection, when SQLite cannot
  // open the path or the file is not a sound database (a quick check of its pages
  // fails), so a damaged file is never written to. A successful open switches the file to
  // write-ahead logging with normal synchronisation. `key` is the page-encryption key of a codec
  // build of SQLite; this build has no codec and ignores it.
  [[nodiscard]] bool Open(const std::string& path, const std::string& key, int flags);
  // True when nothing was open or the close succeeded; a failed close keeps the handle.
  bool Close();
  bool IsOpen() const { return handle_ != nullptr; }
  // SQLite's message for the last failure on the connection; without a connection, why
  // the last open failed.
  std::string ErrorMessage() const;
  // The last Open failed because the file is not a sound database (not because it was
  // busy or could not be read).
  bool OpenFoundDamage() const { return open_found_damage_; }
  // A transaction is open on the connection (SQLite is out of autocommit mode). SQLite
  // may end one by itself when a statement in it fails badly (a full disk, say).
  bool InTransaction() const;

  int Exec(const char* sql, RowCallback callback = nullptr, void* context = nullptr);
  // Finalizes the statement's previous handle first.
  int Prepare(SQLiteStatement& statement, std::string_view sql);
  // -1 without a connection.
  std::int64_t LastInsertRowId() const;

 private:
  friend class SQLiteStatement;
  // Keeps `statement` (prepared from `sql`) for the next Prepare of the same text, or
  // finalizes it when one is kept already or it belongs to no open connection of this
  // object.
  void Recycle(std::string sql, sqlite3_stmt* statement);
  // Finalizes every kept statement (before the connection closes).
  void DropKeptStatements();

  sqlite3* handle_ = nullptr;
  std::mutex kept_lock_;
  std::map<std::string, sqlite3_stmt*, std::less<>> kept_;  // under kept_lock_; not in use
  std::string open_error_;
  bool open_found_damage_ = false;
};

// Runs "BEGIN" on construction when the connection is open and "END" on destruction
// unless committed before. Constructed on a closed connection it counts as active but
// runs nothing. Inside a transaction that is already open it runs nothing either, so
// its writes join the outer one and only the outer one's end commits them.
class SQLiteAutoTransaction {
 public:
  explicit SQLiteAutoTransaction(SQLiteDB* database);
  ~SQLiteAutoTransaction();
  SQLiteAutoTransaction(const SQLiteAutoTransaction&) = delete;
  SQLiteAutoTransaction& operator=(const SQLiteAutoTransaction&) = delete;

  // False when already active (as after construction) or the connection is closed.
  bool Begin();
  bool Commit();
  // Undoes what ran since the transaction began; nothing when none is open (SQLite
  // may have rolled it back itself after a failed write) or when it joined an outer
  // one, whose owner decides.
  void Rollback();
  bool IsActive() const { return active_; }

 private:
  // Starts the transaction unless one is open already.
  bool BeginUnlessNested();

  SQLiteDB* database_ = nullptr;
  bool active_ = false;
  bool owns_ = false;  // this object ran the BEGIN and runs the END
};

}  // namespace quorvex
