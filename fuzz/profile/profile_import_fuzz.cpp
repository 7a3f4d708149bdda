// Workflow target of profile files (slower; profile_file_fuzz.cpp is the fast parser
// target): whatever its bytes, importing a file must not crash, must store at most the
// one new profile (or nothing, when it is refused), and must succeed exactly when the
// file reads as a profile. Seeds: the profile_file seeds.
//
// The database, which holds one profile, is made once and put back before every input
// (common/fuzz_database.h); a second connection looks at it as another program would.
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "common/fuzz_database.h"
#include "common/fuzz_scratch.h"
#include "profile/profile_file_format.h"
#include "profile/profile_import.h"

namespace {

// The keys an imported profile gets its default rows for, before the file's rows.
const std::vector<quorvex::KeyLabel> kKeys = {{0x04, L"A"}, {0x29, L"Esc"}};

struct Fixture {
  quorvex::fuzz::FuzzDatabase database{"profile-import", [](quorvex::ProfileDatabase& db) {
                                         quorvex::ProfileRecord first;
                                         first.name = L"first";
                                         if (db.InsertProfile(first) != 1) std::abort();
                                       }};
  std::filesystem::path input = quorvex::fuzz::ScratchFolder("profile-import") / "input.xml";
};

// What another program sees of the file.
class Reader {
 public:
  Reader() {
    const auto file = quorvex::ProfileDatabase::DatabaseFile(
        quorvex::fuzz::ScratchFolder("profile-import"), L"fuzz");
    if (sqlite3_open_v2(file.c_str(), &raw_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      std::abort();
    }
  }
  ~Reader() { sqlite3_close(raw_); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  int Count(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(raw_, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      count = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return count;
  }

 private:
  sqlite3* raw_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  quorvex::ProfileDatabase& db = fixture.database.Restore();
  std::ofstream(fixture.input, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  const quorvex::ImportedProfile imported = quorvex::ImportProfileFile(db, fixture.input, kKeys);
  // Opened once: the file is put back in place, never replaced, between inputs.
  static Reader reader;
  const int added = reader.Count("SELECT count(*) FROM t_profile_data") - 1;
  // Rows of any profile but the first belong to the one import, if it succeeded.
  const int profiles_with_rows = reader.Count(
      "SELECT count(DISTINCT profile) FROM (SELECT profile FROM t_key_macro_data UNION ALL "
      "SELECT profile FROM t_config_data) WHERE profile > 1");
  if (imported.result.ok()) {
    if (imported.id <= 1 || added != 1 || profiles_with_rows != 1) std::abort();
  } else if (added != 0 || profiles_with_rows != 0) {
    std::abort();
  }

  const quorvex::ParsedProfileFile parsed =
      quorvex::ParseProfileDocument(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed.result.ok() != imported.result.ok()) std::abort();
  return 0;
}
