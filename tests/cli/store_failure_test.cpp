// quorvexctl, run in this process, on a profile database that cannot take a write: the
// command fails with SQLite's reason, nothing reaches the keyboard, and the file stays
// sound.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>

#include "app/paths.h"
#include "cli/quorvexctl.h"
#include "db/profile_database.h"
#include "sim/sim_state_file.h"
#include "support/raw_sqlite.h"
#include "support/temp_home.h"
#include "support/unwritable_database.h"

namespace quorvex::testing {
namespace {

using Args = std::vector<std::string>;

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

ToolRun Quorvexctl(Args args) {
  args.insert(args.begin(), "--simulate");
  std::ostringstream out, err;
  ToolRun run;
  run.status = cli::RunQuorvexCtl(args, out, err);
  run.out = out.str();
  run.err = err.str();
  // The next run, or the test, may change the file under it.
  ProfileDatabase::Instance().CloseIfOpen();
  return run;
}

std::filesystem::path DatabaseFile() {
  return ProfileDatabase::DatabaseFile(DataFolder(), L"Velmora K104");
}

// Every value of the query's rows, one after the other.
std::string Values(const std::string& sql) {
  std::string values;
  for (const auto& row : RawQuery(DatabaseFile(), sql)) {
    for (const std::string& value : row) values += value + " ";
  }
  return values;
}

std::string Rows() {
  return Values("SELECT count(*), group_concat(status) FROM t_profile_data") +
         Values("SELECT count(*), sum(macro_value), sum(length(macro_desc)) FROM t_key_macro_data");
}

std::string KeyTables() {
  const std::optional<sim::SimState> state =
      sim::ReadSimState(ReadFile(DataFolder() / "simulated-keyboard.json"), sim::SimState{});
  if (!state) return "no state";
  std::string text;
  for (const auto& table : state->key_tables) text.append(table.begin(), table.end());
  return text;
}

struct Case {
  const char* name;
  Args command;
  // Prepares the database file (closed) before it is made unwritable.
  std::function<void()> prepare;
  bool read_only;  // else full
  std::string err;
};

TEST(StoreFailureTest, ACommandThatCannotStoreFailsAndSendsNothing) {
  const Case cases[] = {
      {"read-only, the synchronisation of the active profile",
       {"keys", "set", "A", "key:Esc", "--layer", "1"},
       [] {},
       true,
       "could not store what the keyboard reported: attempt to write a readonly database"},
      {"read-only, a profile the keyboard does not hold",
       {"keys", "set", "A", "key:Esc", "--layer", "1", "--profile", "2"},
       [] {},
       true,
       "could not store key 0x04 on layer 1 of profile 2: attempt to write a readonly database"},
      {"read-only, a new profile",
       {"profile", "add", "New"},
       [] {},
       true,
       "could not store the change of the profile list: attempt to write a readonly database"},
      // An active profile made by another program, without key assignments yet: storing
      // them needs room the file does not have.
      {"full, the active profile's first key assignments",
       {"keys", "set", "A", "key:Esc", "--layer", "1"},
       [] {
         ASSERT_TRUE(RawQuery(DatabaseFile(),
                              "UPDATE t_profile_data SET status = 0; "
                              "INSERT INTO t_profile_data(name, status) VALUES ('Bare', 1)")
                         .empty());
       },
       false,
       "could not store key 0x04 on layer 1 of profile 4: database or disk is full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempHome home;
    ASSERT_EQ(Quorvexctl({"profile", "list"}).status, 0);
    c.prepare();
    std::optional<ScopedFullDatabase> full;
    if (c.read_only) {
      MakeReadOnly(DatabaseFile());
    } else {
      full.emplace(DatabaseFile());
    }
    const std::string rows = Rows();
    const std::string tables = KeyTables();

    const ToolRun run = Quorvexctl(c.command);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quorvexctl: " + c.err + "\n");
    EXPECT_EQ(KeyTables(), tables) << "the keyboard's key tables changed";
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(IntegrityCheck(DatabaseFile()), "ok");
  }
}

}  // namespace
}  // namespace quorvex::testing
