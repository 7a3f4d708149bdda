#pragma once
// The EVENT arguments of `macro set`:
//   down:KEY, up:KEY                      a key pressed or released (KEY as `keys set`
//                                         takes a key function: a name or 0xCODE)
//   mdown:BUTTON, mup:BUTTON              left, right, middle, back or forward
//   pause:MS                              a pause of 1 to 10000 ms
// each optionally followed by @DELAY, the milliseconds after the event (0 to 65535;
// 10 when left out). A word that is not an event is bad usage; a key, button or number
// out of range is not usable.

#include <string_view>

#include "cli/parsed.h"
#include "macro/macro_event.h"
#include "model/keyboard_layout.h"
#include "remap/key_function_catalogue.h"

namespace quorvex::cli {

inline constexpr int kLongestEventDelay = 0xFFFF;

Parsed<MacroEvent> ParseMacroEvent(std::string_view text, const KeyFunctionCatalogue& catalogue,
                                   const KeyboardLayout& layout);

// The EVENT argument that gives `event` back; empty for an event no argument gives.
std::string MacroEventArgument(const MacroEvent& event);

}  // namespace quorvex::cli
