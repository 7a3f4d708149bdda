#pragma once
// A model database in a private home for the db tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/profile_database.h"
#include "support/raw_sqlite.h"
#include "support/temp_home.h"

namespace quorvex::testing {

inline constexpr wchar_t kModelName[] = L"K104";

// Keys of a small keyboard picture: codes 4.. with names "A", "B", ...
std::vector<KeyLabel> SampleKeys(int count);

class DatabaseTest : public ::testing::Test {
 protected:
  DatabaseTest();
  void SetUp() override { ASSERT_TRUE(db_.OpenForDevice(folder_, kModelName)); }

  std::filesystem::path File() const { return ProfileDatabase::DatabaseFile(folder_, kModelName); }

  TempHome home_;
  std::filesystem::path folder_;  // the data folder, with its db/ sub-folder
  ProfileDatabase db_;
};

}  // namespace quorvex::testing
