#include "support/unwritable_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <mutex>

#include "support/raw_sqlite.h"

namespace quorvex::testing {

namespace {

// Byte 18 of the file header: the format version a writer must know.
constexpr std::streamoff kWriteVersionOffset = 18;
constexpr char kNewerWriteVersion = 3;

std::mutex g_full_mutex;
std::string g_full_file;  // under g_full_mutex

int LimitPages(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
  std::lock_guard lock(g_full_mutex);
  const char* name = sqlite3_db_filename(db, "main");
  if (!g_full_file.empty() && name != nullptr &&
      std::filesystem::path(name) == std::filesystem::path(g_full_file)) {
    // Clamped to the pages the file has: it cannot grow.
    sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
  }
  return SQLITE_OK;
}

}  // namespace

void MakeReadOnly(const std::filesystem::path& file) {
  // Out of write-ahead logging, so the whole database is in the file itself.
  ASSERT_EQ(RawValue(file, "PRAGMA journal_mode = DELETE"), "delete");
  {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(stream.is_open());
    stream.seekp(kWriteVersionOffset);
    stream.put(kNewerWriteVersion);
    ASSERT_TRUE(stream.good());
  }
  std::filesystem::permissions(file,
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
}

ScopedFullDatabase::ScopedFullDatabase(const std::filesystem::path& file) {
  {
    std::lock_guard lock(g_full_mutex);
    g_full_file = file.string();
  }
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(&LimitPages));
}

ScopedFullDatabase::~ScopedFullDatabase() {
  sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&LimitPages));
  std::lock_guard lock(g_full_mutex);
  g_full_file.clear();
}

std::string IntegrityCheck(const std::filesystem::path& file) {
  return RawValue(file, "PRAGMA integrity_check");
}

}  // namespace quorvex::testing
