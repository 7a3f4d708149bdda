// Fast parser target.
// The version document rules, version comparison and the publisher key text: the
// input is UTF-8 text, split at its first line feed into two versions.
#include <cstdint>
#include <string_view>

#include "app/utf8.h"
#include "update/installer_signature.h"
#include "update/version_rules.h"

using namespace quorvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring text = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::size_t split = text.find(L'\n');
  const std::wstring_view a = std::wstring_view(text).substr(0, split);
  const std::wstring_view b =
      split == std::wstring::npos ? std::wstring_view() : std::wstring_view(text).substr(split + 1);

  const int forward = CompareVersions(a, b);
  const int backward = CompareVersions(b, a);
  if (forward < -1 || forward > 2) __builtin_trap();
  if (forward == 2 ? backward != 2 : backward != -forward) __builtin_trap();
  if (CompareVersions(a, a) != 0) __builtin_trap();

  // A version taken from a document must be safe to place in a file name.
  const VersionDocument document = ReadVersionDocument(text);
  if (document.kind == VersionDocumentKind::kVersion) {
    if (!IsVersionText(document.version)) __builtin_trap();
    if (document.version.size() > kMaxVersionDocumentLength) __builtin_trap();
  } else if (!document.version.empty()) {
    __builtin_trap();
  }

  (void)ParsePublisherKey(text);
  return 0;
}
