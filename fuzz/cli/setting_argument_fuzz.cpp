// Fast parser target.
// The NAME VALUE of 'quorvexctl settings set'. The input is the name, a line feed, then
// the value (which may hold further line feeds); a refusal must be one line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/setting_argument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t end = text.find('\n');
  const std::string_view name = text.substr(0, end);
  const std::string_view value =
      end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  const auto change = quorvex::cli::ParseSettingChange(name, value);
  if (!change.ok()) {
    if (change.problem().message.find('\n') != std::string::npos) std::abort();
    if (change.problem().status != quorvex::cli::kExitUsage) std::abort();
  } else if (change->name == quorvex::cli::SettingName::kLanguage &&
             quorvex::FindSelectableLanguage(change->language) == nullptr) {
    std::abort();
  }
  return 0;
}
