#include "profile/profile_file_format.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <pugixml.hpp>

#include "app/utf8.h"
#include "app/xml_forward_search.h"

namespace quorvex {

namespace {

constexpr char kDeclarationLine[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// The item attributes in the order the file has them.
constexpr char kFnLayer[] = "fn_layer";
constexpr char kKeyCode[] = "key_code";
constexpr char kLayoutValue[] = "layout_value";
constexpr char kLayoutDesc[] = "layout_desc";
constexpr char kMacroType[] = "macro_type";
constexpr char kMacroValue[] = "macro_value";
constexpr char kMacroValue2[] = "macro_value2";
constexpr char kMacroValue3[] = "macro_value3";
constexpr char kMacroDesc[] = "macro_desc";

struct StringWriter : pugi::xml_writer {
  void write(const void* data, std::size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
  std::string text;
};

void AppendItem(pugi::xml_node key_macro, const KeyMappingRecord& row) {
  pugi::xml_node item = key_macro.append_child("item");
  item.append_attribute(kFnLayer).set_value(row.fn_layer);
  item.append_attribute(kKeyCode).set_value(row.key_code);
  item.append_attribute(kLayoutValue).set_value(row.layout_value);
  item.append_attribute(kLayoutDesc).set_value(ToUtf8(row.layout_text).c_str());
  item.append_attribute(kMacroType).set_value(row.function_type);
  item.append_attribute(kMacroValue).set_value(row.function_value);
  item.append_attribute(kMacroValue2).set_value(row.function_value2);
  item.append_attribute(kMacroValue3).set_value(row.function_value3);
  item.append_attribute(kMacroDesc).set_value(ToUtf8(row.function_text).c_str());
}

// Walks the whole tree (pugixml walks without recursion) for what only a hostile
// file holds.
class HostileContentCheck : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& node) override {
    if (node.type() == pugi::node_doctype) {
      problem = ProfileFileProblem::kDocumentType;
    } else if (depth() >= kMaxProfileFileDepth) {
      problem = ProfileFileProblem::kTooDeep;
    } else {
      for (const pugi::xml_attribute& attribute : node.attributes()) {
        if (std::strlen(attribute.value()) > kMaxProfileFileValueBytes) {
          problem = ProfileFileProblem::kValueTooLong;
        }
      }
    }
    return problem == ProfileFileProblem::kNone;
  }

  ProfileFileProblem problem = ProfileFileProblem::kNone;
};

// As C's isspace in the "C" locale: space, tab, line feed, vertical tab, form feed,
// carriage return.
bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

int Number(const pugi::xml_node& item, const char* attribute) {
  return ReadProfileFileNumber(item.attribute(attribute).value());
}

std::wstring Text(const pugi::xml_node& item, const char* attribute) {
  return FromUtf8(item.attribute(attribute).value());
}

KeyMappingRecord ReadItem(const pugi::xml_node& item) {
  KeyMappingRecord row;
  row.fn_layer = Number(item, kFnLayer);
  row.key_code = Number(item, kKeyCode);
  row.layout_value = Number(item, kLayoutValue);
  row.layout_text = Text(item, kLayoutDesc);
  row.function_type = Number(item, kMacroType);
  row.function_value = Number(item, kMacroValue);
  row.function_value2 = Number(item, kMacroValue2);
  row.function_value3 = Number(item, kMacroValue3);
  row.function_text = Text(item, kMacroDesc);
  return row;
}

ParsedProfileFile Refused(ProfileFileProblem problem, std::wstring detail = {}) {
  ParsedProfileFile parsed;
  parsed.result = {problem, std::move(detail)};
  return parsed;
}

}  // namespace

std::string WriteProfileDocument(const ProfileFileContent& content) {
  pugi::xml_document document;
  pugi::xml_node profile = document.append_child("profile");
  profile.append_child("profileinfo")
      .append_attribute("name")
      .set_value(ToUtf8(content.name).c_str());
  pugi::xml_node key_macro = profile.append_child("key_macro");
  for (const KeyMappingRecord& row : content.rows) AppendItem(key_macro, row);

  // The declaration line is written here because the file has it end in CR LF.
  StringWriter writer;
  writer.text = kDeclarationLine;
  document.save(writer, "\t", pugi::format_default | pugi::format_no_declaration,
                pugi::encoding_utf8);
  return writer.text;
}

ParsedProfileFile ParseProfileDocument(std::string_view bytes) {
  if (bytes.size() > kMaxProfileFileBytes) return Refused(ProfileFileProblem::kTooLarge);

  pugi::xml_document document;
  // DOCTYPEs are kept as nodes only so that they can be refused below; pugixml never
  // expands the entities they declare, nor reads anything outside the buffer.
  const pugi::xml_parse_result loaded =
      document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_doctype);
  if (!loaded) {
    return Refused(ProfileFileProblem::kMalformed, FromUtf8(loaded.description()) + L" (byte " +
                                                       std::to_wstring(loaded.offset) + L")");
  }
  HostileContentCheck check;
  document.traverse(check);
  if (check.problem != ProfileFileProblem::kNone) return Refused(check.problem);

  const pugi::xml_node profile = document.child("profile");
  if (!profile) return Refused(ProfileFileProblem::kNoProfile);

  ParsedProfileFile parsed;
  ForwardSiblingSearch search(profile.first_child());
  parsed.content.name = Text(search.Find("profileinfo"), "name");
  const pugi::xml_node key_macro = search.Find("key_macro");
  for (pugi::xml_node item = key_macro.child("item"); item; item = item.next_sibling("item")) {
    if (parsed.content.rows.size() == kMaxProfileFileItems) {
      return Refused(ProfileFileProblem::kTooLarge);
    }
    parsed.content.rows.push_back(ReadItem(item));
  }
  return parsed;
}

int ReadProfileFileNumber(std::string_view text) {
  // One past INT_MAX is the magnitude of INT_MIN; larger values stop growing there.
  constexpr long long kMagnitudeEnd = static_cast<long long>(INT_MAX) + 1;
  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kMagnitudeEnd);
  }
  if (negative) return static_cast<int>(-magnitude);
  return static_cast<int>(std::min(magnitude, static_cast<long long>(INT_MAX)));
}

}  // namespace quorvex
