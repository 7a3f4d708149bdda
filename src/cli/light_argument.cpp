#include "cli/light_argument.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/language_text.h"
#include "app/utf8.h"
#include "cli/key_argument.h"
#include "cli/numbers.h"
#include "protocol/lighting_commands.h"

namespace quorvex::cli {

std::wstring ModeName(const LightRecord& row) {
  const auto number = ParseDecimal(ToUtf8(row.name));
  return number ? GetText(*number) : row.name;
}

Parsed<int> RangeOption(const std::string& option, const std::string& text, int low, int high) {
  const auto value = ParseDecimal(text);
  if (!value || *value < low || *value > high) {
    return BadUsage(option + " is " + std::to_string(low) + " to " + std::to_string(high) +
                    ", not " + Quoted(text));
  }
  return *value;
}

Parsed<ColourValue> ParseColour(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
  const bool hex = digits.size() == 6 && std::ranges::all_of(digits, [](char c) {
                     return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                   });
  if (!hex) {
    return BadUsage("a colour is six hexadecimal digits RRGGBB (FF8000), not " + Quoted(text));
  }
  const auto byte = [&digits](std::size_t at) {
    return static_cast<uint8_t>(std::stoi(std::string(digits.substr(at, 2)), nullptr, 16));
  };
  return ColourFromRgb(byte(0), byte(2), byte(4));
}

Parsed<int> ParseMode(std::string_view text, const ModeList& modes, int zone) {
  const auto number = ParseDecimal(text);
  for (const LightRecord& row : modes.rows) {
    if (number ? row.mode == *number : Lower(ToUtf8(ModeName(row))) == Lower(text)) return row.mode;
  }
  return BadUsage("zone " + std::to_string(zone) + " has no mode " + Quoted(text) +
                  " (see 'light show --zone " + std::to_string(zone) + "')");
}

Parsed<KeyColour> ParseKeyColour(std::string_view text, const KeyboardLayout& layout) {
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) {
    return BadUsage("a key colour is KEY=RRGGBB (Esc=FF0000), not " + Quoted(text));
  }
  const Parsed<int> key = ParseLayoutKey(text.substr(0, equals), layout);
  if (!key.ok()) return key.problem();
  const Parsed<ColourValue> colour = ParseColour(text.substr(equals + 1));
  if (!colour.ok()) return colour.problem();
  if (ColourIndexOf(*key, layout.colorIndexByCode) < 0) {
    return BadUsage("key " + Quoted(text.substr(0, equals)) +
                    " has no light of its own on this keyboard");
  }
  return KeyColour{*key, *colour};
}

}  // namespace quorvex::cli
