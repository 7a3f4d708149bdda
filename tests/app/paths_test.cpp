#include "app/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_home.h"

namespace quorvex {
namespace {

// The shipped data is found beside the program (build tree) or in ../share/quorvex (an
// install under a prefix), whichever holds config.xml; the program's own folder wins.
TEST(ShippedDataFolder, BesideTheProgramOrUnderShare) {
  struct Case {
    const char* name;
    std::vector<std::string> config_files;  // relative to the prefix
    std::string expected;                   // relative to the prefix
  };
  const std::vector<Case> cases = {
      {"build tree", {"bin/config.xml"}, "bin"},
      {"installed under a prefix", {"share/quorvex/config.xml"}, "share/quorvex"},
      {"both: the program's folder first", {"bin/config.xml", "share/quorvex/config.xml"}, "bin"},
      {"neither: the program's folder", {}, "bin"},
      {"a folder named config.xml is no data", {"share/quorvex/config.xml/"}, "bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir prefix;
    std::filesystem::create_directories(prefix.Path() / "bin");
    for (const std::string& file : c.config_files) {
      const std::filesystem::path path = prefix.Path() / file;
      if (file.back() == '/') {
        std::filesystem::create_directories(path);
      } else {
        std::filesystem::create_directories(path.parent_path());
        testing::WriteFile(path, "<config/>");
      }
    }
    SetExecutableFolder(prefix.Path() / "bin");
    EXPECT_EQ(ShippedDataFolder(), prefix.Path() / c.expected);
    EXPECT_EQ(ExecutableFolder(), prefix.Path() / "bin");
    EXPECT_EQ(SkinFolder().parent_path(), prefix.Path() / c.expected / "skins");
    SetExecutableFolder({});
  }
}

TEST(ShippedDataFolder, BuildTreeKeepsTheDataBesideTheProgram) {
  EXPECT_EQ(ShippedDataFolder(), ExecutableFolder());
  EXPECT_TRUE(std::filesystem::is_regular_file(ShippedDataFolder() / "config.xml"));
}

}  // namespace
}  // namespace quorvex
