#include "remap/key_function_catalogue.h"

#include <string_view>

#include "app/language_text.h"
#include "remap/key_function_category.h"
#include "remap/key_function_tables.h"

namespace quorvex {

namespace {

struct KeyEntry {
  int code;
  std::wstring_view label;
};

// The key list after the letters, digits and F1..F12. Its labels are the list's own, not
// the key names of the key picture.
constexpr KeyEntry kOtherKeys[] = {
    {0x52, L"\u2191"},
    {0x50, L"\u2190"},
    {0x51, L"\u2193"},
    {0x4F, L"\u2192"},
    {0x29, L"Esc"},
    {0x46, L"Print"},
    {0x47, L"Scroll Lock"},
    {0x48, L"Pause"},
    {0x35, L"~"},
    {0x2A, L"Backspace"},
    {0x49, L"Ins"},
    {0x4A, L"Home"},
    {0x4B, L"PgUp"},
    {0x2B, L"Tab"},
    {0x4C, L"Del"},
    {0x4D, L"End"},
    {0x4E, L"PgDn"},
    {0x39, L"Caps"},
    {0x28, L"Enter"},
    {0x2C, L"Space"},
    // The numeric keypad, labelled like the main block.
    {0x53, L"NumLock"},
    {0x54, L"/"},
    {0x55, L"*"},
    {0x56, L"-"},
    {0x5F, L"7"},
    {0x60, L"8"},
    {0x61, L"9"},
    {0x57, L"+"},
    {0x5C, L"4"},
    {0x5D, L"5"},
    {0x5E, L"6"},
    {0x59, L"1"},
    {0x5A, L"2"},
    {0x5B, L"3"},
    {0x58, L"Enter"},
    {0x62, L"0"},
    {0x63, L"."},
    {0xE1, L"Shift"},
    {0xE0, L"Ctrl"},
    {0xE3, L"Win"},
    {0xE2, L"Alt"},
    {0xE5, L"R-Shift"},
    {0xE4, L"R-Ctrl"},
    {0xE7, L"R-Win"},
    {0xE6, L"R-Alt"},
    {0x2D, L"-"},
    {0x2E, L"="},
    {0x2F, L"["},
    {0x30, L"]"},
    {0x31, L"||"},
    {0x33, L";"},
    {0x34, L"'"},
    {0x36, L",<"},
    {0x37, L".>"},
    {0x38, L"/?"},
};

void AddKeys(std::vector<CatalogueEntry>& entries) {
  const auto add = [&](int code, std::wstring label) {
    entries.push_back({kFunctionKey, code, std::move(label), {}});
  };
  for (int i = 0; i < 26; ++i) add(0x04 + i, std::wstring(1, static_cast<wchar_t>(L'A' + i)));
  add(0x27, L"0");
  for (int i = 0; i < 9; ++i) add(0x1E + i, std::wstring(1, static_cast<wchar_t>(L'1' + i)));
  for (int i = 0; i < 12; ++i) add(0x3A + i, L"F" + std::to_wstring(i + 1));
  for (const KeyEntry& key : kOtherKeys) add(key.code, std::wstring(key.label));
}

}  // namespace

std::vector<CatalogueEntry> KeyFunctionCatalogue::EntriesOf(int category) const {
  std::vector<CatalogueEntry> result;
  for (const CatalogueEntry& entry : entries_) {
    if (entry.category == category) result.push_back(entry);
  }
  return result;
}

KeyFunctionCatalogue BuildKeyFunctionCatalogue() {
  namespace tables = key_function_tables;
  std::vector<CatalogueEntry> entries;
  entries.reserve(162);
  AddKeys(entries);
  for (const auto& row : tables::kMouseFunctions) {
    if (row.in_catalogue) entries.push_back({kFunctionMouse, row.value, GetText(row.text), {}});
  }
  for (const auto& row : tables::kMultimediaFunctions) {
    if (row.in_catalogue) {
      entries.push_back({kFunctionMultimedia, row.value, GetText(row.text), {}});
    }
  }
  for (const auto& row : tables::kShortcutFunctions) {
    if (row.in_catalogue) {
      entries.push_back({kFunctionShortcut, row.value, GetText(row.text), {}});
    }
  }
  for (const auto& row : tables::kKeyboardFunctions) {
    entries.push_back({kFunctionKeyboard, row.number, GetText(row.text), {}});
  }
  return KeyFunctionCatalogue(std::move(entries));
}

}  // namespace quorvex
