#pragma once
// Macro names are stored in one language and shown localised: the default names the
// program gives (in English or Chinese) show the current language's word for "macro"
// (text 351) and, on the macro page, for "copy" (text 31).

#include <string>
#include <string_view>

namespace quorvex {

// The macro page's name of a stored macro name: a leading "Custom" or "自定义" becomes
// text 351; then a trailing "Copy" or "复制" is shown as a space and text 31 after the
// part before its first occurrence.
std::wstring MacroDisplayName(std::wstring_view stored_name);

// The key page's name of a stored macro name (its macro list and keys read back from
// the keyboard): a leading "New Macro", "新建巨集" or "新建宏" becomes text 351.
std::wstring KeyPageMacroName(std::wstring_view stored_name);

}  // namespace quorvex
