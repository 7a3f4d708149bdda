#pragma once
// A connection of its own to a database file, to look at it (and change it) the way
// another program would, past the code under test.

#include <filesystem>
#include <string>
#include <vector>

namespace quorvex::testing {

// Rows of a query run through its own connection, every value as text ("" for NULL).
// An error gives one row holding "error: <message>".
std::vector<std::vector<std::string>> RawQuery(const std::filesystem::path& file,
                                               const std::string& sql);
// The single value of a one-row, one-column query.
std::string RawValue(const std::filesystem::path& file, const std::string& sql);

}  // namespace quorvex::testing
