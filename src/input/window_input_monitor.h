#pragma once
// The input monitor for sessions without an X server (a Wayland session without
// XWayland access): the window hands it its own key and mouse events, so it sees input
// only while the window has the focus, and it cannot keep keys from other programs.
// Only the translation lives here; the window turns its toolkit's events into the
// plain reports below.

#include <cstdint>

#include "input/input_monitor.h"
#include "input/input_translator.h"

namespace quorvex {

// A key event of the window.
struct WindowKeyEvent {
  int native_keycode = 0;    // the xkb keycode (evdev code + 8) the window system reports
  std::uint32_t keysym = 0;  // the keysym typed, 0 when unknown
  bool up = false;
  // Auto-repeat as the window system marks it. Some report each repeat as a release
  // followed by a press; such releases are dropped, the presses count as repeats.
  bool auto_repeat = false;
  std::uint32_t time_ms = 0;
};

// A mouse button event of the window.
struct WindowButtonEvent {
  int x11_button = 0;  // 1 left, 2 middle, 3 right, 8 back, 9 forward
  bool up = false;
  std::uint32_t time_ms = 0;
  ScreenPoint global_position;
};

class WindowInputMonitor final : public InputMonitor {
 public:
  explicit WindowInputMonitor(InputListener& listener) : listener_(listener) {}

  // Takes effect at once; the outcome is reported before it returns.
  [[nodiscard]] bool SetMode(InputMode mode) override;
  bool SeesWholeDesktop() const override { return false; }

  // Translates and reports the event. True when the window should not process the key
  // any further (capture and recording take typed keys, as the grab does on X11).
  bool FeedKey(const WindowKeyEvent& key);
  void FeedButton(const WindowButtonEvent& button);

 private:
  InputListener& listener_;
  InputTranslator translator_;
};

}  // namespace quorvex
