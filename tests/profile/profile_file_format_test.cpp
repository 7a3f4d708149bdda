// The profile file's document: its exact layout, how forgiving reading is, and what it
// refuses.
#include "profile/profile_file_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace quorvex::testing {
namespace {

KeyMappingRecord Row(int layer, int code, int value, std::wstring text = L"A") {
  KeyMappingRecord row;
  row.fn_layer = layer;
  row.key_code = code;
  row.layout_value = code;
  row.layout_text = text;
  row.function_type = 2;
  row.function_value = value;
  row.function_text = text;
  return row;
}

std::string Document(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + body;
}

TEST(ProfileFileFormatTest, WritesTheDeclarationLineAndTheAttributesInOrder) {
  ProfileFileContent content;
  content.name = L"Game & \"fun\"";
  KeyMappingRecord row = Row(1, 4, -5, L"<A>");
  row.function_value2 = 7;
  row.function_value3 = 8;
  row.function_text = L"'x'\tz";
  content.rows = {row};

  const std::string text = WriteProfileDocument(content);
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<profile>", 0), 0u) << text;
  EXPECT_NE(text.find("<profileinfo name=\"Game &amp; &quot;fun&quot;\""), std::string::npos)
      << text;
  EXPECT_NE(text.find("<item fn_layer=\"1\" key_code=\"4\" layout_value=\"4\" "
                      "layout_desc=\"&lt;A>\" macro_type=\"2\" macro_value=\"-5\" "
                      "macro_value2=\"7\" macro_value3=\"8\" macro_desc=\""),
            std::string::npos)
      << text;
  EXPECT_LT(text.find("<profileinfo"), text.find("<key_macro"));

  // What the writer escaped comes back as it was.
  const ParsedProfileFile parsed = ParseProfileDocument(text);
  ASSERT_TRUE(parsed.result.ok());
  EXPECT_EQ(parsed.content.name, content.name);
  ASSERT_EQ(parsed.content.rows.size(), 1u);
  const KeyMappingRecord& back = parsed.content.rows[0];
  EXPECT_EQ(back.layout_text, L"<A>");
  EXPECT_EQ(back.function_text, L"'x'\tz");
  EXPECT_EQ(back.function_value, -5);
  EXPECT_EQ(back.function_value2, 7);
  EXPECT_EQ(back.function_value3, 8);
}

TEST(ProfileFileFormatTest, NumbersAreTheirLeadingDigits) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"12", 12},
      {" \t\n-7x", -7},
      {"+3", 3},
      {"4 2", 4},
      {"x1", 0},
      {"", 0},
      {"- 5", 0},
      {"0x1F", 0},
      {"99999999999", INT_MAX},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-99999999999", INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadProfileFileNumber(c.text), c.value) << c.text;
}

TEST(ProfileFileFormatTest, ReadingIsForgiving) {
  // Missing attributes read as 0 or empty; items keep their document order, repeats
  // included (the import decides what they leave); unknown elements are passed over.
  const ParsedProfileFile parsed = ParseProfileDocument(
      Document("<profile><extra/><profileinfo/><key_macro>"
               "<item key_code=\"5\" macro_value=\" 9z\"/><note/><item fn_layer=\"2\"/>"
               "<item key_code=\"5\" macro_value=\"3\"/></key_macro></profile>"));
  ASSERT_TRUE(parsed.result.ok());
  EXPECT_EQ(parsed.content.name, L"");
  ASSERT_EQ(parsed.content.rows.size(), 3u);
  EXPECT_EQ(parsed.content.rows[0].key_code, 5);
  EXPECT_EQ(parsed.content.rows[0].function_value, 9);
  EXPECT_EQ(parsed.content.rows[0].layout_text, L"");
  EXPECT_EQ(parsed.content.rows[1].fn_layer, 2);
  EXPECT_EQ(parsed.content.rows[1].key_code, 0);
  EXPECT_EQ(parsed.content.rows[2].function_value, 3);

  // key_macro is looked for after profileinfo only.
  const ParsedProfileFile swapped = ParseProfileDocument(
      Document("<profile><key_macro><item key_code=\"4\" macro_value=\"4\"/></key_macro>"
               "<profileinfo name=\"Swapped\"/></profile>"));
  ASSERT_TRUE(swapped.result.ok());
  EXPECT_EQ(swapped.content.name, L"Swapped");
  EXPECT_TRUE(swapped.content.rows.empty());
}

std::string Nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<n>";
    close += "</n>";
  }
  return Document("<profile><profileinfo name=\"x\"/>" + open + close + "</profile>");
}

std::string Items(std::size_t count) {
  std::string items;
  for (std::size_t i = 0; i < count; ++i) items += "<item/>";
  return Document("<profile><profileinfo/><key_macro>" + items + "</key_macro></profile>");
}

TEST(ProfileFileFormatTest, RefusesBrokenAndHostileDocuments) {
  struct Case {
    const char* what;
    std::string bytes;
    ProfileFileProblem problem;
  };
  const Case cases[] = {
      {"empty", "", ProfileFileProblem::kMalformed},
      {"cut short", Document("<profile><profileinfo name=\"x"), ProfileFileProblem::kMalformed},
      {"not XML", "name=Game\n", ProfileFileProblem::kMalformed},
      {"other root", Document("<config><profileinfo name=\"x\"/></config>"),
       ProfileFileProblem::kNoProfile},
      {"entity declarations",
       Document("<!DOCTYPE profile [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                "<profile><profileinfo name=\"&b;\"/></profile>"),
       ProfileFileProblem::kDocumentType},
      {"external DTD", Document("<!DOCTYPE profile SYSTEM \"/etc/passwd\"><profile/>"),
       ProfileFileProblem::kDocumentType},
      {"deep nesting", Nested(kMaxProfileFileDepth + 1), ProfileFileProblem::kTooDeep},
      {"huge attribute",
       Document("<profile><profileinfo name=\"" + std::string(kMaxProfileFileValueBytes + 1, 'x') +
                "\"/></profile>"),
       ProfileFileProblem::kValueTooLong},
      {"too many items", Items(kMaxProfileFileItems + 1), ProfileFileProblem::kTooLarge},
      {"huge file",
       Document("<profile><!--" + std::string(kMaxProfileFileBytes, ' ') + "--></profile>"),
       ProfileFileProblem::kTooLarge},
  };
  for (const Case& c : cases) {
    const ParsedProfileFile parsed = ParseProfileDocument(c.bytes);
    EXPECT_EQ(parsed.result.problem, c.problem) << c.what;
    EXPECT_TRUE(parsed.content.rows.empty()) << c.what;
  }
  // The limits themselves are still read.
  EXPECT_TRUE(ParseProfileDocument(Nested(kMaxProfileFileDepth - 1)).result.ok());
  EXPECT_TRUE(ParseProfileDocument(Items(kMaxProfileFileItems)).result.ok());
}

TEST(ProfileFileFormatTest, AMalformedDocumentSaysWhereInOneLine) {
  const ParsedProfileFile parsed = ParseProfileDocument(Document("<profile><key_macro></profile>"));
  ASSERT_EQ(parsed.result.problem, ProfileFileProblem::kMalformed);
  EXPECT_NE(parsed.result.detail.find(L"(byte "), std::wstring::npos);
  EXPECT_EQ(parsed.result.detail.find(L'\n'), std::wstring::npos);
}

}  // namespace
}  // namespace quorvex::testing
