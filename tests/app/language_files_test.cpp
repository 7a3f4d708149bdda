// Checks the shipped language files (the copies next to the test binary) against the
// text numbers the program looks up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app_config.h"
#include "app/paths.h"
#include "app/private_profile.h"
#include "app/text_ids.h"
#include "app/utf8.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

// The list must not name a text twice; a copy-and-paste slip would hide a missing one.
TEST(TextIds, EachTextIsListedOnce) {
  std::set<std::pair<std::wstring_view, int>> texts;
  std::set<std::string_view> names;
  for (const TextId& id : kTextIds) {
    EXPECT_TRUE(texts.insert({id.section, id.number}).second) << id.name << " repeats a number";
    EXPECT_TRUE(names.insert(id.name).second) << id.name << " is listed twice";
  }
}

// Languages the settings panel offers; each must ship a file.
constexpr int kOfferedLanguages[] = {1033, 2052, 1036, 1031};

struct Entry {
  std::string key;
  std::string value;  // everything after the first '=', as written
  int line = 0;
};

struct LanguageFile {
  int language = 0;
  std::string text;
  // Upper-cased section name -> entries in file order.
  std::map<std::string, std::vector<Entry>> sections;
  std::vector<std::string> problems;  // lines that are neither section, entry nor blank
};

std::string Trim(std::string text) {
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  return text.substr(start);
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

LanguageFile ParseLanguageFile(int language, std::string text) {
  LanguageFile file{language, std::move(text), {}, {}};
  std::string_view rest = file.text;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  std::string section;
  int line_number = 0;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string line(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    if (trimmed.empty()) continue;
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      section = Upper(trimmed.substr(1, trimmed.size() - 2));
      file.sections[section];
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || section.empty()) {
      file.problems.push_back("line " + std::to_string(line_number) + ": " + line);
      continue;
    }
    file.sections[section].push_back(
        {Trim(line.substr(0, equals)), line.substr(equals + 1), line_number});
  }
  return file;
}

std::filesystem::path LanguageFolder() {
  return ShippedDataFolder() / "language";
}

// Every .lan file that ships, parsed.
std::vector<LanguageFile> ShippedLanguageFiles() {
  std::vector<LanguageFile> files;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(LanguageFolder(), error)) {
    if (item.path().extension() != ".lan") continue;
    const std::string stem = item.path().stem().string();
    if (stem.empty() || !std::all_of(stem.begin(), stem.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; })) {
      ADD_FAILURE() << item.path() << " is not named after a language id";
      continue;
    }
    const int language = std::stoi(stem);
    files.push_back(ParseLanguageFile(language, testing::ReadFile(item.path())));
  }
  std::sort(files.begin(), files.end(),
            [](const LanguageFile& a, const LanguageFile& b) { return a.language < b.language; });
  return files;
}

class ShippedLanguageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = ShippedLanguageFiles();
    ASSERT_FALSE(files_.empty()) << "no language files in " << LanguageFolder();
  }
  std::vector<LanguageFile> files_;
};

TEST_F(ShippedLanguageFilesTest, EveryOfferedAndConfiguredLanguageShipsAFile) {
  std::set<int> expected(std::begin(kOfferedLanguages), std::end(kOfferedLanguages));
  const AppConfig config = LoadAppConfig(ShippedDataFolder() / "config.xml");
  expected.insert(config.languages.begin(), config.languages.end());
  std::set<int> shipped;
  for (const LanguageFile& file : files_) shipped.insert(file.language);
  for (int language : expected) {
    EXPECT_TRUE(shipped.contains(language)) << language << ".lan is missing";
  }
}

TEST_F(ShippedLanguageFilesTest, EveryNamedTextIsPresentInEveryLanguage) {
  for (const LanguageFile& file : files_) {
    for (const TextId& id : kTextIds) {
      const std::wstring text =
          LookUpProfileString(file.text, id.section, std::to_wstring(id.number));
      EXPECT_FALSE(text.empty()) << file.language << ".lan: [" << ToUtf8(id.section) << "] "
                                 << id.number << " (" << id.name << ") is missing or empty";
    }
  }
}

TEST_F(ShippedLanguageFilesTest, EveryLanguageHoldsTheSameKeys) {
  using KeySets = std::map<std::string, std::set<std::string>>;
  std::map<int, KeySets> keys;
  KeySets all;
  for (const LanguageFile& file : files_) {
    EXPECT_TRUE(file.problems.empty())
        << file.language << ".lan has lines that are no entry: " << file.problems.front();
    for (const auto& [section, entries] : file.sections) {
      all[section];
      for (const Entry& entry : entries) {
        // The look-up takes the first of two equal keys, so a second one is a slip.
        EXPECT_TRUE(keys[file.language][section].insert(entry.key).second)
            << file.language << ".lan line " << entry.line << ": [" << section << "] " << entry.key
            << " appears twice";
        all[section].insert(entry.key);
      }
    }
  }
  for (const LanguageFile& file : files_) {
    for (const auto& [section, union_keys] : all) {
      for (const std::string& key : union_keys) {
        EXPECT_TRUE(keys[file.language][section].contains(key))
            << file.language << ".lan lacks [" << section << "] " << key
            << " which another language has";
      }
    }
  }
}

TEST_F(ShippedLanguageFilesTest, TextsAreReadExactlyAsWritten) {
  // A printf conversion inside a text would be expanded by the callers' own patterns
  // ("%s: %s", "%s %d", ...) and read past their arguments.
  const std::regex conversion(
      R"(%[-+ #0]*(\*|[0-9]+)?(\.(\*|[0-9]+))?(hh|h|ll|l|L|z|j|t)?[diouxXfFeEgGaAcspn%])");
  // Texts meant to be format patterns, as "section/number"; there are none today.
  const std::set<std::string> format_texts;
  for (const LanguageFile& file : files_) {
    for (const auto& [section, entries] : file.sections) {
      for (const Entry& entry : entries) {
        const std::string where = std::to_string(file.language) + ".lan line " +
                                  std::to_string(entry.line) + " [" + section + "] " + entry.key;
        const std::wstring decoded = FromUtf8(entry.value);
        EXPECT_EQ(ToUtf8(decoded), entry.value) << where << ": not valid UTF-8";
        EXPECT_LE(Utf16Length(decoded), kProfileValueLimit) << where << ": text too long";
        // Blanks at either end or wrapping quotes would be lost by the look-up.
        EXPECT_EQ(LookUpProfileString(file.text, FromUtf8(section), FromUtf8(entry.key)), decoded)
            << where << ": the look-up does not return the text as written";
        if (!format_texts.contains(section + "/" + entry.key)) {
          EXPECT_FALSE(std::regex_search(entry.value, conversion))
              << where << ": holds a format conversion: " << entry.value;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quorvex
