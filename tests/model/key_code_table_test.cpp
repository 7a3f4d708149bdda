#include "model/key_code_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "model/virtual_keys.h"

namespace quorvex {
namespace {

TEST(KeyCodeTable, ModifierBits) {
  const std::pair<int, int> cases[] = {
      {0xE0, 0x01},
      {0xE1, 0x02},
      {0xE2, 0x04},
      {0xE3, 0x08},
      {0xE4, 0x10},
      {0xE5, 0x20},
      {0xE6, 0x40},
      {0xE7, 0x80},
      // Not modifiers: returned unchanged.
      {0x04, 0x04},
      {0xDF, 0xDF},
      {0xE8, 0xE8},
      {0xFF, 0xFF},
      {0x00, 0x00},
  };
  for (const auto& [code, bit] : cases) EXPECT_EQ(KeyCodeTable::ModifierBit(code), bit) << code;
}

TEST(KeyCodeTable, KeyNames) {
  const std::pair<int, const wchar_t*> cases[] = {
      {0x04, L"A"},
      {0x1D, L"Z"},
      {0x1E, L"1"},
      {0x26, L"9"},
      {0x27, L"0"},
      {0x28, L"Enter"},
      {0x29, L"Esc"},
      {0x2A, L"Backspace"},
      {0x2C, L"Space"},
      {0x31, L"\\"},
      {0x35, L"~"},
      {0x39, L"CapsLock"},
      {0x3A, L"F1"},
      {0x45, L"F12"},
      {0x46, L"Print"},
      {0x47, L"Scroll"},
      {0x4B, L"PgUp"},
      {0x4E, L"PgDn"},
      // The arrows are single characters.
      {0x4F, L"\u2192"},
      {0x50, L"\u2190"},
      {0x51, L"\u2193"},
      {0x52, L"\u2191"},
      {0x53, L"Num Lock"},
      {0x58, L"Num Enter"},
      {0x59, L"Num 1"},
      {0x61, L"Num 9"},
      {0x62, L"Num 0"},
      {0x63, L"Num ."},
      {0x65, L"App"},
      {0x68, L"F13"},
      {0x73, L"F24"},
      {0xE0, L"Ctrl"},
      {0xE4, L"Ctrl"},
      {0xE1, L"Shift"},
      {0xE5, L"Shift"},
      {0xE2, L"Alt"},
      {0xE6, L"Alt"},
      {0xE3, L"Win"},
      {0xE7, L"Win"},
      {0xFF, L"Fn"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(KeyCodeTable::KeyName(code), name) << code;

  // Exactly these codes have no name.
  std::set<int> unnamed = {0x00, 0x01, 0x02, 0x03, 0x32, 0x64, 0x66, 0x67};
  for (int code = 0x74; code <= 0xDF; ++code) unnamed.insert(code);
  for (int code = 0xE8; code <= 0xFE; ++code) unnamed.insert(code);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(KeyCodeTable::KeyName(code).empty(), unnamed.count(code) == 1) << code;
  }
  EXPECT_EQ(KeyCodeTable::KeyName(-1), L"");
  EXPECT_EQ(KeyCodeTable::KeyName(256), L"");
}

TEST(KeyCodeTable, FromVirtualKeyHasEveryRowAndNothingElse) {
  std::map<int, int> rows;
  for (int vk = 'A'; vk <= 'Z'; ++vk) rows[vk] = vk - 0x3D;
  for (int vk = '1'; vk <= '9'; ++vk) rows[vk] = vk - 0x13;
  rows['0'] = 0x27;
  const std::pair<int, int> listed[] = {
      {VK_RETURN, 0x28},   {VK_ESCAPE, 0x29},    {VK_BACK, 0x2A},       {VK_TAB, 0x2B},
      {VK_SPACE, 0x2C},    {VK_OEM_MINUS, 0x2D}, {VK_OEM_PLUS, 0x2E},   {VK_OEM_4, 0x2F},
      {VK_OEM_6, 0x30},    {VK_OEM_5, 0x31},     {VK_OEM_1, 0x33},      {VK_OEM_7, 0x34},
      {VK_OEM_3, 0x35},    {VK_OEM_COMMA, 0x36}, {VK_OEM_PERIOD, 0x37}, {VK_OEM_2, 0x38},
      {VK_CAPITAL, 0x39},  {VK_SNAPSHOT, 0x46},  {VK_SCROLL, 0x47},     {VK_PAUSE, 0x48},
      {VK_INSERT, 0x49},   {VK_HOME, 0x4A},      {VK_PRIOR, 0x4B},      {VK_DELETE, 0x4C},
      {VK_END, 0x4D},      {VK_NEXT, 0x4E},      {VK_RIGHT, 0x4F},      {VK_LEFT, 0x50},
      {VK_DOWN, 0x51},     {VK_UP, 0x52},        {VK_NUMLOCK, 0x53},    {VK_DIVIDE, 0x54},
      {VK_MULTIPLY, 0x55}, {VK_SUBTRACT, 0x56},  {VK_ADD, 0x57},        {VK_SEPARATOR, 0x58},
      {VK_NUMPAD0, 0x62},  {VK_DECIMAL, 0x63},   {VK_OEM_102, 0x64},    {VK_APPS, 0x65},
      {VK_LCONTROL, 0xE0}, {VK_LSHIFT, 0xE1},    {VK_LMENU, 0xE2},      {VK_LWIN, 0xE3},
      {VK_RCONTROL, 0xE4}, {VK_RSHIFT, 0xE5},    {VK_RMENU, 0xE6},      {VK_RWIN, 0xE7},
      {0x88, 0x88},        {0x89, 0x89},         {0x8A, 0x8A},          {0x8B, 0x8B},
      {0xFE, 0xAF},        {666, 0x32},          {301, 0xEC},           {302, 0xEB},
  };
  for (const auto& [vk, code] : listed) rows[vk] = code;
  for (int i = 0; i < 12; ++i) rows[0x70 + i] = 0x3A + i;  // F1..F12
  for (int i = 0; i < 12; ++i) rows[0x7C + i] = 0x68 + i;  // F13..F24
  for (int i = 0; i < 9; ++i) rows[0x61 + i] = 0x59 + i;   // keypad 1..9
  ASSERT_EQ(rows.size(), 125u);

  for (int vk = -2; vk < 1024; ++vk) {
    const auto row = rows.find(vk);
    EXPECT_EQ(KeyCodeTable::FromVirtualKey(vk), row == rows.end() ? 0 : row->second) << vk;
  }
}

TEST(KeyCodeTable, EventCodesThatNeedTheirSidedOrKeypadForm) {
  // The generic modifiers have no key code: the decoders turn them into the left ones.
  EXPECT_EQ(KeyCodeTable::FromVirtualKey(VK_SHIFT), 0);
  EXPECT_EQ(KeyCodeTable::FromVirtualKey(VK_CONTROL), 0);
  EXPECT_EQ(KeyCodeTable::FromVirtualKey(VK_MENU), 0);
  // Keypad Enter arrives as VK_SEPARATOR.
  EXPECT_EQ(KeyCodeTable::KeyName(KeyCodeTable::FromVirtualKey(VK_SEPARATOR)), L"Num Enter");
}

}  // namespace
}  // namespace quorvex
