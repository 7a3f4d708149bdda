#pragma once
// Small helpers of the remap tests: a database in a private home and readable output of
// function codes and records.

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/utf8.h"
#include "db/profile_database.h"
#include "db/records.h"
#include "remap/key_function_codec.h"
#include "support/scoped_language.h"
#include "support/temp_home.h"

namespace quorvex {

inline void PrintTo(const KeyFunctionCode& code, std::ostream* out) {
  char text[32];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X", code.b0, code.b1, code.b2, code.b3);
  *out << text;
}

namespace testing {

// Opens (creating) a model database in the data folder of a private home.
inline bool OpenDatabaseIn(const TempHome& home, ProfileDatabase& db) {
  std::filesystem::create_directories(home.DataHome() / "db");
  return db.OpenForDevice(home.DataHome(), L"K104");
}

// The function columns of a record, for messages.
inline std::string Describe(const KeyMappingRecord& record) {
  std::string text = "(";
  for (int value : {record.function_type, record.function_value, record.function_value2,
                    record.function_value3}) {
    text += std::to_string(value);
    text += ", ";
  }
  text += '"';
  text += ToUtf8(record.function_text);
  text += "\")";
  return text;
}

}  // namespace testing
}  // namespace quorvex
