#include "macro/macro_event.h"

#include <algorithm>
#include <cwctype>
#include <limits>

#include "model/key_code_table.h"

namespace quorvex {

namespace {

constexpr std::wstring_view kDownArrow = L"\u2193";
constexpr std::wstring_view kUpArrow = L"\u2191";
constexpr std::wstring_view kArrowGap = L"  ";

constexpr MouseButtonInfo kRecordedButtons[] = {kMouseLeft, kMouseRight, kMouseMiddle, kMouseBack,
                                                kMouseForward};

}  // namespace

bool IsKeyEvent(const MacroEvent& event) {
  return event.type == kMacroEventKeyDown || event.type == kMacroEventKeyUp;
}

bool IsMouseEvent(const MacroEvent& event) {
  return event.type == kMacroEventMouseDown || event.type == kMacroEventMouseUp;
}

bool IsPressEvent(const MacroEvent& event) {
  return event.type == kMacroEventKeyDown || event.type == kMacroEventMouseDown;
}

std::wstring PressText(bool released, std::wstring_view name) {
  std::wstring text(released ? kUpArrow : kDownArrow);
  text += kArrowGap;
  text += name;
  return text;
}

MacroEvent KeyEvent(int virtual_key, bool released, std::wstring_view name) {
  const std::wstring shown =
      name.empty() ? VirtualKeyName(virtual_key, KeyNameStyle::kRecorder) : std::wstring(name);
  return {released ? kMacroEventKeyUp : kMacroEventKeyDown, virtual_key, PressText(released, shown),
          kDefaultEventDelay};
}

int VirtualKeyOfKeyCode(int key_code) {
  if (key_code <= 0) return 0;
  // Several virtual keys can reach one key code (VK_SHIFT and VK_LSHIFT); the highest
  // is the sided modifier, which is what the recorder stores.
  for (int virtual_key = 0xFF; virtual_key > 0; --virtual_key) {
    if (KeyCodeTable::FromVirtualKey(virtual_key) == key_code) return virtual_key;
  }
  return 0;
}

MacroEvent MouseEvent(int button_mask, bool released) {
  return {released ? kMacroEventMouseUp : kMacroEventMouseDown, button_mask,
          PressText(released, MouseButtonName(button_mask)), kDefaultEventDelay};
}

MacroEvent PauseEvent(int milliseconds) {
  const int length = ClampPause(milliseconds);
  return {kMacroEventPause, length, std::to_wstring(length) + L" ms", kDefaultEventDelay};
}

std::wstring MouseButtonName(int button_mask) {
  for (const MouseButtonInfo& button : kRecordedButtons) {
    if (button.recorder_code == button_mask) return button.name;
  }
  return {};
}

int ClampPause(int milliseconds) {
  return std::clamp(milliseconds, kShortestPause, kLongestPause);
}

int NumberInText(std::wstring_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) negative = text[at++] == L'-';
  long long number = 0;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    number = std::min<long long>(number * 10 + (text[at] - L'0'), std::numeric_limits<int>::max());
  }
  return static_cast<int>(negative ? -number : number);
}

MacroEvent FromRecord(const MacroEventRecord& record) {
  return {record.type, record.value, record.text, record.delay};
}

MacroEventRecord ToRecord(const MacroEvent& event, int macro_id, int index) {
  MacroEventRecord record;
  record.macro_id = macro_id;
  record.type = event.type;
  record.index = index;
  record.value = event.value;
  record.delay = event.delay;
  record.text = event.text;
  return record;
}

std::optional<int> MouseMaskForChoice(int data) {
  for (const MouseButtonChoice& choice : kMouseButtonChoices) {
    if (choice.data == data) return choice.mask;
  }
  return std::nullopt;
}

int ChoiceForMouseMask(int mask) {
  for (const MouseButtonChoice& choice : kMouseButtonChoices) {
    if (choice.mask == mask) return choice.data;
  }
  return kMouseButtonChoices[0].data;
}

}  // namespace quorvex
