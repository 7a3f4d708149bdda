#include "db/profile_database.h"

#include <sqlite3.h>

#include <system_error>

#include "app/settings_store.h"
#include "app/utf8.h"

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
  key_ = ToUtf8(ReadSettingString(kSettingDatabaseKey));

  // A file that cannot even be looked at counts as existing: it is never created over.
  std::error_code error;
  const bool exists = std::filesystem::exists(file, error);
  if (!exists && !error) {
    open_ = CreateSchema();
  } else if (connection_.IsOpen()) {
    open_ = true;
  } else {
    open_ = connection_.Open(path_, key_, kOpenFlags);
  }
  return open_;
}

void ProfileDatabase::DeleteDatabaseFile(const std::filesystem::path& data_folder,
                                         const std::wstring& catalogue_name) {
  const auto file = DatabaseFile(data_folder, catalogue_name);
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  // A log left beside a new file would be replayed into it.
  std::filesystem::remove(file.string() + "-wal", ignored);
  std::filesystem::remove(file.string() + "-shm", ignored);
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

}  // namespace quorvex
