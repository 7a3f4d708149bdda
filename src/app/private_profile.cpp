#include "app/private_profile.h"

#include <cwctype>

#include "app/text_file.h"
#include "app/utf8.h"

namespace quorvex {

namespace {

std::wstring_view Trim(std::wstring_view text) {
  while (!text.empty() && std::iswspace(text.front())) text.remove_prefix(1);
  while (!text.empty() && std::iswspace(text.back())) text.remove_suffix(1);
  return text;
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  }
  return true;
}

std::wstring_view StripQuotes(std::wstring_view value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
      value.back() == value.front()) {
    value.remove_prefix(1);
    value.remove_suffix(1);
  }
  return value;
}

}  // namespace

std::wstring LookUpProfileString(std::string_view text, std::wstring_view section,
                                 std::wstring_view key) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::wstring wide = FromUtf8(text);
  const std::wstring_view all(wide);
  bool in_section = false;
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t end = all.find(L'\n', start);
    if (end == std::wstring_view::npos) end = all.size();
    const std::wstring_view line = Trim(all.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    if (line.front() == L'[') {
      const std::size_t close = line.find(L']');
      const std::wstring_view name =
          Trim(line.substr(1, close == std::wstring_view::npos ? line.size() - 1 : close - 1));
      in_section = SameIgnoringCase(name, section);
      continue;
    }
    if (!in_section) continue;
    const std::size_t equals = line.find(L'=');
    if (equals == std::wstring_view::npos) continue;
    if (!SameIgnoringCase(Trim(line.substr(0, equals)), key)) continue;
    const std::wstring_view value = StripQuotes(Trim(line.substr(equals + 1)));
    return std::wstring(value.substr(0, kProfileValueLimit));
  }
  return {};
}

std::wstring ReadProfileString(const std::filesystem::path& file, std::wstring_view section,
                               std::wstring_view key) {
  const std::optional<std::string> text = ReadTextFile(file);
  if (!text) return {};
  return LookUpProfileString(*text, section, key);
}

}  // namespace quorvex
