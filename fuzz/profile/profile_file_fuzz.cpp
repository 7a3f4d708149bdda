// A profile file is outside input: whatever its bytes, importing it must not crash,
// must store at most the one new profile (or nothing, when it is refused), and what
// it reads back must survive being written and read again.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "db/profile_database.h"
#include "profile/profile_file_format.h"
#include "profile/profile_import.h"

namespace {

constexpr wchar_t kModel[] = L"fuzz";
// The keys an imported profile gets its default rows for, before the file's rows.
const std::vector<quorvex::KeyLabel> kKeys = {{0x04, L"A"}, {0x29, L"Esc"}};

// A private data folder with a database that holds one profile, and a second
// connection that looks at the file as another program would.
struct Scratch {
  Scratch() {
    char pattern[] = "/tmp/quorvex-profile-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    folder = pattern;
    std::filesystem::create_directories(folder / "db");
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    if (!db.OpenForDevice(folder, kModel)) std::abort();
    quorvex::ProfileRecord first;
    first.name = L"first";
    if (db.InsertProfile(first) != 1) std::abort();
    const auto file = quorvex::ProfileDatabase::DatabaseFile(folder, kModel);
    if (sqlite3_open(file.c_str(), &raw) != SQLITE_OK) std::abort();
  }
  ~Scratch() {
    sqlite3_close(raw);
    db.CloseIfOpen();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  int Count(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      count = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return count;
  }

  // Every row of a profile other than the first, so that each input starts alike.
  void RemoveImported() {
    const char* tables[] = {"t_profile_data", "t_config_data", "t_key_macro_data",
                            "t_musiclayer_data", "t_customlight_data"};
    for (const char* table : tables) {
      const std::string sql = std::string("DELETE FROM ") + table + " WHERE profile > 1";
      if (sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    }
  }

  std::filesystem::path folder;
  quorvex::ProfileDatabase db;
  sqlite3* raw = nullptr;
};

void CheckRewrite(const quorvex::ProfileFileContent& content) {
  const quorvex::ParsedProfileFile again =
      quorvex::ParseProfileDocument(quorvex::WriteProfileDocument(content));
  // Text that was not UTF-8 comes back as U+FFFD, which takes more bytes.
  if (again.result.problem == quorvex::ProfileFileProblem::kValueTooLong) return;
  if (!again.result.ok() || again.content.name != content.name ||
      again.content.rows.size() != content.rows.size()) {
    std::abort();
  }
  for (std::size_t i = 0; i < content.rows.size(); ++i) {
    const quorvex::KeyMappingRecord& a = content.rows[i];
    const quorvex::KeyMappingRecord& b = again.content.rows[i];
    if (a.fn_layer != b.fn_layer || a.key_code != b.key_code || a.layout_value != b.layout_value ||
        a.layout_text != b.layout_text || a.function_type != b.function_type ||
        a.function_value != b.function_value || a.function_value2 != b.function_value2 ||
        a.function_value3 != b.function_value3 || a.function_text != b.function_text) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  const auto file = scratch.folder / "input.xml";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  const int profiles = scratch.Count("SELECT count(*) FROM t_profile_data");
  const quorvex::ImportedProfile imported = quorvex::ImportProfileFile(scratch.db, file, kKeys);
  const int added = scratch.Count("SELECT count(*) FROM t_profile_data") - profiles;
  // Rows of any profile but the first belong to the one import, if it succeeded.
  const int profiles_with_rows = scratch.Count(
      "SELECT count(DISTINCT profile) FROM (SELECT profile FROM t_key_macro_data UNION ALL "
      "SELECT profile FROM t_config_data) WHERE profile > 1");
  if (imported.result.ok()) {
    if (imported.id <= 1 || added != 1 || profiles_with_rows != 1) std::abort();
  } else if (added != 0 || profiles_with_rows != 0) {
    std::abort();
  }
  scratch.RemoveImported();

  const quorvex::ParsedProfileFile parsed =
      quorvex::ParseProfileDocument(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed.result.ok() != imported.result.ok()) std::abort();
  if (parsed.result.ok()) CheckRewrite(parsed.content);
  return 0;
}
