#include "app/app_config.h"

#include <gtest/gtest.h>

#include "app/app_identity.h"
#include "app/language_text.h"
#include "app/paths.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

TEST(AppConfig, ReadsLanguagesAndName) {
  const AppConfig config = ParseAppConfig(R"(<config>
      <device.info/>
      <language.info default_lan="1033"><lan value="1033"/><lan value="2052"/></language.info>
      <software name="Quorvex Dev" version="1.0.0"/>
    </config>)");
  EXPECT_EQ(config.languages, (std::set<int>{1033, 2052}));
  EXPECT_EQ(config.default_language, 1033);
  EXPECT_EQ(config.name, L"Quorvex Dev");
}

TEST(AppConfig, ForwardSearchOrder) {
  struct Case {
    const char* name;
    const char* xml;
    std::optional<std::wstring> app_name;
    std::size_t languages;
  };
  const Case cases[] = {
      {"software before language.info is passed by the search",
       R"(<config><software name="Early"/><language.info><lan value="1033"/></language.info></config>)",
       std::nullopt, 1},
      {"software without language.info is found",
       R"(<config><device.info/><software name="Only"/></config>)", L"Only", 0},
      {"no config root", R"(<settings><software name="X"/></settings>)", std::nullopt, 0},
      {"malformed document", R"(<config><software name="X">)", std::nullopt, 0},
      {"non-ASCII name", "<config><software name=\"\xE9\x94\xAE\xE7\x9B\x98\"/></config>",
       L"\u952E\u76D8", 0},
      {"lan without value reads 0", R"(<config><language.info><lan/></language.info></config>)",
       std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AppConfig config = ParseAppConfig(c.xml);
    EXPECT_EQ(config.name, c.app_name);
    EXPECT_EQ(config.languages.size(), c.languages);
  }
}

TEST(AppConfig, ReadAppConfigSetsNameAndLanguages) {
  testing::TempDir folder;
  SetExecutableFolder(folder.Path());
  SetSupportedLanguages({9999});
  testing::WriteFile(folder.Path() / "config.xml",
                     R"(<config><language.info><lan value="1031"/></language.info>
                        <software name="Renamed"/></config>)");
  ReadAppConfig();
  EXPECT_EQ(ApplicationName(), L"Renamed");
  EXPECT_EQ(SupportedLanguages(), std::set<int>{1031});

  // A missing file clears the languages and keeps the name.
  std::filesystem::remove(folder.Path() / "config.xml");
  ReadAppConfig();
  EXPECT_TRUE(SupportedLanguages().empty());
  EXPECT_EQ(ApplicationName(), L"Renamed");
  SetApplicationName(kDefaultApplicationName);
  SetExecutableFolder({});
}

TEST(AppConfig, ShippedConfigNamesTheApplication) {
  const AppConfig config = LoadAppConfig(ShippedDataFolder() / "config.xml");
  EXPECT_EQ(config.name, L"Quorvex");
  EXPECT_EQ(config.languages, (std::set<int>{1033, 2052, 1036, 1031}));
}

}  // namespace
}  // namespace quorvex
