#pragma once
// The KEY, FUNCTION and --layer arguments of the keys commands.
//
// A key is named by a name or by its key code in hexadecimal ("0x29"). Names are
// compared without regard to case and come from the layout file, the key code table,
// the key list of the function catalogue and the sided modifier names LCtrl, LShift,
// LAlt, LWin, RCtrl, RShift, RAlt, RWin. A name that fits several keys goes to the key
// whose own name it is ("7" is the main block's 7, "Num 7" the keypad's); a name that
// still fits several keys ("Shift") is refused with the candidates.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/parsed.h"
#include "db/records.h"
#include "model/keyboard_layout.h"
#include "remap/key_assignment.h"
#include "remap/key_function_catalogue.h"

namespace quorvex::cli {

inline constexpr int kHighestLayer = 3;

// --layer: 0 to 3. A number out of range is not usable (1), text that is no number is
// bad usage (2).
Parsed<int> ParseLayer(std::string_view text);

// A physical key of the layout.
Parsed<int> ParseLayoutKey(std::string_view text, const KeyboardLayout& layout);

// A key as a function (key:, combo:): any key code with a name or an entry in the key
// list, except Fn.
Parsed<int> ParseFunctionKey(std::string_view text, const KeyFunctionCatalogue& catalogue,
                             const KeyboardLayout& layout);

// A macro as the key page's macro list offers it.
struct MacroChoice {
  int id = 0;
  std::wstring stored_name;
  int event_count = 0;
};

struct FunctionContext {
  const KeyFunctionCatalogue& catalogue;
  const KeyboardLayout& layout;
  std::span<const MacroChoice> macros;
};

// A FUNCTION argument is what the key page gives a key.
using FunctionKind = AssignmentKind;
using FunctionArgument = KeyAssignment;

// FUNCTION: key:NAME|CODE, combo:MODS+KEY, mouse:VALUE, media:VALUE, shortcut:VALUE,
// kbfn:VALUE or macro:ID[:MODE[:COUNT]]; VALUEs in decimal or hexadecimal, checked
// against the catalogue, macros against the database's macros.
Parsed<FunctionArgument> ParseFunctionArgument(std::string_view text,
                                               const FunctionContext& context);

// The FUNCTION argument that gives a key the record's function; empty for a record
// that no argument produces (category 0 or 1, unknown values).
std::string FunctionArgumentText(const KeyMappingRecord& record);

// The word for a category in listings: "key", "macro", "mouse", "media", "shortcut",
// "kbfn", "none", or the number.
std::string CategoryWord(int category);

}  // namespace quorvex::cli
