// Fast parser target.
// The KEY, FUNCTION, --layer and EVENT arguments of quorvexctl's keys and macro
// commands. The input is one argument, read as each of them. The layout, the function
// catalogue and the macro list are made once. An event that is read must come back from
// the argument written for it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/key_argument.h"
#include "cli/macro_argument.h"
#include "common/shipped_data.h"
#include "model/keyboard_layout.h"
#include "remap/key_function_catalogue.h"

namespace {

struct Fixture {
  quorvex::KeyboardLayout layout = quorvex::fuzz::ShippedLayout();
  quorvex::KeyFunctionCatalogue catalogue = quorvex::BuildKeyFunctionCatalogue();
  std::vector<quorvex::cli::MacroChoice> macros = {{1, L"New Macro 1", 3}, {4, L"Empty", 0}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Fixture fixture;
  const std::string_view argument(reinterpret_cast<const char*>(data), size);
  (void)quorvex::cli::ParseLayer(argument);
  (void)quorvex::cli::ParseLayoutKey(argument, fixture.layout);
  const quorvex::cli::FunctionContext context{fixture.catalogue, fixture.layout, fixture.macros};
  (void)quorvex::cli::ParseFunctionArgument(argument, context);

  const auto event = quorvex::cli::ParseMacroEvent(argument, fixture.catalogue, fixture.layout);
  if (event.ok()) {
    const std::string written = quorvex::cli::MacroEventArgument(*event);
    if (written.empty()) std::abort();
    const auto again = quorvex::cli::ParseMacroEvent(written, fixture.catalogue, fixture.layout);
    if (!again.ok() || again->type != event->type || again->value != event->value ||
        again->delay != event->delay) {
      std::abort();
    }
  }
  return 0;
}
