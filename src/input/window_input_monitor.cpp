#include "input/window_input_monitor.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <iterator>

namespace quorvex {

namespace {

// The keysyms of the keypad's digit and point keys while Num Lock is off.
constexpr std::uint32_t kKeypadNavigationKeysyms[] = {
    XKB_KEY_KP_Insert, XKB_KEY_KP_End,   XKB_KEY_KP_Down,   XKB_KEY_KP_Next,
    XKB_KEY_KP_Left,   XKB_KEY_KP_Begin, XKB_KEY_KP_Right,  XKB_KEY_KP_Home,
    XKB_KEY_KP_Up,     XKB_KEY_KP_Prior, XKB_KEY_KP_Delete,
};

// The window system has already applied Num Lock to the keysym.
bool NumLockFromKeysym(std::uint32_t keysym) {
  return std::find(std::begin(kKeypadNavigationKeysyms), std::end(kKeypadNavigationKeysyms),
                   keysym) == std::end(kKeypadNavigationKeysyms);
}

}  // namespace

bool WindowInputMonitor::SetMode(InputMode mode) {
  translator_.SetMode(mode);
  InputModeOutcome outcome;
  outcome.mode = mode;
  if (GrabsKeyboard(mode)) {
    outcome.message = "only keys typed into this window are seen; other programs still get theirs";
  }
  listener_.OnModeApplied(outcome);
  return true;
}

bool WindowInputMonitor::FeedKey(const WindowKeyEvent& key) {
  const InputMode mode = translator_.Mode();
  if (key.auto_repeat && key.up) return GrabsKeyboard(mode);
  const std::optional<PcInputEvent> event = translator_.Translate(KeyReport{
      key.native_keycode, key.keysym, key.up, NumLockFromKeysym(key.keysym), key.time_ms});
  if (event) listener_.OnInputEvent(*event);
  return GrabsKeyboard(mode);
}

void WindowInputMonitor::FeedButton(const WindowButtonEvent& button) {
  const std::optional<PcInputEvent> event = translator_.Translate(
      ButtonReport{button.x11_button, button.up, button.time_ms, button.global_position});
  if (event) listener_.OnInputEvent(*event);
}

}  // namespace quorvex
