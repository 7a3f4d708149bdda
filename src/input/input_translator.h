#pragma once
// Turns what an X server or a window system reports about a key or a mouse button into
// the PcInputEvent of a mode: the key test names and numbers events as raw input does,
// capture and recording as the low-level hooks do (keypad correction, left modifiers
// for the generic ones, recorder names and button masks). No X11 or Qt calls, so the
// X11 monitor and the window's fallback share it.

#include <cstdint>
#include <optional>
#include <set>

#include "input/input_monitor.h"

namespace quorvex {

// A key went down or up.
struct KeyReport {
  int x11_keycode = 0;       // evdev code + 8, as X servers and xkbcommon number keys
  std::uint32_t keysym = 0;  // the keysym typed, where known; 0 for raw events
  bool up = false;
  // Num Lock state when the key was pressed: the key test reports the keypad's
  // navigation keys (VK_HOME for keypad 7) while it is off, as Windows does.
  bool num_lock = true;
  std::uint32_t time_ms = 0;
};

// A mouse button went down or up.
struct ButtonReport {
  int x11_button = 0;  // 1 left, 2 middle, 3 right, 8 back, 9 forward; 4..7 the wheel
  bool up = false;
  std::uint32_t time_ms = 0;
  std::optional<ScreenPoint> pointer;
};

// The virtual-key code the key test reports for a key at `x11_keycode`: the keypad's
// digit and point keys give their navigation keys while Num Lock is off. 0 for keys
// without one.
int KeyTestVirtualKey(int x11_keycode, bool num_lock);

class InputTranslator {
 public:
  InputMode Mode() const { return mode_; }
  // Changes the naming; keys held so far are forgotten, so their repeats and releases
  // count as fresh events of the new mode.
  void SetMode(InputMode mode);

  // Nothing for keys and buttons that have no code (the wheel, unknown keys) and for
  // every event in mode kOff.
  std::optional<PcInputEvent> Translate(const KeyReport& key);
  std::optional<PcInputEvent> Translate(const ButtonReport& button) const;

 private:
  InputMode mode_ = InputMode::kOff;
  std::set<int> held_keycodes_;
};

}  // namespace quorvex
