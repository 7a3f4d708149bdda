#include "profile/default_config_check.h"

#include <algorithm>
#include <string>

#include "db/profile_database.h"
#include "db/schema.h"

namespace quorvex {

bool HasDefaultConfig(ProfileDatabase& db, int profile_id) {
  return std::all_of(kDefaultConfig.begin(), kDefaultConfig.end(), [&](const ConfigDefault& row) {
    std::wstring value;
    return db.ReadConfigValue(profile_id, row.key, value);
  });
}

}  // namespace quorvex
