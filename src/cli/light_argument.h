#pragma once
// The values of the `light` commands: option ranges, colours, modes and KEY=RRGGBB.
// Every refusal is bad usage (exit status 2) with a one-line message.

#include <string>
#include <string_view>

#include "cli/parsed.h"
#include "lighting/light_modes.h"
#include "model/keyboard_layout.h"
#include "protocol/colour_value.h"

namespace quorvex::cli {

// A number in [low, high] for `option`.
Parsed<int> RangeOption(const std::string& option, const std::string& text, int low, int high);

// "RRGGBB" (an optional leading '#') as a colour value.
Parsed<ColourValue> ParseColour(std::string_view text);

// A mode's name as `light show` prints it: the language text its stored name numbers, or
// the stored name.
std::wstring ModeName(const LightRecord& row);

// MODE: a mode number the zone lists, or its name as `light show` prints it (any case).
Parsed<int> ParseMode(std::string_view text, const ModeList& modes, int zone);

// KEY=RRGGBB: a key of `layout` that has a light of its own, and its colour.
Parsed<KeyColour> ParseKeyColour(std::string_view text, const KeyboardLayout& layout);

}  // namespace quorvex::cli
