#include "cli/macro_argument.h"

#include <algorithm>
#include <string>

#include "cli/key_argument.h"
#include "cli/numbers.h"
#include "cli/output.h"
#include "model/key_code_table.h"

namespace quorvex::cli {

namespace {

struct MouseButtonWord {
  std::string_view word;
  int mask;
};

constexpr MouseButtonWord kMouseButtonWords[] = {
    {"left", 1}, {"right", 2}, {"middle", 4}, {"back", 8}, {"forward", 16},
};

constexpr char kEventForms[] =
    "down:KEY, up:KEY, mdown:BUTTON, mup:BUTTON or pause:MS, optionally with @DELAY";

Parsed<int> ParseDelay(std::string_view text, std::string_view event) {
  const auto delay = ParseDecimal(text);
  if (!delay) return BadUsage("the delay of " + Quoted(event) + " is not a number");
  if (*delay > kLongestEventDelay) {
    return NotUsable("the delay of " + Quoted(event) + " is longer than 65535 ms");
  }
  return *delay;
}

Parsed<MacroEvent> ParseKeyEvent(std::string_view name, bool released,
                                 const KeyFunctionCatalogue& catalogue,
                                 const KeyboardLayout& layout) {
  const Parsed<int> key = ParseFunctionKey(name, catalogue, layout);
  if (!key.ok()) return key.problem();
  const int virtual_key = VirtualKeyOfKeyCode(*key);
  if (virtual_key == 0) {
    return NotUsable("key " + Quoted(name) + " cannot be recorded in a macro");
  }
  return KeyEvent(virtual_key, released);
}

Parsed<MacroEvent> ParseMouseEvent(std::string_view name, bool released) {
  const std::string word = Lower(name);
  for (const MouseButtonWord& button : kMouseButtonWords) {
    if (button.word == word) return MouseEvent(button.mask, released);
  }
  return NotUsable("unknown mouse button " + Quoted(name) +
                   ": expected left, right, middle, back or forward");
}

Parsed<MacroEvent> ParsePause(std::string_view text) {
  const auto length = ParseDecimal(text);
  if (!length) return BadUsage("a pause is a number of milliseconds, not " + Quoted(text));
  if (*length < kShortestPause || *length > kLongestPause) {
    return NotUsable("a pause is 1 to 10000 ms, not " + std::string(text));
  }
  return PauseEvent(*length);
}

}  // namespace

Parsed<MacroEvent> ParseMacroEvent(std::string_view text, const KeyFunctionCatalogue& catalogue,
                                   const KeyboardLayout& layout) {
  std::string_view body = text;
  int delay = kDefaultEventDelay;
  if (const auto at = text.rfind('@'); at != std::string_view::npos) {
    const Parsed<int> parsed = ParseDelay(text.substr(at + 1), text);
    if (!parsed.ok()) return parsed.problem();
    delay = *parsed;
    body = text.substr(0, at);
  }
  const auto colon = body.find(':');
  if (colon == std::string_view::npos || colon + 1 == body.size()) {
    return BadUsage("malformed event " + Quoted(text) + ": expected " + kEventForms);
  }
  const std::string kind = Lower(body.substr(0, colon));
  const std::string_view rest = body.substr(colon + 1);
  Parsed<MacroEvent> event =
      BadUsage("unknown event " + Quoted(text) + ": expected " + kEventForms);
  if (kind == "down" || kind == "up") {
    event = ParseKeyEvent(rest, kind == "up", catalogue, layout);
  } else if (kind == "mdown" || kind == "mup") {
    event = ParseMouseEvent(rest, kind == "mup");
  } else if (kind == "pause") {
    event = ParsePause(rest);
  }
  if (!event.ok()) return event;
  MacroEvent result = *event;
  result.delay = delay;
  return result;
}

std::string MacroEventArgument(const MacroEvent& event) {
  std::string body;
  switch (event.type) {
    case kMacroEventKeyDown:
    case kMacroEventKeyUp: {
      const int key_code = KeyCodeTable::FromVirtualKey(event.value);
      if (key_code == 0) return {};
      body = std::string(event.type == kMacroEventKeyDown ? "down:" : "up:") + HexText(key_code);
      break;
    }
    case kMacroEventMouseDown:
    case kMacroEventMouseUp: {
      const auto button = std::ranges::find(kMouseButtonWords, event.value, &MouseButtonWord::mask);
      if (button == std::end(kMouseButtonWords)) return {};
      body = std::string(event.type == kMacroEventMouseDown ? "mdown:" : "mup:") +
             std::string(button->word);
      break;
    }
    case kMacroEventPause:
      body = "pause:" + std::to_string(event.value);
      break;
    default:
      return {};
  }
  return body + "@" + std::to_string(event.delay);
}

}  // namespace quorvex::cli
