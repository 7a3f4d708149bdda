// Fast parser target.
// quorvexctl's command line: global options, command words, the command's options and
// its arguments. The input is one argument per line. The arguments themselves (KEY,
// FUNCTION, EVENT, the settings' values) have targets of their own.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/quorvexctl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty() && arguments.size() < 64) {
    const auto end = text.find('\n');
    arguments.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  const auto parsed = quorvex::cli::ParseCommandLine(arguments, quorvex::cli::Commands());
  const quorvex::cli::CommandLine& line = parsed.line;
  // A command found takes as many arguments as it allows, unless the line is refused.
  if (parsed.error.empty() && line.command != nullptr && !line.global.help) {
    const auto count = static_cast<int>(line.arguments.size());
    if (count < line.command->min_arguments || count > line.command->max_arguments) std::abort();
  }
  return 0;
}
