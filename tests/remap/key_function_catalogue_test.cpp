// The function lists: 162 entries in the order the lists show them, every label present
// in every shipped language.

#include "remap/key_function_catalogue.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "app/utf8.h"
#include "remap/key_function_category.h"
#include "remap_test_util.h"

namespace quorvex::testing {
namespace {

struct Expected {
  int category;
  int value;
  int text;  // language text of the label; 0 for the literal key labels
};

std::vector<Expected> ExpectedEntries() {
  std::vector<Expected> entries;
  const auto key = [&](int code) { entries.push_back({kFunctionKey, code, 0}); };
  for (int code = 0x04; code <= 0x1D; ++code) key(code);  // A..Z
  key(0x27);                                              // 0, then 1..9
  for (int code = 0x1E; code <= 0x26; ++code) key(code);
  for (int code = 0x3A; code <= 0x45; ++code) key(code);  // F1..F12
  for (int code :
       {0x52, 0x50, 0x51, 0x4F, 0x29, 0x46, 0x47, 0x48, 0x35, 0x2A, 0x49, 0x4A, 0x4B, 0x2B,
        0x4C, 0x4D, 0x4E, 0x39, 0x28, 0x2C, 0x53, 0x54, 0x55, 0x56, 0x5F, 0x60, 0x61, 0x57,
        0x5C, 0x5D, 0x5E, 0x59, 0x5A, 0x5B, 0x58, 0x62, 0x63, 0xE1, 0xE0, 0xE3, 0xE2, 0xE5,
        0xE4, 0xE7, 0xE6, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x33, 0x34, 0x36, 0x37, 0x38}) {
    key(code);
  }
  const Expected others[] = {
      {kFunctionMouse, 0x5A, kTextMouseLeft},
      {kFunctionMouse, 0x5B, kTextMouseMiddle},
      {kFunctionMouse, 0x5C, kTextMouseRight},
      {kFunctionMouse, 0x60, kTextMouseWheelUp},
      {kFunctionMouse, 0x61, kTextMouseWheelDown},
      {kFunctionMouse, 0x5E, kTextMouseForward},
      {kFunctionMouse, 0x5F, kTextMouseBack},
      {kFunctionMultimedia, 0x71, 260},
      {kFunctionMultimedia, 0x72, 261},
      {kFunctionMultimedia, 0x73, 262},
      {kFunctionMultimedia, 0x6E, 263},
      {kFunctionMultimedia, 0x64, 264},
      {kFunctionMultimedia, 0x65, 265},
      {kFunctionMultimedia, 0x66, 266},
      {kFunctionMultimedia, 0x67, 267},
      {kFunctionMultimedia, 0x68, 268},
      {kFunctionMultimedia, 0x69, 269},
      {kFunctionMultimedia, 0x6A, 270},
      {kFunctionMultimedia, 0x74, 271},
      {kFunctionMultimedia, 0x75, 272},
      {kFunctionMultimedia, 0x76, 273},
      {kFunctionMultimedia, 0x77, 274},
      {kFunctionMultimedia, 0x78, 275},
      {kFunctionMultimedia, 0x79, 276},
      {kFunctionMultimedia, 0x7A, 277},
      {kFunctionShortcut, 0x9B, 31},
      {kFunctionShortcut, 0x9C, 32},
      {kFunctionShortcut, 0x9D, 36},
      {kFunctionShortcut, 0x9E, 38},
      {kFunctionShortcut, 0x9F, 39},
      {kFunctionShortcut, 0xA0, 35},
      {kFunctionShortcut, 0x96, 251},
      {kFunctionShortcut, 0x97, 252},
      {kFunctionShortcut, 0x98, 253},
      {kFunctionShortcut, 0x99, 254},
      {kFunctionShortcut, 0x9A, 255},
  };
  entries.insert(entries.end(), std::begin(others), std::end(others));
  const std::pair<int, int> keyboard_functions[] = {
      {0, 285},  {1, 286},  {2, 287},  {3, 288},  {4, 289},  {5, 290},  {6, 291},  {7, 308},
      {8, 292},  {9, 293},  {10, 294}, {11, 295}, {13, 305}, {14, 306}, {15, 307}, {16, 296},
      {18, 297}, {26, 298}, {27, 299}, {28, 300}, {29, 301}, {49, 310}, {50, 311}};
  for (const auto& [number, text] : keyboard_functions) {
    entries.push_back({kFunctionKeyboard, number, text});
  }
  return entries;
}

class KeyFunctionCatalogueTest : public ::testing::TestWithParam<int> {};

TEST_P(KeyFunctionCatalogueTest, HoldsEveryFunctionInListOrderWithItsLabel) {
  ScopedLanguage language(GetParam());
  const KeyFunctionCatalogue catalogue = BuildKeyFunctionCatalogue();
  const std::vector<Expected> expected = ExpectedEntries();
  ASSERT_EQ(expected.size(), 162u);
  ASSERT_EQ(catalogue.Entries().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const CatalogueEntry& entry = catalogue.Entries()[i];
    SCOPED_TRACE(::testing::Message() << "entry " << i << ": " << ToUtf8(entry.label));
    EXPECT_EQ(entry.category, expected[i].category);
    EXPECT_EQ(entry.value, expected[i].value);
    EXPECT_FALSE(entry.label.empty());
    EXPECT_TRUE(entry.extra_text.empty());
    if (expected[i].text != 0) {
      EXPECT_EQ(entry.label, GetText(expected[i].text));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, KeyFunctionCatalogueTest,
                         ::testing::Values(1033, 2052, 1036, 1031));

TEST(KeyFunctionCatalogueLabels, KeyLabelsAreTheListsOwn) {
  const KeyFunctionCatalogue catalogue = BuildKeyFunctionCatalogue();
  const auto label = [&](std::size_t index) { return catalogue.Entries()[index].label; };
  EXPECT_EQ(label(0), L"A");
  EXPECT_EQ(label(26), L"0");
  EXPECT_EQ(label(27), L"1");
  EXPECT_EQ(label(36), L"F1");
  EXPECT_EQ(label(47), L"F12");
  EXPECT_EQ(label(48), L"\u2191");
  EXPECT_EQ(label(57), L"Backspace");
  EXPECT_EQ(label(68), L"NumLock");
  EXPECT_EQ(label(82), L"Enter");  // keypad Enter
  EXPECT_EQ(label(91), L"R-Win");
  EXPECT_EQ(label(102), L"/?");
}

TEST(KeyFunctionCatalogueLabels, FunctionListsAreOneCategoryEach) {
  ScopedLanguage language(1033);
  const KeyFunctionCatalogue catalogue = BuildKeyFunctionCatalogue();
  const std::pair<int, std::size_t> sizes[] = {{kFunctionKey, 103},       {kFunctionMouse, 7},
                                               {kFunctionMultimedia, 18}, {kFunctionShortcut, 11},
                                               {kFunctionKeyboard, 23},   {kFunctionMacro, 0}};
  for (const auto& [category, size] : sizes) EXPECT_EQ(catalogue.EntriesOf(category).size(), size);
  const std::vector<CatalogueEntry> mouse = catalogue.EntriesOf(kFunctionMouse);
  EXPECT_EQ(mouse.front().label, L"Left button");
  EXPECT_EQ(mouse.back().value, 0x5F);
}

}  // namespace
}  // namespace quorvex::testing
