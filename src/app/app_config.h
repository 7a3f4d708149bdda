#pragma once
// The application part of config.xml: the supported languages and the application
// name. Elements are found with a forward search among the children of "config", so
// "software" is only seen when it follows "language.info".

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quorvex {

struct AppConfig {
  std::set<int> languages;
  int default_language = 0;  // "default_lan": where the chosen language has no file
  std::optional<std::wstring> name;
};

// Reads the document text; a missing element or a malformed document leaves the
// corresponding fields empty.
AppConfig ParseAppConfig(std::string_view xml);
AppConfig LoadAppConfig(const std::filesystem::path& file);

// Start-up step: reads <shipped data folder>/config.xml, replaces the supported-language
// set and, when the document names one, sets the application name.
void ReadAppConfig();

}  // namespace quorvex
