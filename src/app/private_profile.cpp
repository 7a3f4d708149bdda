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

namespace {

// Calls `visit(section, key, value)` for every entry of the text in order until it
// returns true.
template <typename Visit>
void ForEachEntry(std::string_view text, Visit&& visit) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::wstring wide = FromUtf8(text);
  const std::wstring_view all(wide);
  std::wstring_view section;
  bool in_any_section = false;
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t end = all.find(L'\n', start);
    if (end == std::wstring_view::npos) end = all.size();
    const std::wstring_view line = Trim(all.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    if (line.front() == L'[') {
      const std::size_t close = line.find(L']');
      section =
          Trim(line.substr(1, close == std::wstring_view::npos ? line.size() - 1 : close - 1));
      in_any_section = true;
      continue;
    }
    if (!in_any_section) continue;
    const std::size_t equals = line.find(L'=');
    if (equals == std::wstring_view::npos) continue;
    const std::wstring_view value = StripQuotes(Trim(line.substr(equals + 1)));
    if (visit(section, Trim(line.substr(0, equals)), value.substr(0, kProfileValueLimit))) return;
  }
}

std::wstring IndexKey(std::wstring_view section, std::wstring_view key) {
  std::wstring index;
  index.reserve(section.size() + 1 + key.size());
  for (wchar_t c : section) index.push_back(static_cast<wchar_t>(std::towlower(c)));
  index.push_back(L']');  // cannot end a section name
  for (wchar_t c : key) index.push_back(static_cast<wchar_t>(std::towlower(c)));
  return index;
}

}  // namespace

std::wstring LookUpProfileString(std::string_view text, std::wstring_view section,
                                 std::wstring_view key) {
  std::wstring found;
  ForEachEntry(text, [&](std::wstring_view entry_section, std::wstring_view entry_key,
                         std::wstring_view value) {
    if (!SameIgnoringCase(entry_section, section) || !SameIgnoringCase(entry_key, key)) {
      return false;
    }
    found = value;
    return true;
  });
  return found;
}

ProfileText::ProfileText(std::string_view text) {
  ForEachEntry(text,
               [this](std::wstring_view section, std::wstring_view key, std::wstring_view value) {
                 values_.try_emplace(IndexKey(section, key), value);
                 return false;
               });
}

std::wstring ProfileText::Find(std::wstring_view section, std::wstring_view key) const {
  const auto found = values_.find(IndexKey(section, key));
  return found != values_.end() ? found->second : std::wstring();
}

std::wstring ReadProfileString(const std::filesystem::path& file, std::wstring_view section,
                               std::wstring_view key) {
  const std::optional<std::string> text = ReadTextFile(file);
  if (!text) return {};
  return LookUpProfileString(*text, section, key);
}

}  // namespace quorvex
