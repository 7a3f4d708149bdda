#pragma once
// The text form of the settings store: one "name=value" line per value, UTF-8.
// Names compare case-insensitively (ASCII), as registry value names do. Backslash,
// line feed and carriage return in values are escaped so every value stays one line.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvex {

class SettingsFile {
 public:
  static SettingsFile Parse(std::string_view text);
  std::string Serialize() const;

  std::optional<std::string> Get(std::string_view name) const;
  void Set(std::string_view name, std::string_view value);

  const std::vector<std::pair<std::string, std::string>>& Values() const { return values_; }

 private:
  std::vector<std::pair<std::string, std::string>> values_;
};

}  // namespace quorvex
