#include "app/settings_file.h"

#include <algorithm>
#include <cctype>

namespace quorvex {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Escape(std::string_view value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Unescape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char next = value[++i];
      out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      out += value[i];
    }
  }
  return out;
}

}  // namespace

SettingsFile SettingsFile::Parse(std::string_view text) {
  SettingsFile file;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#' || line.front() == '[') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    file.Set(line.substr(0, equals), Unescape(line.substr(equals + 1)));
  }
  return file;
}

std::string SettingsFile::Serialize() const {
  std::string out = "[settings]\n";
  for (const auto& [name, value] : values_) out += name + "=" + Escape(value) + "\n";
  return out;
}

std::optional<std::string> SettingsFile::Get(std::string_view name) const {
  for (const auto& [key, value] : values_) {
    if (SameName(key, name)) return value;
  }
  return std::nullopt;
}

void SettingsFile::Set(std::string_view name, std::string_view value) {
  for (auto& [key, stored] : values_) {
    if (SameName(key, name)) {
      stored = value;
      return;
    }
  }
  values_.emplace_back(name, value);
}

}  // namespace quorvex
