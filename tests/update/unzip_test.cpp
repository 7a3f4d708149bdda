// Unpacking packages: the entry-name cleaning and what reaches the disk.
#include "update/unzip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "support/temp_home.h"
#include "update/test_package.h"
#include "update/zip_entry_name.h"

namespace quorvex {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::ZipEntry;

TEST(ZipEntryName, CleaningRules) {
  struct Case {
    const char* stored;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"QRT-NEXO-1.0.4.0.run", "QRT-NEXO-1.0.4.0.run"},
      {"docs/readme.txt", "docs/readme.txt"},
      {"docs\\readme.txt", "docs/readme.txt"},
      {"docs/", "docs/"},
      {"./a//b", "a/b"},
      {"/abs", "abs"},
      {"\\\\server\\share\\x", "server/share/x"},
      {"C:x", "x"},
      {"C:\\a\\..\\b", "b"},  // drive letter, then up to the first "\..\"
      {"C:/a/../b/c", "b/c"},
      {"a/../../x", std::nullopt},  // "/../" cut once leaves "../x"
      {"../x", std::nullopt},
      {"..\\x", std::nullopt},
      {"a/..", std::nullopt},
      {"..", std::nullopt},
      {"", std::nullopt},
      {"/", std::nullopt},
      {"C:", std::nullopt},
      {".", std::nullopt},
      {"a/.../b", "a/.../b"},  // three dots name a file, not the parent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(ZipEntryRelativePath(c.stored), c.path);
  }
  EXPECT_EQ(CleanZipEntryName("C:\\a\\..\\b"), "b");
  EXPECT_EQ(ZipEntryRelativePath(std::string(259, 'a')), std::string(259, 'a'));
  EXPECT_EQ(ZipEntryRelativePath(std::string(260, 'a')), std::nullopt);
}

// Every path under `folder`, relative, folders ending in "/".
std::set<std::string> Contents(const std::filesystem::path& folder) {
  std::set<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::string path = std::filesystem::relative(entry.path(), folder).string();
    if (entry.is_directory()) path += '/';
    paths.insert(path);
  }
  return paths;
}

class UnzipTest : public ::testing::Test {
 protected:
  // `root`/unpack is the unpack folder; anything else appearing in `root` escaped.
  std::filesystem::path Folder() const { return root_.Path() / "unpack"; }
  std::filesystem::path Archive() const { return archive_folder_.Path() / "package.zip"; }

  void SetUp() override { std::filesystem::create_directory(Folder()); }

  TempDir root_;
  TempDir archive_folder_;
};

TEST_F(UnzipTest, WritesEntriesUnderTheirCleanedNames) {
  testing::WriteZip(Archive(), {{"QRT-NEXO-1.0.4.0.run", "#!/bin/sh\n"},
                                {"docs/", ""},
                                {"docs\\readme.txt", "read me"},
                                {"C:\\a\\..\\b", "after the drive"}});
  const UnzipResult result = Unzip(Archive(), Folder());
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(result.unpacked, 4);
  EXPECT_EQ(result.skipped, 0);
  EXPECT_EQ(Contents(Folder()),
            (std::set<std::string>{"QRT-NEXO-1.0.4.0.run", "docs/", "docs/readme.txt", "b"}));
  EXPECT_EQ(ReadFile(Folder() / "docs" / "readme.txt"), "read me");
  EXPECT_EQ(ReadFile(Folder() / "b"), "after the drive");
  struct stat status {};
  ASSERT_EQ(::stat((Folder() / "QRT-NEXO-1.0.4.0.run").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u) << "nothing unpacked is executable";
}

TEST_F(UnzipTest, NothingLeavesTheFolder) {
  testing::WriteZip(Archive(), {{"../x", "1"},
                                {"..\\x", "2"},
                                {"/abs", "3"},
                                {"C:x", "4"},
                                {"C:\\a\\..\\b", "5"},
                                {"a/../../x", "6"},
                                {"link", "/etc/passwd", true},
                                {"inside", "7"}});
  const UnzipResult result = Unzip(Archive(), Folder());
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(result.skipped, 4);  // ../x, ..\x, a/../../x, the link
  EXPECT_EQ(Contents(root_.Path()), (std::set<std::string>{"unpack/", "unpack/abs", "unpack/x",
                                                           "unpack/b", "unpack/inside"}));
  EXPECT_EQ(ReadFile(Folder() / "x"), "4");
}

TEST_F(UnzipTest, DoesNotWriteThroughLinksAlreadyInTheFolder) {
  TempDir elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.Path(), Folder() / "sub");
  std::filesystem::create_symlink(elsewhere.Path() / "target", Folder() / "file");
  testing::WriteZip(Archive(), {{"sub/escaped", "1"}, {"file", "2"}});
  const UnzipResult result = Unzip(Archive(), Folder());
  EXPECT_EQ(result.skipped, 2);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

TEST_F(UnzipTest, DamagedEntryLeavesNoFile) {
  std::string bytes = testing::ZipBytes({{"good", "good data"}, {"bad", std::string(4096, 'x')}});
  // Flip a byte inside the second entry's compressed data: the CRC check fails.
  const std::size_t second = bytes.find("bad", bytes.find("good") + 4);
  ASSERT_NE(second, std::string::npos);
  bytes[second + 3 + 4] ^= 0x55;
  testing::WriteFile(Archive(), bytes);
  const UnzipResult result = Unzip(Archive(), Folder());
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(Contents(Folder()), (std::set<std::string>{"good"}));
}

TEST_F(UnzipTest, NotAnArchive) {
  testing::WriteFile(Archive(), "<html>Not Found</html>");
  EXPECT_FALSE(Unzip(Archive(), Folder()).opened);
  EXPECT_FALSE(Unzip(archive_folder_.Path() / "missing.zip", Folder()).opened);
}

}  // namespace
}  // namespace quorvex
