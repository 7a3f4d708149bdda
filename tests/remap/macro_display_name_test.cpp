// Stored macro names shown in the current language.

#include "remap/macro_display_name.h"

#include <gtest/gtest.h>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "remap_test_util.h"

namespace quorvex::testing {
namespace {

struct NameCase {
  const wchar_t* stored;
  const wchar_t* macro_page;  // "#" stands for text 351, "@" for text 31
  const wchar_t* key_page;
};

const NameCase kNameCases[] = {
    {L"M1", L"M1", L"M1"},
    {L"", L"", L""},
    {L"Custom7", L"#7", L"Custom7"},
    {L"自定义7", L"#7", L"自定义7"},
    {L"Custom", L"#", L"Custom"},
    {L"M3 Copy", L"M3  @", L"M3 Copy"},
    {L"M3复制", L"M3 @", L"M3复制"},
    {L"Custom2 Copy", L"#2  @", L"Custom2 Copy"},
    {L"Copy of M3 Copy", L" @", L"Copy of M3 Copy"},
    {L"M3 Copy 2", L"M3 Copy 2", L"M3 Copy 2"},
    {L"New Macro 4", L"New Macro 4", L"# 4"},
    {L"新建巨集5", L"新建巨集5", L"#5"},
    {L"新建宏", L"新建宏", L"#"},
    {L"A New Macro", L"A New Macro", L"A New Macro"},
};

std::wstring Expand(std::wstring_view pattern) {
  std::wstring text;
  for (const wchar_t c : pattern) {
    if (c == L'#') {
      text += GetText(kTextMacroNameWord);
    } else if (c == L'@') {
      text += GetText(kTextShortcutCopy);
    } else {
      text += c;
    }
  }
  return text;
}

TEST(MacroDisplayNameTest, LocalisesDefaultNames) {
  for (const int language : {1033, 2052}) {
    ScopedLanguage scoped(language);
    ASSERT_FALSE(GetText(kTextMacroNameWord).empty());
    for (const NameCase& c : kNameCases) {
      SCOPED_TRACE(ToUtf8(c.stored));
      EXPECT_EQ(MacroDisplayName(c.stored), Expand(c.macro_page));
      EXPECT_EQ(KeyPageMacroName(c.stored), Expand(c.key_page));
    }
  }
}

}  // namespace
}  // namespace quorvex::testing
