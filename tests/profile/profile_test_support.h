#pragma once
// A model database in a private home with language texts of our own, for the profile
// tests, and a look at the file through a second connection.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "db/profile_database.h"
#include "support/scoped_language.h"
#include "support/temp_home.h"

namespace quorvex::testing {

inline constexpr wchar_t kProfileTestModel[] = L"K104";

class ProfileTest : public ::testing::Test {
 protected:
  ProfileTest();
  ~ProfileTest() override;

  std::filesystem::path DataFolder() const { return home_.DataHome(); }
  std::filesystem::path DatabaseFile() const;
  // Every row of the tables a profile has rows in (and the id counters), as text: two
  // equal snapshots mean nothing was added, removed or changed.
  std::string Snapshot() const;
  std::vector<int> ProfileIds();

  TempDir program_;
  TempHome home_;
  ProfileDatabase db_;
  ScopedLanguage language_{1033};
  const std::vector<KeyLabel> keys_ = {{0x04, L"A"}, {0x29, L"Esc"}};
};

}  // namespace quorvex::testing
