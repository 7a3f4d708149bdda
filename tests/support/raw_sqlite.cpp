#include "support/raw_sqlite.h"

#include <sqlite3.h>

namespace quorvex::testing {

std::vector<std::vector<std::string>> RawQuery(const std::filesystem::path& file,
                                               const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    rows.push_back({std::string("error: ") + sqlite3_errmsg(handle)});
    sqlite3_close(handle);
    return rows;
  }
  sqlite3_busy_timeout(handle, 5000);
  char* error = nullptr;
  const auto add_row = [](void* context, int count, char** values, char**) {
    auto* out = static_cast<std::vector<std::vector<std::string>>*>(context);
    auto& row = out->emplace_back();
    for (int i = 0; i < count; ++i) row.emplace_back(values[i] != nullptr ? values[i] : "");
    return 0;
  };
  if (sqlite3_exec(handle, sql.c_str(), add_row, &rows, &error) != SQLITE_OK) {
    rows.assign(1, {std::string("error: ") + (error != nullptr ? error : "")});
    sqlite3_free(error);
  }
  sqlite3_close(handle);
  return rows;
}

std::string RawValue(const std::filesystem::path& file, const std::string& sql) {
  const auto rows = RawQuery(file, sql);
  if (rows.size() != 1 || rows[0].size() != 1) return "<not one value>";
  return rows[0][0];
}

}  // namespace quorvex::testing
