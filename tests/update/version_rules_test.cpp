// Version comparison, the version document rules, the publisher key text and the
// response header reading: the small parsers of what the upgrade location sends.
#include "update/version_rules.h"

#include <gtest/gtest.h>

#include "app/language_text.h"
#include "app/utf8.h"
#include "support/scoped_language.h"
#include "update/installer_signature.h"
#include "update/response_headers.h"
#include "update/update_failure.h"

namespace quorvex {
namespace {

TEST(CompareVersions, FieldsCompareAsNumbers) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    int expected;
  };
  const Case cases[] = {
      {L"1.0.3.0", L"1.0.4.0", 1},    // older
      {L"1.0.4.0", L"1.0.3.0", -1},   // newer
      {L"1.0.3.0", L"1.0.3.0", 0},    // equal
      {L"1.0.3.0", L"1.0.3", 2},      // different field counts
      {L"1.0.0", L"1.0.4.0", 2},      // the shipped version against a four-field one
      {L"1.0.10.0", L"1.0.9.0", -1},  // 10 > 9, not "1" < "9"
      {L"1..0", L"1.0.0", 0},         // an empty field is 0
      {L"1.x.0", L"1.0.0", 0},        // a field without digits is 0
      {L"1.2b.0", L"1.2.0", 0},       // only the leading digits count
      {L"01.0", L"1.0", 0},
      {L"", L"", 0},
      {L"", L"0", 0},                                                   // one empty field each
      {L"99999999999999999999999.0", L"99999999999999999999998.0", 0},  // both saturate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "'" << ToUtf8(c.a) << "' vs '" << ToUtf8(c.b) << "'");
    EXPECT_EQ(CompareVersions(c.a, c.b), c.expected);
  }
}

TEST(VersionDocument, Rules) {
  struct Case {
    const wchar_t* text;
    VersionDocumentKind kind;
    const wchar_t* version;
  };
  const Case cases[] = {
      {L"1.0.4.0", VersionDocumentKind::kVersion, L"1.0.4.0"},
      {L"1.0.4.0\r\n", VersionDocumentKind::kVersion, L"1.0.4.0"},  // an editor's line end
      {L"1.0.2.0", VersionDocumentKind::kNotPublished, L""},
      {L"1.0.2.0\n", VersionDocumentKind::kNotPublished, L""},
      {L"1.0.3", VersionDocumentKind::kVersion, L"1.0.3"},
      {L"10.10.10.1", VersionDocumentKind::kVersion, L"10.10.10.1"},  // 10 characters
      {L"10.10.10.10", VersionDocumentKind::kInvalid, L""},           // 11 characters
      {L"", VersionDocumentKind::kInvalid, L""},
      {L"\n", VersionDocumentKind::kInvalid, L""},
      {L"Not Found", VersionDocumentKind::kInvalid, L""},  // a short error page
      {L"../../x", VersionDocumentKind::kInvalid, L""},    // would leave the temp folder
      {L"1.0/4", VersionDocumentKind::kInvalid, L""},
      {L" 1.0.4", VersionDocumentKind::kInvalid, L""},
      {L"1.0.\uFFFD", VersionDocumentKind::kInvalid, L""},  // undecodable bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    const VersionDocument document = ReadVersionDocument(c.text);
    EXPECT_EQ(document.kind, c.kind);
    EXPECT_EQ(document.version, c.version);
    EXPECT_EQ(document.problem.empty(), c.kind != VersionDocumentKind::kInvalid);
  }
}

TEST(PublisherKey, SixtyFourHexDigitsOnly) {
  const std::wstring digits = L"00112233445566778899aabbccddeeffFFEEDDCCBBAA99887766554433221100";
  const auto key = ParsePublisherKey(L"  " + digits + L"\n");
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ((*key)[0], 0x00);
  EXPECT_EQ((*key)[1], 0x11);
  EXPECT_EQ((*key)[16], 0xFF);
  EXPECT_EQ((*key)[31], 0x00);
  for (const std::wstring& bad :
       {std::wstring(), digits.substr(0, 62), digits + L"00", digits.substr(0, 63) + L"g",
        L"0x" + digits.substr(2), digits.substr(0, 32) + L" " + digits.substr(32, 31)}) {
    SCOPED_TRACE(ToUtf8(bad));
    EXPECT_FALSE(ParsePublisherKey(bad).has_value());
  }
}

TEST(ResponseHeaders, AnnouncedLengthOfTheFinalAnswer) {
  struct Case {
    const char* name;
    std::vector<const char*> lines;
    std::optional<uint64_t> length;
  };
  const Case cases[] = {
      {"plain", {"HTTP/1.1 200 OK\r\n", "Content-Length: 30720\r\n", "\r\n"}, 30720},
      {"any case, blanks", {"HTTP/1.1 200 OK", "content-LENGTH:\t 12 ", ""}, 12},
      {"none", {"HTTP/1.1 200 OK", "Content-Type: text/plain", ""}, std::nullopt},
      {"a redirect's length is forgotten",
       {"HTTP/1.1 302 Found", "Content-Length: 5", "", "HTTP/1.1 200 OK", ""},
       std::nullopt},
      {"chunked bodies have none",
       {"HTTP/1.1 200 OK", "Content-Length: 5", "Transfer-Encoding: gzip, Chunked", ""},
       std::nullopt},
      {"malformed", {"HTTP/1.1 200 OK", "Content-Length: 5x", ""}, std::nullopt},
      {"negative", {"HTTP/1.1 200 OK", "Content-Length: -5", ""}, std::nullopt},
      {"too large", {"HTTP/1.1 200 OK", "Content-Length: 99999999999999999999", ""}, std::nullopt},
      {"conflicting",
       {"HTTP/1.1 200 OK", "Content-Length: 5", "Content-Length: 6", ""},
       std::nullopt},
      {"repeated alike", {"HTTP/1.1 200 OK", "Content-Length: 5", "Content-Length: 5", ""}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResponseHeaders headers;
    for (const char* line : c.lines) headers.Add(line);
    EXPECT_TRUE(headers.Complete());
    EXPECT_EQ(headers.AnnouncedLength(), c.length);
  }
}

TEST(UpdateFailure, EveryFailureHasAShippedText) {
  testing::ScopedLanguage english(1033);
  for (int i = static_cast<int>(UpdateFailure::kNoUpgradeLocation);
       i <= static_cast<int>(UpdateFailure::kLaunchFailed); ++i) {
    const auto failure = static_cast<UpdateFailure>(i);
    SCOPED_TRACE(i);
    EXPECT_FALSE(UpdateFailureSummary(failure).empty());
    EXPECT_FALSE(GetText(UpdateFailureTextId(failure)).empty());
  }
  EXPECT_EQ(UpdateFailureTextId(UpdateFailure::kNone), 0);
}

}  // namespace
}  // namespace quorvex
