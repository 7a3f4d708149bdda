// quorvexctl's command line and its KEY, FUNCTION and layer arguments. The input is one
// argument per line; every argument is also read as a key, a function and a layer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/key_argument.h"
#include "cli/quorvexctl.h"
#include "model/keyboard_layout.h"
#include "remap/key_function_catalogue.h"

namespace {

struct Fixture {
  quorvex::KeyboardLayout layout = quorvex::LoadKeyboardLayout(QUORVEX_SHIPPED_LAYOUT);
  quorvex::KeyFunctionCatalogue catalogue = quorvex::BuildKeyFunctionCatalogue();
  std::vector<quorvex::cli::MacroChoice> macros = {{1, L"New Macro 1", 3}, {4, L"Empty", 0}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Fixture fixture;
  std::vector<std::string> arguments;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty() && arguments.size() < 64) {
    const auto end = text.find('\n');
    arguments.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  const auto parsed = quorvex::cli::ParseCommandLine(arguments, quorvex::cli::Commands());
  (void)parsed;
  const quorvex::cli::FunctionContext context{fixture.catalogue, fixture.layout, fixture.macros};
  for (const std::string& argument : arguments) {
    (void)quorvex::cli::ParseLayoutKey(argument, fixture.layout);
    (void)quorvex::cli::ParseLayer(argument);
    const auto function = quorvex::cli::ParseFunctionArgument(argument, context);
    (void)function;
  }
  return 0;
}
