// The SQLite wrapper on its own: result codes without a connection, the connection
// settings, copied texts and the transaction object.
#include "db/sqlite_db.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db_test_support.h"

namespace quorvex::testing {
namespace {

constexpr int kCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;

std::string Pragma(SQLiteDB& db, const char* sql) {
  std::string value;
  db.Exec(
      sql,
      [](void* context, int, char** values, char**) {
        *static_cast<std::string*>(context) = values[0] != nullptr ? values[0] : "";
        return 0;
      },
      &value);
  return value;
}

class SQLiteDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.Open(file_.string(), "", kCreate));
    ASSERT_EQ(db_.Exec("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, text TEXT)"),
              SQLITE_OK);
  }
  std::string Count() { return RawValue(file_, "SELECT count(*) FROM t"); }

  TempDir dir_;
  std::filesystem::path file_ = dir_.Path() / "test.db";
  SQLiteDB db_;
};

TEST(SQLiteDBClosedTest, EveryOperationFailsWithMisuse) {
  SQLiteDB db;
  EXPECT_FALSE(db.IsOpen());
  EXPECT_TRUE(db.Close());
  EXPECT_EQ(db.Exec("SELECT 1"), SQLITE_MISUSE);
  EXPECT_EQ(db.LastInsertRowId(), -1);
  SQLiteStatement statement;
  EXPECT_EQ(db.Prepare(statement, "SELECT 1"), SQLITE_MISUSE);
  EXPECT_FALSE(statement.IsPrepared());
  EXPECT_EQ(statement.BindInt(1, 1), SQLITE_MISUSE);
  EXPECT_EQ(statement.BindText(1, "x"), SQLITE_MISUSE);
  EXPECT_EQ(statement.Step(), SQLITE_MISUSE);
  EXPECT_EQ(statement.ColumnInt(0), 0);
  EXPECT_EQ(statement.ColumnText(0), nullptr);
  EXPECT_FALSE(db.Open("", "", kCreate));
}

TEST(SQLiteDBClosedTest, TransactionOnAClosedConnectionIsActiveAndRunsNothing) {
  SQLiteDB db;
  SQLiteAutoTransaction transaction(&db);
  EXPECT_TRUE(transaction.IsActive());
  EXPECT_FALSE(transaction.Begin());
  EXPECT_FALSE(transaction.Commit());
  EXPECT_FALSE(transaction.IsActive());

  SQLiteAutoTransaction none(nullptr);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.Begin());
  EXPECT_FALSE(none.Commit());
}

TEST_F(SQLiteDBTest, ConnectionUsesWriteAheadLogWithNormalSync) {
  EXPECT_EQ(Pragma(db_, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(Pragma(db_, "PRAGMA synchronous"), "1");  // NORMAL
}

TEST_F(SQLiteDBTest, BoundTextIsCopied) {
  SQLiteStatement statement;
  ASSERT_EQ(db_.Prepare(statement, "INSERT INTO t(text) VALUES (?)"), SQLITE_OK);
  {
    std::string text = "first text";
    ASSERT_EQ(statement.BindText(1, text), SQLITE_OK);
    text.assign(text.size(), 'X');  // the caller's buffer changes before the step
  }
  ASSERT_EQ(statement.Step(), SQLITE_DONE);
  EXPECT_EQ(db_.LastInsertRowId(), 1);
  EXPECT_EQ(RawValue(file_, "SELECT text FROM t"), "first text");
}

TEST_F(SQLiteDBTest, PrepareReplacesTheStatement) {
  SQLiteStatement statement;
  ASSERT_EQ(db_.Prepare(statement, "SELECT 7"), SQLITE_OK);
  ASSERT_EQ(db_.Prepare(statement, "SELECT 'eight'"), SQLITE_OK);
  ASSERT_EQ(statement.Step(), SQLITE_ROW);
  EXPECT_STREQ(statement.ColumnText(0), "eight");
  EXPECT_NE(db_.Prepare(statement, "SELEKT"), SQLITE_OK);
  EXPECT_FALSE(statement.IsPrepared());
}

TEST_F(SQLiteDBTest, TransactionCommitsOnCommitOrDestruction) {
  {
    SQLiteAutoTransaction transaction(&db_);
    EXPECT_FALSE(transaction.Begin());  // already begun by the construction
    ASSERT_EQ(db_.Exec("INSERT INTO t(text) VALUES ('a')"), SQLITE_OK);
    EXPECT_EQ(Count(), "0");  // not visible to another connection yet
    EXPECT_TRUE(transaction.Commit());
    EXPECT_EQ(Count(), "1");
  }
  {
    SQLiteAutoTransaction transaction(&db_);
    ASSERT_EQ(db_.Exec("INSERT INTO t(text) VALUES ('b')"), SQLITE_OK);
  }
  EXPECT_EQ(Count(), "2");
}

TEST_F(SQLiteDBTest, InsideAnOpenTransactionItRunsNothing) {
  ASSERT_EQ(db_.Exec("BEGIN"), SQLITE_OK);
  {
    SQLiteAutoTransaction nested(&db_);
    EXPECT_TRUE(nested.IsActive());
    ASSERT_EQ(db_.Exec("INSERT INTO t(text) VALUES ('a')"), SQLITE_OK);
    EXPECT_TRUE(nested.Commit());
  }
  EXPECT_TRUE(db_.InTransaction());  // only the outer transaction's end commits
  ASSERT_EQ(db_.Exec("ROLLBACK"), SQLITE_OK);
  EXPECT_FALSE(db_.InTransaction());
  EXPECT_EQ(Count(), "0");
}

TEST_F(SQLiteDBTest, OpenClosesThePreviousConnection) {
  const auto other = dir_.Path() / "other.db";
  ASSERT_TRUE(db_.Open(other.string(), "", kCreate));
  ASSERT_EQ(db_.Exec("CREATE TABLE u(x)"), SQLITE_OK);
  EXPECT_EQ(RawValue(other, "SELECT count(*) FROM sqlite_master WHERE name = 'u'"), "1");
  EXPECT_EQ(RawValue(file_, "SELECT count(*) FROM sqlite_master WHERE name = 'u'"), "0");
}

TEST_F(SQLiteDBTest, OpenWithoutCreateFailsOnAMissingFile) {
  EXPECT_FALSE(db_.Open((dir_.Path() / "missing.db").string(), "",
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX));
  EXPECT_FALSE(db_.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "missing.db"));
}

}  // namespace
}  // namespace quorvex::testing
