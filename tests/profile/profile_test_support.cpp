#include "profile_test_support.h"

#include <sqlite3.h>

#include <string>

#include "app/paths.h"

namespace quorvex::testing {

using namespace std::string_literals;

namespace {

// The words of the two lists differ, so that a test can tell which one named a profile.
constexpr char kLanguageFile[] =
    "[KB.DIALOG]\n"
    "65=Main\n"
    "68=Dialog\n"
    "69=At most ten profiles.\n"
    "3405=Cannot write the file\n"
    "3406=No such profile\n"
    "3407=No such file\n"
    "3408=Not a file\n"
    "3409=Cannot read the file\n"
    "3410=Too large\n"
    "3411=Not XML\n"
    "3412=No profile\n"
    "3413=Document type\n"
    "3414=Too deep\n"
    "3415=Value too long\n"
    "3416=Database refused\n"
    "3417=Control characters\n"
    "3418=Too long\n";

constexpr const char* kSnapshotQueries[] = {
    "SELECT * FROM t_profile_data ORDER BY 1",     "SELECT * FROM t_config_data ORDER BY 1",
    "SELECT * FROM t_key_macro_data ORDER BY 1",   "SELECT * FROM t_musiclayer_data ORDER BY 1",
    "SELECT * FROM t_customlight_data ORDER BY 1", "SELECT * FROM sqlite_sequence ORDER BY 1",
};

}  // namespace

ProfileTest::ProfileTest() {
  WriteFile(program_.Path() / "language" / "1033.lan", kLanguageFile);
  SetExecutableFolder(program_.Path());
  std::filesystem::create_directories(DataFolder() / "db");
  EXPECT_TRUE(db_.OpenForDevice(DataFolder(), kProfileTestModel));
}

ProfileTest::~ProfileTest() {
  SetExecutableFolder({});
}

std::filesystem::path ProfileTest::DatabaseFile() const {
  return ProfileDatabase::DatabaseFile(DataFolder(), kProfileTestModel);
}

std::string ProfileTest::Snapshot() const {
  sqlite3* handle = nullptr;
  std::string text;
  if (sqlite3_open_v2(DatabaseFile().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    for (const char* query : kSnapshotQueries) {
      text += query;
      text += '\n';
      sqlite3_exec(
          handle, query,
          [](void* context, int count, char** values, char**) {
            auto* out = static_cast<std::string*>(context);
            for (int i = 0; i < count; ++i) *out += (values[i] ? values[i] : "NULL") + "|"s;
            *out += '\n';
            return 0;
          },
          &text, nullptr);
    }
  } else {
    text = "cannot open";
  }
  sqlite3_close(handle);
  return text;
}

std::vector<int> ProfileTest::ProfileIds() {
  std::vector<ProfileRecord> profiles;
  db_.ReadAllProfiles(profiles);
  std::vector<int> ids;
  for (const ProfileRecord& profile : profiles) ids.push_back(profile.id);
  return ids;
}

}  // namespace quorvex::testing
