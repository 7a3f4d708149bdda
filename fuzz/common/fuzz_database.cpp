#include "common/fuzz_database.h"

#include <cstdlib>

#include "common/fuzz_scratch.h"

namespace quorvex::fuzz {

namespace {

constexpr wchar_t kModel[] = L"fuzz";

void Check(bool condition) {
  if (!condition) std::abort();
}

// Copies the whole of `from` over `to`, page by page, in one write transaction of `to`.
void Copy(sqlite3* from, sqlite3* to) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  Check(backup != nullptr);
  Check(sqlite3_backup_step(backup, -1) == SQLITE_DONE);
  Check(sqlite3_backup_finish(backup) == SQLITE_OK);
}

}  // namespace

FuzzDatabase::FuzzDatabase(std::string_view name, const std::function<void(ProfileDatabase&)>& fill)
    : folder_(ScratchFolder(name)) {
  std::filesystem::create_directories(folder_ / "db");
  Check(db_.OpenForDevice(folder_, kModel));
  fill(db_);
  const auto file = ProfileDatabase::DatabaseFile(folder_, kModel);
  Check(sqlite3_open_v2(file.c_str(), &writer_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK);
  // Nothing here needs to survive a crash of the machine.
  Check(sqlite3_exec(writer_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr) == SQLITE_OK);
  Check(sqlite3_open_v2(":memory:", &pristine_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK);
  Copy(writer_, pristine_);
}

FuzzDatabase::~FuzzDatabase() {
  sqlite3_close(writer_);
  sqlite3_close(pristine_);
}

ProfileDatabase& FuzzDatabase::Restore() {
  Copy(pristine_, writer_);
  return db_;
}

}  // namespace quorvex::fuzz
