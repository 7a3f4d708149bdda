// The layout files that ship with the program: each one loads, names every key, gives
// every key its own slot, LED and grid cell, and fits the main window.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/key_code_table.h"
#include "model/keyboard_layout.h"

namespace quorvex {
namespace {

struct ShippedLayout {
  std::uint16_t product_id;
  const char* model;
  std::size_t key_count;
  bool numeric_keypad;
};

// The key codes of an ANSI board with Fn in place of the right GUI key: letters to
// keypad point except the non-US hash key, Application, seven modifiers and Fn.
std::set<int> AnsiCodes(bool numeric_keypad) {
  std::set<int> codes;
  for (int code = 0x04; code <= 0x63; ++code) {
    const bool keypad = code >= 0x53;
    if (code != 0x32 && (numeric_keypad || !keypad)) codes.insert(code);
  }
  codes.insert(0x65);
  for (int code = 0xE0; code < 0xE7; ++code) codes.insert(code);
  codes.insert(kFnKeyCode);
  return codes;
}

// The main window is 1400 x 788; the content area starts right of the left column at
// x 285 and the panels of the keyboard pages take the bottom 350 pixels.
constexpr int kContentLeft = 285;
constexpr int kWindowWidth = 1400;
constexpr int kPanelStripTop = 788 - 350;
constexpr int kHeaderBottom = 70;

bool Overlap(const KeyItem& a, const KeyItem& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

class ShippedLayoutTest : public ::testing::TestWithParam<ShippedLayout> {};

TEST_P(ShippedLayoutTest, IsSane) {
  const ShippedLayout& shipped = GetParam();
  const KeyboardLayout layout = LoadKeyboardLayout(KeyboardLayoutPath(0x1209, shipped.product_id));
  ASSERT_TRUE(layout.usable);
  ASSERT_EQ(layout.keys.size(), shipped.key_count);

  const KeyboardBackground& bg = layout.background;
  EXPECT_GE(bg.left, kContentLeft);
  EXPECT_LE(bg.left + bg.width, kWindowWidth);
  EXPECT_GT(bg.top, kHeaderBottom);
  EXPECT_LE(bg.top + bg.height, kPanelStripTop);

  std::set<int> codes, indices, leds, cells;
  for (const KeyItem& key : layout.keys) {
    SCOPED_TRACE(testing::Message() << "code " << key.code);
    EXPECT_TRUE(codes.insert(key.code).second) << "duplicate code";
    EXPECT_TRUE(indices.insert(key.index).second) << "duplicate index";
    EXPECT_TRUE(leds.insert(key.light_index).second) << "duplicate LED";
    EXPECT_GE(key.index, 0);
    EXPECT_LT(key.index, 128);
    EXPECT_GE(key.light_index, 0);
    EXPECT_LT(key.light_index, 128);
    EXPECT_TRUE(key.code == kFnKeyCode || !KeyCodeTable::KeyName(key.code).empty());
    EXPECT_FALSE(key.name.empty());
    // Inside the picture, and in its own cell of the part of the grid that is walked.
    EXPECT_GE(key.left, 0);
    EXPECT_GE(key.top, 0);
    EXPECT_LT(key.right, bg.width);
    EXPECT_LT(key.bottom, bg.height);
    const int row = static_cast<int>(key.y);
    const int column = static_cast<int>(key.x);
    EXPECT_LT(row, layout.gridRows);
    EXPECT_LT(column, layout.gridCols);
    EXPECT_TRUE(cells.insert(row * kKeyGridCols + column).second) << "shares a grid cell";
  }
  for (std::size_t i = 0; i < layout.keys.size(); ++i) {
    for (std::size_t j = i + 1; j < layout.keys.size(); ++j) {
      EXPECT_FALSE(Overlap(layout.keys[i], layout.keys[j]))
          << "codes " << layout.keys[i].code << " and " << layout.keys[j].code;
    }
  }
  EXPECT_EQ(codes, AnsiCodes(shipped.numeric_keypad));
}

INSTANTIATE_TEST_SUITE_P(Models, ShippedLayoutTest,
                         ::testing::Values(ShippedLayout{0x0001, "K104", 104, true},
                                           ShippedLayout{0x0005, "K87", 87, false}),
                         [](const auto& info) { return std::string(info.param.model); });

}  // namespace
}  // namespace quorvex
