#include "update/version_rules.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "app/utf8.h"

namespace quorvex {

namespace {

std::vector<std::wstring_view> SplitFields(std::wstring_view text) {
  std::vector<std::wstring_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find(L'.', start);
    if (dot == std::wstring_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, dot - start));
    start = dot + 1;
  }
}

bool IsSpace(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

// Decimal text-to-integer rules: leading white space, an optional sign, then the
// leading digits; no digits reads as 0. Large numbers stop at the int64 limits.
int64_t FieldNumber(std::wstring_view field) {
  std::size_t i = 0;
  while (i < field.size() && IsSpace(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == L'+' || field[i] == L'-')) negative = field[i++] == L'-';
  constexpr int64_t kLimit = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  for (; i < field.size() && field[i] >= L'0' && field[i] <= L'9'; ++i) {
    const int digit = field[i] - L'0';
    value = value > (kLimit - digit) / 10 ? kLimit : value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace

int CompareVersions(std::wstring_view a, std::wstring_view b) {
  const std::vector<std::wstring_view> a_fields = SplitFields(a);
  const std::vector<std::wstring_view> b_fields = SplitFields(b);
  if (a_fields.size() != b_fields.size()) return 2;
  for (std::size_t i = 0; i < a_fields.size(); ++i) {
    const int64_t a_number = FieldNumber(a_fields[i]);
    const int64_t b_number = FieldNumber(b_fields[i]);
    if (a_number > b_number) return -1;
    if (a_number < b_number) return 1;
  }
  return 0;
}

bool IsVersionText(std::wstring_view text) {
  if (text.empty()) return false;
  for (const wchar_t c : text) {
    if (c != L'.' && (c < L'0' || c > L'9')) return false;
  }
  return true;
}

VersionDocument ReadVersionDocument(std::wstring_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  VersionDocument document;
  if (text.empty()) {
    document.problem = "the version document is empty";
  } else if (Utf16Length(text) > kMaxVersionDocumentLength) {
    document.problem = "the version document has " + std::to_string(Utf16Length(text)) +
                       " characters; a version has at most " +
                       std::to_string(kMaxVersionDocumentLength);
  } else if (text == kUnpublishedVersion) {
    document.kind = VersionDocumentKind::kNotPublished;
  } else if (!IsVersionText(text)) {
    document.problem = "the version document holds characters other than digits and dots";
  } else {
    document.kind = VersionDocumentKind::kVersion;
    document.version = std::wstring(text);
  }
  return document;
}

}  // namespace quorvex
