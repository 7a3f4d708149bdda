#pragma once
// A model database for the fuzz targets whose workflows read and write one: made once in
// the scratch folder (common/fuzz_scratch.h) by the target's own set-up, then put back
// as it was made before every input, so an input does the same whatever ran before it
// and a crash replays from its input alone.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "db/profile_database.h"

namespace quorvex::fuzz {

class FuzzDatabase {
 public:
  // Opens a new database in the scratch folder `name` and runs `fill` on it (which
  // aborts the run when it fails); the result is what Restore brings back.
  FuzzDatabase(std::string_view name, const std::function<void(ProfileDatabase&)>& fill);

  // The database as `fill` left it, open.
  ProfileDatabase& Restore();
  ProfileDatabase& db() { return db_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::string pristine_;
  ProfileDatabase db_;
};

}  // namespace quorvex::fuzz
