#include "model/key_code_table.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "model/virtual_keys.h"

namespace quorvex {

namespace {

struct NameRow {
  int code;
  std::wstring_view name;
};

// Rows that do not follow from a rule. 0x62 and 0x63 (keypad 0 and point) and 0xE7
// (right GUI) get labels in the style of their neighbours so that every key of a full
// keyboard can be named; 0x32 (non-US #), 0x64 (non-US \), 0x66, 0x67 and 0x74..0xDF
// stay without one.
constexpr NameRow kNamedKeys[] = {
    {0x28, L"Enter"},    {0x29, L"Esc"},    {0x2A, L"Backspace"}, {0x2B, L"Tab"},
    {0x2C, L"Space"},    {0x2D, L"-"},      {0x2E, L"="},         {0x2F, L"["},
    {0x30, L"]"},        {0x31, L"\\"},     {0x33, L";"},         {0x34, L"'"},
    {0x35, L"~"},        {0x36, L","},      {0x37, L"."},         {0x38, L"/"},
    {0x39, L"CapsLock"}, {0x46, L"Print"},  {0x47, L"Scroll"},    {0x48, L"Pause"},
    {0x49, L"Insert"},   {0x4A, L"Home"},   {0x4B, L"PgUp"},      {0x4C, L"Delete"},
    {0x4D, L"End"},      {0x4E, L"PgDn"},   {0x4F, L"\u2192"},    {0x50, L"\u2190"},
    {0x51, L"\u2193"},   {0x52, L"\u2191"}, {0x53, L"Num Lock"},  {0x54, L"Num /"},
    {0x55, L"Num *"},    {0x56, L"Num -"},  {0x57, L"Num +"},     {0x58, L"Num Enter"},
    {0x59, L"Num 1"},    {0x5A, L"Num 2"},  {0x5B, L"Num 3"},     {0x5C, L"Num 4"},
    {0x5D, L"Num 5"},    {0x5E, L"Num 6"},  {0x5F, L"Num 7"},     {0x60, L"Num 8"},
    {0x61, L"Num 9"},    {0x62, L"Num 0"},  {0x63, L"Num ."},     {0x65, L"App"},
    {0xE0, L"Ctrl"},     {0xE1, L"Shift"},  {0xE2, L"Alt"},       {0xE3, L"Win"},
    {0xE4, L"Ctrl"},     {0xE5, L"Shift"},  {0xE6, L"Alt"},       {0xE7, L"Win"},
    {0xFF, L"Fn"},
};

constexpr std::wstring_view kLetters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::wstring_view kDigits = L"1234567890";  // in key code order: 0x1E is 1
constexpr std::wstring_view kFunctionKeys[] = {
    L"F1",  L"F2",  L"F3",  L"F4",  L"F5",  L"F6",  L"F7",  L"F8",  L"F9",  L"F10", L"F11", L"F12",
    L"F13", L"F14", L"F15", L"F16", L"F17", L"F18", L"F19", L"F20", L"F21", L"F22", L"F23", L"F24"};

constexpr std::array<std::wstring_view, 256> BuildKeyNames() {
  std::array<std::wstring_view, 256> names{};
  for (int i = 0; i < 26; ++i) names[0x04 + i] = kLetters.substr(i, 1);
  for (int i = 0; i < 10; ++i) names[0x1E + i] = kDigits.substr(i, 1);
  for (int i = 0; i < 12; ++i) names[0x3A + i] = kFunctionKeys[i];
  for (int i = 0; i < 12; ++i) names[0x68 + i] = kFunctionKeys[12 + i];
  for (const NameRow& row : kNamedKeys) names[row.code] = row.name;
  return names;
}

constexpr std::array<std::wstring_view, 256> kKeyNames = BuildKeyNames();

struct VirtualKeyRow {
  int virtual_key;
  int code;
};

// Every translated virtual key that does not follow from a rule below.
constexpr VirtualKeyRow kVirtualKeyRows[] = {
    {VK_RETURN, 0x28},    {VK_ESCAPE, 0x29},    {VK_BACK, 0x2A},       {VK_TAB, 0x2B},
    {VK_SPACE, 0x2C},     {VK_OEM_MINUS, 0x2D}, {VK_OEM_PLUS, 0x2E},   {VK_OEM_4, 0x2F},
    {VK_OEM_6, 0x30},     {VK_OEM_5, 0x31},     {VK_OEM_1, 0x33},      {VK_OEM_7, 0x34},
    {VK_OEM_3, 0x35},     {VK_OEM_COMMA, 0x36}, {VK_OEM_PERIOD, 0x37}, {VK_OEM_2, 0x38},
    {VK_CAPITAL, 0x39},   {VK_SNAPSHOT, 0x46},  {VK_SCROLL, 0x47},     {VK_PAUSE, 0x48},
    {VK_INSERT, 0x49},    {VK_HOME, 0x4A},      {VK_PRIOR, 0x4B},      {VK_DELETE, 0x4C},
    {VK_END, 0x4D},       {VK_NEXT, 0x4E},      {VK_RIGHT, 0x4F},      {VK_LEFT, 0x50},
    {VK_DOWN, 0x51},      {VK_UP, 0x52},        {VK_NUMLOCK, 0x53},    {VK_DIVIDE, 0x54},
    {VK_MULTIPLY, 0x55},  {VK_SUBTRACT, 0x56},  {VK_ADD, 0x57},        {VK_SEPARATOR, 0x58},
    {VK_NUMPAD0, 0x62},   {VK_DECIMAL, 0x63},   {VK_OEM_102, 0x64},    {VK_APPS, 0x65},
    {VK_LCONTROL, 0xE0},  {VK_LSHIFT, 0xE1},    {VK_LMENU, 0xE2},      {VK_LWIN, 0xE3},
    {VK_RCONTROL, 0xE4},  {VK_RSHIFT, 0xE5},    {VK_RMENU, 0xE6},      {VK_RWIN, 0xE7},
    {0x88, 0x88},         {0x89, 0x89},         {0x8A, 0x8A},          {0x8B, 0x8B},
    {VK_OEM_CLEAR, 0xAF},
};

constexpr std::array<std::uint8_t, 256> BuildVirtualKeyTable() {
  std::array<std::uint8_t, 256> table{};
  for (int vk = 'A'; vk <= 'Z'; ++vk) table[vk] = static_cast<std::uint8_t>(vk - 0x3D);
  for (int vk = '1'; vk <= '9'; ++vk) table[vk] = static_cast<std::uint8_t>(vk - 0x13);
  table['0'] = 0x27;
  for (int i = 0; i < 12; ++i) table[VK_F1 + i] = static_cast<std::uint8_t>(0x3A + i);
  for (int i = 0; i < 12; ++i) table[VK_F13 + i] = static_cast<std::uint8_t>(0x68 + i);
  for (int i = 0; i < 9; ++i) table[VK_NUMPAD1 + i] = static_cast<std::uint8_t>(0x59 + i);
  for (const VirtualKeyRow& row : kVirtualKeyRows) {
    table[row.virtual_key] = static_cast<std::uint8_t>(row.code);
  }
  return table;
}

constexpr std::array<std::uint8_t, 256> kKeyCodeByVirtualKey = BuildVirtualKeyTable();

// Values no Windows event carries; stored data of earlier versions holds them.
constexpr VirtualKeyRow kStoredOnlyRows[] = {{666, 0x32}, {301, 0xEC}, {302, 0xEB}};

}  // namespace

std::wstring KeyCodeTable::KeyName(int code) {
  if (code < 0 || code >= static_cast<int>(kKeyNames.size())) return {};
  return std::wstring(kKeyNames[code]);
}

int KeyCodeTable::FromVirtualKey(int virtual_key) {
  if (virtual_key >= 0 && virtual_key < static_cast<int>(kKeyCodeByVirtualKey.size())) {
    return kKeyCodeByVirtualKey[virtual_key];
  }
  for (const VirtualKeyRow& row : kStoredOnlyRows) {
    if (row.virtual_key == virtual_key) return row.code;
  }
  return 0;
}

}  // namespace quorvex
