#pragma once
// A model database in a private home for the db tests, and a second, raw SQLite
// connection to look at the file the way another program would.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/profile_database.h"
#include "support/temp_home.h"

namespace quorvex::testing {

inline constexpr wchar_t kModelName[] = L"K104";

// Rows of a query run through its own connection, every value as text ("" for NULL).
// An error gives one row holding "error: <message>".
std::vector<std::vector<std::string>> RawQuery(const std::filesystem::path& file,
                                               const std::string& sql);
// The single value of a one-row, one-column query.
std::string RawValue(const std::filesystem::path& file, const std::string& sql);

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
