#pragma once
// Application version texts: comparing two of them, and reading the version document
// that the upgrade location publishes.

#include <string>
#include <string_view>

namespace quorvex {

// 0 equal, 1 when `a` is older than `b`, -1 when `a` is newer, 2 when the two have a
// different number of dot-separated fields. Fields compare as decimal numbers read
// from their leading digits (an empty field or one without digits is 0), so 1.0.10.0
// is newer than 1.0.9.0.
int CompareVersions(std::wstring_view a, std::wstring_view b);

// The longest version document that counts as a version.
inline constexpr std::size_t kMaxVersionDocumentLength = 10;
// The document text that means "no version is published".
inline constexpr std::wstring_view kUnpublishedVersion = L"1.0.2.0";

enum class VersionDocumentKind {
  kVersion,       // `version` holds the published version
  kNotPublished,  // the document says that no version is published
  kInvalid,       // not a version; `problem` says why
};

struct VersionDocument {
  VersionDocumentKind kind = VersionDocumentKind::kInvalid;
  std::wstring version;
  std::string problem;
};

// Reads a fetched version document. Trailing white space (the line end an editor adds)
// is dropped; what remains must be 1 to 10 characters of digits and dots, because the
// version becomes part of file names and of the package's address.
VersionDocument ReadVersionDocument(std::wstring_view text);

// True for a non-empty text of digits and dots only: safe to place in a file name.
bool IsVersionText(std::wstring_view text);

}  // namespace quorvex
