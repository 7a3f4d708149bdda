#include "model/keyboard_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/paths.h"
#include "support/temp_home.h"

namespace quorvex {
namespace {

using testing::TempDir;
using testing::TestDataFolder;

std::filesystem::path Fixture(const char* name) {
  return TestDataFolder() / "model" / name;
}

// Records the picture calls as text, so a test can compare the whole sequence.
class RecordingPicture : public KeyboardPicture {
 public:
  std::vector<std::wstring> calls;

  void ClearItem() override { calls.push_back(L"ClearItem"); }
  void SetRect(int left, int top, int right, int bottom) override {
    calls.push_back(Format(L"SetRect(%d,%d,%d,%d)", left, top, right, bottom));
  }
  void SetKeyboardImage(const std::wstring& image) override {
    calls.push_back(L"SetKeyboardImage(" + image + L")");
  }
  void SetWidthAndHeight(int width, int height) override {
    calls.push_back(Format(L"SetWidthAndHeight(%d,%d)", width, height));
  }
  void SetKeyboardColor(std::uint32_t colour) override {
    calls.push_back(Format(L"SetKeyboardColor(%06X)", colour));
  }
  void AddKeyItem(const std::wstring& name, const std::wstring& label, int code, int left, int top,
                  int right, int bottom, const std::wstring& text, std::uint32_t colour) override {
    calls.push_back(L"AddKeyItem(" + name + L"|" + label + L"|" + text + L"|" +
                    Format(L"%d,%d,%d,%d,%d,%06X)", code, left, top, right, bottom, colour));
  }
  void SetLightModeColor(int mode, std::uint32_t colour) override {
    calls.push_back(Format(L"SetLightModeColor(%d,%06X)", mode, colour));
  }
  void ResetAllItemCheck(int) override { calls.push_back(L"ResetAllItemCheck"); }
  void ResetTipKey() override { calls.push_back(L"ResetTipKey"); }
  void SetKeyItemInfo(int code, const std::wstring& text, int category,
                      const std::wstring&) override {
    calls.push_back(Format(L"SetKeyItemInfo(%d,%d,", code, category) + text + L")");
  }

 private:
  template <typename... Args>
  static std::wstring Format(const wchar_t* format, Args... args) {
    wchar_t buffer[128];
    std::swprintf(buffer, 128, format, args...);
    return buffer;
  }
};

std::vector<std::wstring> PictureCalls(const KeyboardLayout& layout) {
  RecordingPicture picture;
  ApplyKeyboardLayout(layout, picture);
  return picture.calls;
}

void ExpectEmpty(const KeyboardLayout& layout) {
  EXPECT_FALSE(layout.usable);
  EXPECT_TRUE(layout.keys.empty());
  EXPECT_TRUE(layout.keyIndexByCode.empty());
  EXPECT_TRUE(layout.colorIndexByCode.empty());
  EXPECT_TRUE(layout.keyCodeByIndex.empty());
  EXPECT_TRUE(layout.keyCodeByLightIndex.empty());
  EXPECT_EQ(layout.gridRows, 0);
  EXPECT_EQ(layout.gridCols, 0);
  for (const auto& row : layout.keyGrid) {
    for (int cell : row) EXPECT_EQ(cell, 0);
  }
}

TEST(KeyboardLayout, UnusableFilesLeaveEverythingEmpty) {
  const char* const files[] = {
      "missing.json",
      "empty_file.json",
      "truncated.json",
      "no_layouts.json",
      "no_keys.json",
      "root_array.json",
      "layouts_array.json",
      "keys_object.json",
      "key_number.json",        // a key that is not an object
      "string_for_width.json",  // a string where a number belongs
      "null_unit.json",
      "number_for_image.json",
      "string_for_x.json",
      "bool_for_code.json",
      "number_for_name.json",
      "array_for_index.json",        // the first key was fine; the file still is not
      "int_out_of_range.json",       // 3000000000 does not fit an int
      "picture_edge_overflow.json",  // bg_left + bg_w does not fit
      "key_position_overflow.json",  // x * unit_width does not fit
      "infinite_width.json",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const KeyboardLayout layout = LoadKeyboardLayout(Fixture(file));
    ExpectEmpty(layout);
    // The picture is cleared and gets no background.
    EXPECT_EQ(PictureCalls(layout), std::vector<std::wstring>{L"ClearItem"});
  }
}

TEST(KeyboardLayout, FolderAndDeepNestingAreUnusable) {
  const TempDir folder;
  ExpectEmpty(LoadKeyboardLayout(folder.Path()));
  // Nesting beyond the reader's limit ends the parse instead of the process.
  ExpectEmpty(ParseKeyboardLayout(std::string(5000, '[')));
  ExpectEmpty(ParseKeyboardLayout(R"({"layouts": {"keys": [)" + std::string(5000, '[')));
}

TEST(KeyboardLayout, MembersDefaultWhenAbsent) {
  const KeyboardLayout layout = LoadKeyboardLayout(Fixture("defaults.json"));
  ASSERT_TRUE(layout.usable);
  EXPECT_EQ(layout.gridRows, 6);
  EXPECT_EQ(layout.gridCols, 18);
  EXPECT_EQ(layout.background.unit_width, 43.0);
  EXPECT_EQ(layout.background.unit_height, 43.0);
  // A key without geometry is a zero-sized key at the base offset: right and bottom lie
  // the key gap left of and above its corner. Index and LED default to 0.
  const std::vector<std::wstring> expected = {
      L"ClearItem",
      L"SetRect(370,100,1220,430)",
      L"SetKeyboardImage(keyboard/kb_bkg.png)",
      L"SetWidthAndHeight(850,330)",
      L"SetKeyboardColor(FBFFFF)",
      L"AddKeyItem(A|A||4,12,10,8,6,604E3A)",
      L"SetLightModeColor(0,604E3A)",
  };
  EXPECT_EQ(PictureCalls(layout), expected);
  EXPECT_EQ(layout.keyIndexByCode.at(4), 0);
  EXPECT_EQ(layout.keyCodeByIndex.at(0), 4);
  EXPECT_EQ(layout.keyCodeByLightIndex.at(0), 4);
  EXPECT_EQ(layout.keyGrid[0][0], 4);
}

TEST(KeyboardLayout, EmptyKeysGiveBackgroundAndGridExtentOnly) {
  const KeyboardLayout layout = LoadKeyboardLayout(Fixture("empty_keys.json"));
  ASSERT_TRUE(layout.usable);
  EXPECT_EQ(layout.gridRows, 5);
  EXPECT_EQ(layout.gridCols, 20);
  EXPECT_TRUE(layout.keyIndexByCode.empty());
  EXPECT_TRUE(layout.keyCodeByLightIndex.empty());
  const std::vector<std::wstring> calls = PictureCalls(layout);
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[1], L"SetRect(370,100,1220,430)");
  EXPECT_EQ(calls[5], L"SetLightModeColor(0,604E3A)");
}

TEST(KeyboardLayout, BackgroundMembersAndScaledRectangles) {
  const KeyboardLayout layout = LoadKeyboardLayout(Fixture("geometry.json"));
  ASSERT_TRUE(layout.usable);
  // The walked extent never exceeds the fixed 8 x 32 grid.
  EXPECT_EQ(layout.gridRows, 8);
  EXPECT_EQ(layout.gridCols, 32);
  // Space at x 3.75, y 5.5, 6.25 x 1: 20 + trunc(166.875), 5 + 220, + trunc(278.125) - 4,
  // + 40 - 4.
  const std::vector<std::wstring> expected = {
      L"ClearItem",
      L"SetRect(300,90,1300,410)",
      L"SetKeyboardImage(keyboard/kb_full.png)",
      L"SetWidthAndHeight(1000,320)",
      L"SetKeyboardColor(FBFFFF)",
      L"AddKeyItem(Space|Space||44,186,225,460,261,604E3A)",
      L"SetLightModeColor(0,604E3A)",
  };
  EXPECT_EQ(PictureCalls(layout), expected);
}

TEST(KeyboardLayout, TablesAndGrid) {
  const KeyboardLayout layout = LoadKeyboardLayout(Fixture("tables.json"));
  ASSERT_TRUE(layout.usable);

  // The worked example: x 1.5, y 2, 1.25 x 1 with the default units and base.
  const KeyItem& a = layout.keys.at(0);
  EXPECT_EQ(a.name, L"A");
  EXPECT_EQ((std::vector<int>{a.left, a.top, a.right, a.bottom}),
            (std::vector<int>{76, 96, 125, 135}));

  // Keys without "code" or "name" are skipped; both keys with code 6 are drawn.
  std::vector<std::wstring> names;
  for (const KeyItem& key : layout.keys) names.push_back(key.name);
  const std::vector<std::wstring> expected_names = {L"A",
                                                    L"B",
                                                    L"C first",
                                                    L"C second",
                                                    L"cell first",
                                                    L"cell second",
                                                    L"last cell",
                                                    L"half left",
                                                    L"right of grid",
                                                    L"below grid",
                                                    L"left of grid",
                                                    L"above grid",
                                                    L"negative index"};
  EXPECT_EQ(names, expected_names);
  EXPECT_EQ(PictureCalls(layout).size(), 6u + expected_names.size());

  struct MapCase {
    const char* what;
    const std::map<int, int>& map;
    int key;
    int value;
  };
  const MapCase map_cases[] = {
      {"fractional index truncates", layout.keyIndexByCode, 4, 12},
      {"colour index equals key index", layout.colorIndexByCode, 4, 12},
      {"later duplicate code wins", layout.keyIndexByCode, 6, 31},
      {"later duplicate code wins (colour)", layout.colorIndexByCode, 6, 31},
      {"earlier index of the duplicate stays", layout.keyCodeByIndex, 30, 6},
      {"later index of the duplicate", layout.keyCodeByIndex, 31, 6},
      {"negative index truncates toward zero", layout.keyIndexByCode, 22, -1},
      {"LED of A", layout.keyCodeByLightIndex, 3, 4},
      {"later key with the same LED wins", layout.keyCodeByLightIndex, 4, 22},
      {"out-of-grid keys stay in the maps", layout.keyIndexByCode, 20, 66},
  };
  for (const MapCase& c : map_cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.map.count(c.key));
    EXPECT_EQ(c.map.at(c.key), c.value);
  }
  EXPECT_EQ(layout.keyIndexByCode.count(13), 0u);
  EXPECT_EQ(layout.keyCodeByIndex.count(50), 0u);
  EXPECT_EQ(layout.keyIndexByCode.size(), 12u);  // 13 keys, code 6 twice

  // The whole grid: only these cells hold a key; keys whose truncated position lies
  // outside 8 x 32 have none.
  struct Cell {
    int row, column, code;
  };
  const Cell cells[] = {
      {2, 1, 4},   // A
      {5, 17, 5},  // x 17.75, y 5.25
      {0, 3, 6},   {0, 4, 6},
      {1, 5, 15},   // the later key in the same cell replaces the earlier one
      {7, 31, 16},  // x 31.9, y 7.9: the last cell
      {3, 0, 17},   // x -0.5 truncates toward zero, into column 0
      {4, 9, 22},
  };
  std::array<std::array<int, kKeyGridCols>, kKeyGridRows> expected_grid{};
  for (const Cell& cell : cells) expected_grid[cell.row][cell.column] = cell.code;
  EXPECT_EQ(layout.keyGrid, expected_grid);
}

TEST(KeyboardLayout, PathUsesLowerCaseHexIds) {
  EXPECT_EQ(KeyboardLayoutPath(0x1209, 0x000A), ShippedDataFolder() / "layouts" / "1209_000a.json");
  EXPECT_EQ(KeyboardLayoutPath(0xABCD, 0x0001).filename(), "abcd_0001.json");
}

}  // namespace
}  // namespace quorvex
