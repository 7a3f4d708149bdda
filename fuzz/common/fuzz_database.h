#pragma once
// A model database for the fuzz targets whose workflows read and write one: made once in
// the scratch folder (common/fuzz_scratch.h) by the target's own set-up, then put back
// as it was made before every input, so an input does the same whatever ran before it
// and a crash replays from its input alone.
//
// The target's connection stays open from input to input: closing and opening it again
// would check every page and read the settings store each time. A second connection,
// as another program would, copies a snapshot taken after the set-up over the file
// instead (SQLite's online backup, a write transaction the open connection sees as
// another program's).

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string_view>

#include "db/profile_database.h"

namespace quorvex::fuzz {

class FuzzDatabase {
 public:
  // Opens a new database in the scratch folder `name` and runs `fill` on it (which
  // aborts the run when it fails); the result is what Restore brings back.
  FuzzDatabase(std::string_view name, const std::function<void(ProfileDatabase&)>& fill);
  ~FuzzDatabase();
  FuzzDatabase(const FuzzDatabase&) = delete;
  FuzzDatabase& operator=(const FuzzDatabase&) = delete;

  // The database as `fill` left it, open.
  ProfileDatabase& Restore();
  ProfileDatabase& db() { return db_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  ProfileDatabase db_;
  sqlite3* writer_ = nullptr;    // the second connection to the file
  sqlite3* pristine_ = nullptr;  // in memory: the file as `fill` left it
};

}  // namespace quorvex::fuzz
