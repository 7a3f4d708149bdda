// Immediate transactions over the profile database's connection.
#include <sqlite3.h>

#include "app/trace.h"
#include "db/profile_database.h"

namespace quorvex {

ProfileDatabase::ImmediateTransaction::ImmediateTransaction(ProfileDatabase& db)
    : db_(db), lock_(db.lock_) {
  if (!db_.open_) return;
  if (db_.connection_.InTransaction()) {
    joined_ = true;  // the outer transaction's owner commits or rolls back
    return;
  }
  // IMMEDIATE takes the write lock at once: a deferred transaction would only take it
  // at its first write, after the check it protects, and could then fail as busy.
  begun_ = db_.connection_.Exec("BEGIN IMMEDIATE") == SQLITE_OK;
  if (!begun_) Trace("ProfileDatabase: cannot begin an immediate transaction\n");
}

ProfileDatabase::ImmediateTransaction::~ImmediateTransaction() {
  if (begun_ && db_.connection_.InTransaction()) db_.connection_.Exec("ROLLBACK");
}

bool ProfileDatabase::ImmediateTransaction::IsOpen() const {
  return (begun_ || joined_) && db_.connection_.InTransaction();
}

bool ProfileDatabase::ImmediateTransaction::Commit() {
  if (!IsOpen()) return false;
  if (joined_) return true;
  const bool committed = db_.connection_.Exec("COMMIT") == SQLITE_OK;
  // A failed COMMIT (busy readers cannot block it in WAL mode, but an I/O error can)
  // leaves the transaction open; the destructor rolls it back.
  begun_ = !committed;
  return committed;
}

}  // namespace quorvex
