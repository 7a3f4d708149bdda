#pragma once
// The profile file: a profile's name and its key-assignment rows as an XML document.
//
//   <?xml version="1.0" encoding="UTF-8"?>            (followed by CR LF)
//   <profile>
//     <profileinfo name="..."/>
//     <key_macro>
//       <item fn_layer=".." key_code=".." layout_value=".." layout_desc=".." macro_type=".."
//             macro_value=".." macro_value2=".." macro_value3=".." macro_desc=".."/>
//       ...
//
// Reading is as forgiving as the format always was (missing attributes read as 0 or
// empty, numbers as their leading digits) but refuses what no profile file holds and
// what only a hostile file would: a DOCTYPE, deep nesting, huge values, huge files.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "db/records.h"
#include "profile/profile_file_result.h"

namespace quorvex {

// Far above what any keyboard's profile needs (a 104-key board's file is about 80 KB,
// its longest value a key or macro name), far below what could strain the program.
inline constexpr std::size_t kMaxProfileFileBytes = std::size_t{2} * 1024 * 1024;
inline constexpr std::size_t kMaxProfileFileValueBytes = 1024;
inline constexpr int kMaxProfileFileDepth = 16;
// A profile holds at most one row per Fn layer (4) and key code (256), so no export has
// more items; each item costs the import a search of the key table, so the count is
// bounded as well as the size.
inline constexpr std::size_t kMaxProfileFileItems = std::size_t{4} * 256;

struct ProfileFileContent {
  std::wstring name;
  // In document order; `id` and `profile` are 0. Rows are kept as read: what the
  // database makes of key code 0 or of repeated keys is the import's matter.
  std::vector<KeyMappingRecord> rows;
};

// The whole file: the declaration line, then the document as the XML writer lays it
// out, its texts escaped by the writer.
std::string WriteProfileDocument(const ProfileFileContent& content);

struct ParsedProfileFile {
  ProfileFileResult result;
  ProfileFileContent content;  // empty unless result.ok()
};

// Reads a whole file's bytes. `key_macro` is looked for after `profileinfo`, so a file
// that has them the other way round gives the name and no rows.
ParsedProfileFile ParseProfileDocument(std::string_view bytes);

// A number as the format reads it: leading decimal digits after optional white space
// and a sign; anything else gives 0, and digits beyond the int range give its end.
int ReadProfileFileNumber(std::string_view text);

}  // namespace quorvex
