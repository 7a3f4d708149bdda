#pragma once
// One line of a macro's event list as the editor and the recorder handle it, and the
// texts the list shows for it. Stored as a row of t_macrorecord (its position in the
// list becomes record_index).

#include <optional>
#include <string>
#include <string_view>

#include "app/text_ids.h"
#include "db/records.h"
#include "model/key_names.h"
#include "protocol/macro_image.h"

namespace quorvex {

// The wait after an event that nothing measured or fixed.
inline constexpr int kDefaultEventDelay = 10;
// Pause events and the fixed delay take 1..10000 ms.
inline constexpr int kShortestPause = 1;
inline constexpr int kLongestPause = 10000;

struct MacroEvent {
  int type = 0;   // kMacroEvent* of protocol/macro_image.h
  int value = 0;  // virtual-key code, mouse-button mask or pause length
  std::wstring text;
  int delay = kDefaultEventDelay;  // milliseconds after this event

  friend bool operator==(const MacroEvent&, const MacroEvent&) = default;
};

bool IsKeyEvent(const MacroEvent& event);
bool IsMouseEvent(const MacroEvent& event);
bool IsPressEvent(const MacroEvent& event);  // key or mouse button pressed

// "↓  name" for a press, "↑  name" for a release (an arrow and two spaces).
std::wstring PressText(bool released, std::wstring_view name);

// A key pressed or released; without a name, the recorder's name of the key.
MacroEvent KeyEvent(int virtual_key, bool released, std::wstring_view name = {});
// The virtual-key code a stored key event takes for the keyboard's key code `key_code`
// (the sided one for modifiers); 0 for a key code no virtual key reaches.
int VirtualKeyOfKeyCode(int key_code);
// A mouse button (mask 1, 2, 4, 8 or 16) pressed or released, named as the recorder
// names it.
MacroEvent MouseEvent(int button_mask, bool released);
// "%d ms", the length limited to 1..10000.
MacroEvent PauseEvent(int milliseconds);

// The recorder's name of a mouse-button mask ("MouseL" ...); empty for other values.
std::wstring MouseButtonName(int button_mask);

// Pause lengths and fixed delays outside 1..10000 are corrected, never refused.
int ClampPause(int milliseconds);
// The number an edit holds ("%d" read leniently: leading digits, 0 without any).
int NumberInText(std::wstring_view text);

MacroEvent FromRecord(const MacroEventRecord& record);
MacroEventRecord ToRecord(const MacroEvent& event, int macro_id, int index);

// ---- Mouse-button chooser of the event editor

struct MouseButtonChoice {
  int data;  // the chooser item's data
  int text;  // its language text
  int mask;  // the button mask it writes into a mouse event
};

// In the chooser's order; the first is selected for a new editor.
inline constexpr MouseButtonChoice kMouseButtonChoices[] = {
    {0x5A, kTextMouseLeft, kMouseLeft.recorder_code},        // mask 1
    {0x5C, kTextMouseRight, kMouseRight.recorder_code},      // mask 2
    {0x5B, kTextMouseMiddle, kMouseMiddle.recorder_code},    // mask 4
    {0x5E, kTextMouseForward, kMouseForward.recorder_code},  // mask 16
    {0x5F, kTextMouseBack, kMouseBack.recorder_code},        // mask 8
};

std::optional<int> MouseMaskForChoice(int data);
// The chooser data showing `mask`; the first item's for a mask no item has.
int ChoiceForMouseMask(int mask);

}  // namespace quorvex
