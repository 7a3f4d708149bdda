// Export and import of profile files against a real database: what comes back, what
// the limit and the transaction guarantee, and that every failure gives one line and
// changes nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <map>
#include <tuple>
#include <utility>

#include "app/utf8.h"
#include "profile/profile_export.h"
#include "profile/profile_file_name.h"
#include "profile/profile_import.h"
#include "profile/profile_manager.h"
#include "profile_test_support.h"

namespace quorvex::testing {
namespace {

class ProfileFileTest : public ProfileTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(manager_.Load(ProfileListView::kMainWindow, keys_).value().size(), 3u);
  }

  std::filesystem::path Export(int id) {
    const auto file = files_.Path() / ("profile" + std::to_string(id) + ".xml");
    const ProfileFileResult result = ExportProfileFile(db_, id, ProfileListView::kMainWindow, file);
    EXPECT_TRUE(result.ok()) << ToUtf8(ProfileFileProblemText(result));
    return file;
  }

  // Key rows without their ids and profile, to compare two profiles' rows.
  std::vector<std::tuple<int, int, int, std::wstring, int, int, int, int, std::wstring>> Rows(
      int id) {
    std::vector<KeyMappingRecord> records;
    db_.ReadProfileMappings(id, records);
    std::vector<std::tuple<int, int, int, std::wstring, int, int, int, int, std::wstring>> rows;
    for (const KeyMappingRecord& r : records) {
      rows.emplace_back(r.fn_layer, r.key_code, r.layout_value, r.layout_text, r.function_type,
                        r.function_value, r.function_value2, r.function_value3, r.function_text);
    }
    return rows;
  }

  // What each key does on each layer: (layer, key code) to (type, value, value 2).
  using Functions = std::map<std::pair<int, int>, std::tuple<int, int, int>>;
  Functions FunctionsOf(int id) {
    std::vector<KeyMappingRecord> records;
    EXPECT_GE(db_.ReadProfileMappings(id, records), 0);
    Functions functions;
    for (const KeyMappingRecord& r : records) {
      const bool unique =
          functions
              .emplace(std::pair{r.fn_layer, r.key_code},
                       std::tuple{r.function_type, r.function_value, r.function_value2})
              .second;
      EXPECT_TRUE(unique) << "two rows for layer " << r.fn_layer << ", key " << r.key_code;
    }
    return functions;
  }

  ProfileManager manager_{db_};
  TempDir files_;
};

TEST_F(ProfileFileTest, ExportThenImportGivesBackTheAssignedRows) {
  // A default profile holds layer-0 rows and empty rows on layers 1 to 3; one key gets
  // a function on layer 2, and the name has a stored prefix that the list shows as
  // its own word.
  ASSERT_EQ(manager_.Rename(1, L"Profile 7").outcome, RenameOutcome::kRenamed);
  KeyMappingRecord assigned;
  ASSERT_TRUE(db_.ReadKeyMapping(1, 2, 0x29, assigned));
  assigned.function_type = 5;
  assigned.function_value = 0x5A;
  assigned.function_text = L"Left <button> & \"more\"";
  ASSERT_TRUE(db_.UpdateKeyMapping(assigned));

  const ImportedProfile imported = ImportProfileFile(db_, Export(1), keys_);
  ASSERT_TRUE(imported.result.ok()) << ToUtf8(ProfileFileProblemText(imported.result));
  EXPECT_EQ(imported.id, 4);
  EXPECT_EQ(imported.name, L"Dialog 7");  // the name as the list showed it, stored as it stands

  auto expected = Rows(1);
  std::erase_if(expected, [](const auto& row) {
    return std::get<5>(row) == 0 && std::get<6>(row) == 0;  // no function value
  });
  ASSERT_EQ(expected.size(), 3u);  // two layer-0 rows and the layer-2 one
  EXPECT_EQ(Rows(4), expected);
  std::wstring value;
  EXPECT_TRUE(db_.ReadConfigValue(4, L"enable_light", value));
  EXPECT_EQ(db_.ReadActiveProfile(), 4);

  // The same file again: a second profile of the same name.
  const ImportedProfile again = ImportProfileFile(db_, files_.Path() / "profile1.xml", keys_);
  ASSERT_TRUE(again.result.ok());
  EXPECT_EQ(again.id, 5);
  EXPECT_EQ(again.name, L"Dialog 7");
  EXPECT_EQ(Rows(5), expected);
}

// An imported profile starts with the rows an added profile gets, and the file's items
// replace them one (layer, key) at a time.
TEST_F(ProfileFileTest, ImportStoresItemsOverTheRowsOfANewProfile) {
  const AddedProfile added = manager_.Add(ProfileListView::kMainWindow, keys_);
  ASSERT_EQ(added.result, ProfileChange::kDone);
  const Functions defaults = FunctionsOf(added.id);
  ASSERT_EQ(defaults.size(), 8u);  // two keys on four layers

  const auto file = files_.Path() / "items.xml";
  WriteFile(
      file,
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<profile><profileinfo name=\"Mixed\"/>"
      "<key_macro>"
      "<item fn_layer=\"0\" key_code=\"4\" macro_type=\"2\" macro_value=\"4\"/>"
      "<item fn_layer=\"0\" key_code=\"5\" macro_type=\"2\" macro_value=\"5\"/>"
      "<item fn_layer=\"1\" key_code=\"4\" macro_type=\"2\" macro_value=\"6\"/>"
      "<item fn_layer=\"0\" key_code=\"4\" macro_type=\"3\" macro_value2=\"8\"/>"  // last wins
      "<item fn_layer=\"0\" key_code=\"5\" macro_type=\"2\" macro_value=\"0\"/>"   // removes
      "<item fn_layer=\"0\" key_code=\"41\" macro_type=\"2\" macro_value=\"0\"/>"  // removes
      "<item fn_layer=\"0\" key_code=\"0\" macro_type=\"2\" macro_value=\"9\"/>"   // skipped
      "</key_macro></profile>");
  const ImportedProfile imported = ImportProfileFile(db_, file, keys_);
  ASSERT_TRUE(imported.result.ok());
  Functions expected = defaults;
  expected[{0, 0x04}] = {3, 0, 8};
  expected[{1, 0x04}] = {2, 6, 0};
  expected.erase({0, 0x29});
  EXPECT_EQ(FunctionsOf(imported.id), expected);

  // key_macro before profileinfo: the name, and the rows of a new profile.
  const ImportedProfile swapped =
      ImportProfileFile(db_, TestDataFolder() / "profile" / "key_macro_first.xml", keys_);
  ASSERT_TRUE(swapped.result.ok());
  EXPECT_EQ(swapped.name, L"Sections swapped");
  EXPECT_EQ(FunctionsOf(swapped.id), defaults);
}

TEST_F(ProfileFileTest, BadFilesGiveOneLineAndChangeNothing) {
  const auto data = TestDataFolder() / "profile";
  const auto fifo = files_.Path() / "pipe.xml";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto huge = files_.Path() / "huge.xml";
  WriteFile(huge, std::string(kMaxProfileFileBytes + 1, ' '));
  struct Case {
    std::filesystem::path file;
    ProfileFileProblem problem;
  };
  const Case cases[] = {
      {files_.Path() / "missing.xml", ProfileFileProblem::kFileMissing},
      {files_.Path() / "missing" / "folder.xml", ProfileFileProblem::kFileMissing},
      {files_.Path(), ProfileFileProblem::kNotAFile},
      {fifo, ProfileFileProblem::kNotAFile},
      {huge, ProfileFileProblem::kTooLarge},
      {data / "empty.xml", ProfileFileProblem::kMalformed},
      {data / "truncated.xml", ProfileFileProblem::kMalformed},
      {data / "no_profile_root.xml", ProfileFileProblem::kNoProfile},
      {data / "entity_expansion.xml", ProfileFileProblem::kDocumentType},
      {data / "external_entity.xml", ProfileFileProblem::kDocumentType},
  };
  const std::string before = Snapshot();
  for (const Case& c : cases) {
    const ImportedProfile imported = ImportProfileFile(db_, c.file, keys_);
    EXPECT_EQ(imported.result.problem, c.problem) << c.file;
    EXPECT_EQ(imported.id, 0) << c.file;
    const std::wstring line = ProfileFileProblemText(imported.result);
    EXPECT_FALSE(line.empty()) << c.file;
    EXPECT_EQ(line.find(L'\n'), std::wstring::npos) << c.file;
  }
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ProfileFileTest, TenProfilesRefuseImportAndChangeNothing) {
  const auto file = Export(1);
  for (int n = 4; n <= kProfileLimit; ++n)
    ASSERT_TRUE(ImportProfileFile(db_, file, keys_).result.ok());
  const std::string before = Snapshot();
  const ImportedProfile refused = ImportProfileFile(db_, file, keys_);
  EXPECT_EQ(refused.result.problem, ProfileFileProblem::kLimitReached);
  EXPECT_EQ(ProfileFileProblemText(refused.result), L"At most ten profiles.");
  EXPECT_EQ(Snapshot(), before);
}

// A database that refuses one key row: the profile, its configuration and the rows
// stored before it are all taken back.
TEST_F(ProfileFileTest, AnImportThatFailsHalfWayAddsNothing) {
  const auto file = files_.Path() / "half.xml";
  WriteFile(file,
            "<?xml version=\"1.0\"?>\r\n<profile><profileinfo name=\"Half\"/><key_macro>"
            "<item key_code=\"4\" macro_value=\"4\"/><item key_code=\"99\" macro_value=\"1\"/>"
            "</key_macro></profile>");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw,
                         "CREATE TRIGGER refuse BEFORE INSERT ON t_key_macro_data "
                         "WHEN NEW.key_code = 99 BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);

  const std::string before = Snapshot();
  const ImportedProfile imported = ImportProfileFile(db_, file, keys_);
  EXPECT_EQ(imported.result.problem, ProfileFileProblem::kDatabaseFailed);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(ProfileIds(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ProfileFileTest, AFailedExportLeavesTheOldFileAndNoTemporaryFile) {
  const auto file = files_.Path() / "backup.xml";
  WriteFile(file, "old backup");
  ::chmod(file.c_str(), 0640);

  // A file size limit makes the write fail whoever runs the test (root included).
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const ProfileFileResult failed = ExportProfileFile(db_, 1, ProfileListView::kMainWindow, file);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous_handler);

  EXPECT_EQ(failed.problem, ProfileFileProblem::kWriteFailed);
  EXPECT_EQ(ProfileFileProblemText(failed).rfind(L"Cannot write the file: ", 0), 0u);
  EXPECT_EQ(ReadFile(file), "old backup");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files_.Path()), {}), 1);

  // Without the limit the same export replaces the file and keeps its permissions.
  ASSERT_TRUE(ExportProfileFile(db_, 1, ProfileListView::kMainWindow, file).ok());
  EXPECT_EQ(ReadFile(file).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u);
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files_.Path()), {}), 1);
}

TEST_F(ProfileFileTest, ExportRefusesPathsItCannotWriteAndProfilesThatAreGone) {
  WriteFile(files_.Path() / "plain", "a file, not a folder");
  std::filesystem::create_directories(files_.Path() / "folder.xml");
  const std::filesystem::path unwritable[] = {
      files_.Path() / "missing" / "backup.xml",  // no such folder
      files_.Path() / "plain" / "backup.xml",    // a file where the folder should be
      files_.Path() / "folder.xml",              // a folder in the file's place
      files_.Path() / "",                        // no file name
  };
  for (const auto& path : unwritable) {
    const ProfileFileResult result = ExportProfileFile(db_, 1, ProfileListView::kMainWindow, path);
    EXPECT_EQ(result.problem, ProfileFileProblem::kWriteFailed) << path;
    EXPECT_FALSE(result.detail.empty()) << path;
  }
  EXPECT_EQ(
      ExportProfileFile(db_, 42, ProfileListView::kMainWindow, files_.Path() / "x.xml").problem,
      ProfileFileProblem::kProfileGone);
  EXPECT_FALSE(std::filesystem::exists(files_.Path() / "x.xml"));
}

TEST(ProfileFileNameTest, ATypedNameWithoutExtensionGetsXml) {
  TempDir folder;
  WriteFile(folder.Path() / "plain", "exists");
  struct Case {
    std::filesystem::path typed, saved, opened;
  };
  const std::filesystem::path f = folder.Path();
  const Case cases[] = {
      {f / "backup", f / "backup.xml", f / "backup.xml"},
      {f / "backup.", f / "backup.xml", f / "backup.xml"},
      {f / "backup.xml", f / "backup.xml", f / "backup.xml"},
      {f / "backup.XML", f / "backup.XML", f / "backup.XML"},
      {f / "my.profile", f / "my.profile", f / "my.profile"},
      {f / ".hidden", f / ".hidden.xml", f / ".hidden.xml"},
      {f / "..", f / "..", f / ".."},  // a folder stays one (and fails to open as a file)
      {f / "plain", f / "plain.xml", f / "plain"},  // an existing file opens as named
      {"backup", "backup.xml", "backup.xml"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithProfileFileExtension(c.typed), c.saved) << c.typed;
    EXPECT_EQ(ProfileFileToOpen(c.typed), c.opened) << c.typed;
  }
}

}  // namespace
}  // namespace quorvex::testing
