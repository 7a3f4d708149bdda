#include "db/profile_database.h"

#include <sqlite3.h>

#include <cstdlib>
#include <system_error>

#include "app/set_aside.h"
#include "app/settings_store.h"
#include "app/utf8.h"
#include "db/schema.h"

namespace quorvex {

namespace {

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;

}  // namespace

ProfileDatabase& ProfileDatabase::Instance() {
  static ProfileDatabase instance;
  return instance;
}

ProfileDatabase::~ProfileDatabase() {
  CloseIfOpen();
}

std::filesystem::path ProfileDatabase::DatabaseFile(const std::filesystem::path& data_folder,
                                                    const std::wstring& catalogue_name) {
  return data_folder / "db" / (ToUtf8(catalogue_name) + "_data.db");
}

bool ProfileDatabase::OpenForDevice(const std::filesystem::path& data_folder,
                                    const std::wstring& catalogue_name) {
  std::lock_guard lock(lock_);
  const auto file = DatabaseFile(data_folder, catalogue_name);
  path_ = file.string();
  set_aside_.clear();
  key_ = ToUtf8(ReadSettingString(kSettingDatabaseKey));

  // A file that cannot even be looked at counts as existing: it is never created over.
  std::error_code error;
  const bool exists = std::filesystem::exists(file, error);
  if (!exists && !error) {
    open_ = CreateSchema();
  } else if (connection_.IsOpen()) {
    open_ = true;
  } else {
    open_ = MakeUsable(file);
  }
  if (!open_) Failed();
  return open_;
}

namespace {

// SQLite gives the log and shared-memory files the database file's mode when it makes
// them: made while the database was read-only, they would keep it read-only after it is
// writable again.
void MatchCompanionModes(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::perms mode = std::filesystem::status(file, error).permissions();
  if (error || (mode & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
    return;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path part(file.string() + suffix);
    const std::filesystem::perms part_mode = std::filesystem::status(part, error).permissions();
    if (error ||
        (part_mode & std::filesystem::perms::owner_write) != std::filesystem::perms::none) {
      continue;
    }
    std::filesystem::permissions(part, mode, error);
  }
}

}  // namespace

bool ProfileDatabase::MakeUsable(const std::filesystem::path& file) {
  MatchCompanionModes(file);
  if (connection_.Open(path_, key_, kOpenFlags)) {
    // A file without our tables (an empty file, or one another program made) gets them;
    // the statements change nothing where a table exists.
    int tables = 0;
    connection_.Exec(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 't_profile_data'",
        [](void* context, int, char** values, char**) {
          *static_cast<int*>(context) = values[0] != nullptr ? std::atoi(values[0]) : 0;
          return 0;
        },
        &tables);
    if (tables > 0) return true;
    return CreateTables();
  }
  if (!connection_.OpenFoundDamage()) return false;
  // Damaged: kept aside for the user to look at, and a new file in its place.
  const std::optional<std::filesystem::path> kept = SetAside(file);
  if (!kept) return false;
  set_aside_ = *kept;
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code error;
    const std::filesystem::path part(file.string() + suffix);
    if (std::filesystem::exists(part, error)) {
      std::filesystem::rename(part, std::filesystem::path(kept->string() + suffix), error);
    }
  }
  return CreateSchema();
}

bool ProfileDatabase::DeleteDatabaseFile(const std::filesystem::path& data_folder,
                                         const std::wstring& catalogue_name) {
  const auto file = DatabaseFile(data_folder, catalogue_name);
  bool removed = true;
  // A log left beside a new file would be replayed into it.
  for (const std::filesystem::path& part : {file, std::filesystem::path(file.string() + "-wal"),
                                            std::filesystem::path(file.string() + "-shm")}) {
    std::error_code error;
    std::filesystem::remove(part, error);
    if (error || std::filesystem::exists(part, error)) removed = false;
  }
  return removed;
}

void ProfileDatabase::CloseIfOpen() {
  std::lock_guard lock(lock_);
  // Also a connection whose create failed half-way: kept open, it would be taken for
  // the next model's file.
  connection_.Close();
  open_ = false;
}

bool ProfileDatabase::IsOpen() const {
  std::lock_guard lock(lock_);
  return open_;
}

std::string ProfileDatabase::LastError() const {
  std::lock_guard lock(lock_);
  const auto found = errors_.find(std::this_thread::get_id());
  return found != errors_.end() ? found->second : std::string();
}

bool ProfileDatabase::Failed() const {
  std::lock_guard lock(lock_);
  errors_[std::this_thread::get_id()] = connection_.ErrorMessage();
  return false;
}

bool ProfileDatabase::Atomically(const std::function<bool()>& writes) {
  std::lock_guard lock(lock_);
  if (connection_.InTransaction()) return writes();
  // A deferred BEGIN would take the write lock only at the first write, after the reads
  // it must keep true, and another process could write in between.
  if (connection_.Exec("BEGIN IMMEDIATE") != SQLITE_OK) return Failed();
  const auto roll_back = [this] {
    // SQLite may have ended the transaction itself after a failed statement.
    if (connection_.InTransaction()) connection_.Exec("ROLLBACK");
  };
  if (!writes()) {
    roll_back();
    return false;
  }
  if (connection_.Exec("COMMIT") != SQLITE_OK) {
    Failed();
    roll_back();
    return false;
  }
  return true;
}

}  // namespace quorvex
