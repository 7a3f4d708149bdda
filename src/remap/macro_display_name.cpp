#include "remap/macro_display_name.h"

#include <initializer_list>

#include "app/language_text.h"
#include "app/text_ids.h"

namespace quorvex {

namespace {

// Text 351 followed by what comes after the first of `prefixes` that the name begins
// with; the name itself when none does.
std::wstring ReplacePrefix(std::wstring_view name,
                           std::initializer_list<std::wstring_view> prefixes) {
  for (const std::wstring_view prefix : prefixes) {
    if (name.starts_with(prefix)) {
      return GetText(kTextMacroNameWord) + std::wstring(name.substr(prefix.size()));
    }
  }
  return std::wstring(name);
}

}  // namespace

std::wstring MacroDisplayName(std::wstring_view stored_name) {
  std::wstring name = ReplacePrefix(stored_name, {L"Custom", L"自定义"});
  for (const std::wstring_view suffix : {std::wstring_view(L"Copy"), std::wstring_view(L"复制")}) {
    if (name.ends_with(suffix)) {
      return name.substr(0, name.find(suffix)) + L" " + GetText(kTextShortcutCopy);
    }
  }
  return name;
}

std::wstring KeyPageMacroName(std::wstring_view stored_name) {
  return ReplacePrefix(stored_name, {L"New Macro", L"新建巨集", L"新建宏"});
}

}  // namespace quorvex
