#include "input/input_translator.h"

#include "model/virtual_keys.h"
#include "model/x11_key_translation.h"

namespace quorvex {

namespace {

// The keypad with Num Lock off: what its digit and point keys report instead.
struct KeypadNavigationRow {
  int digit_key;
  int navigation_key;
};

constexpr KeypadNavigationRow kKeypadNavigation[] = {
    {VK_NUMPAD0, VK_INSERT}, {VK_NUMPAD1, VK_END},   {VK_NUMPAD2, VK_DOWN},   {VK_NUMPAD3, VK_NEXT},
    {VK_NUMPAD4, VK_LEFT},   {VK_NUMPAD5, VK_CLEAR}, {VK_NUMPAD6, VK_RIGHT},  {VK_NUMPAD7, VK_HOME},
    {VK_NUMPAD8, VK_UP},     {VK_NUMPAD9, VK_PRIOR}, {VK_DECIMAL, VK_DELETE},
};

struct PhysicalKey {
  X11KeyTranslation translation;
  bool known = false;
};

// The key by its position; a key the position table does not know is taken by the
// keysym it typed, where the reporter knows that.
PhysicalKey Identify(const KeyReport& key) {
  PhysicalKey physical{TranslateX11Keycode(key.x11_keycode), true};
  if (physical.translation.virtual_key == 0) {
    physical.translation = {VirtualKeyFromKeysym(key.keysym), 0, false};
  }
  physical.known = physical.translation.virtual_key != 0;
  return physical;
}

int WithNumLock(int virtual_key, bool num_lock) {
  if (num_lock) return virtual_key;
  for (const KeypadNavigationRow& row : kKeypadNavigation) {
    if (row.digit_key == virtual_key) return row.navigation_key;
  }
  return virtual_key;
}

}  // namespace

int KeyTestVirtualKey(int x11_keycode, bool num_lock) {
  return WithNumLock(TranslateX11Keycode(x11_keycode).virtual_key, num_lock);
}

void InputTranslator::SetMode(InputMode mode) {
  mode_ = mode;
  held_keycodes_.clear();
}

std::optional<PcInputEvent> InputTranslator::Translate(const KeyReport& key) {
  if (mode_ == InputMode::kOff) return std::nullopt;
  const PhysicalKey physical = Identify(key);
  if (!physical.known) return std::nullopt;

  // As the system reports it before any hook sees it: keypad keys by Num Lock.
  int virtual_key = WithNumLock(physical.translation.virtual_key, key.num_lock);
  KeyNameStyle style = KeyNameStyle::kKeyTest;
  if (mode_ != InputMode::kKeyTest) {
    const int flags =
        (physical.translation.extended ? kHookFlagExtended : 0) | (key.up ? kHookFlagUp : 0);
    virtual_key = LeftModifierFor(
        CorrectNumericKeypadKey(virtual_key, physical.translation.scan_code, flags));
    style = KeyNameStyle::kRecorder;
  }

  PcInputEvent event;
  event.event = {InputSource::kKeyboard, key.up, virtual_key, VirtualKeyName(virtual_key, style)};
  event.mode = mode_;
  event.time_ms = key.time_ms;
  // Held keys are tracked by position, so a Num Lock change while a keypad key is held
  // still pairs its press with its release.
  const int id = key.x11_keycode != 0 ? key.x11_keycode : -virtual_key;
  if (key.up) {
    held_keycodes_.erase(id);
  } else {
    event.repeat = !held_keycodes_.insert(id).second;
  }
  return event;
}

std::optional<PcInputEvent> InputTranslator::Translate(const ButtonReport& report) const {
  if (mode_ == InputMode::kOff) return std::nullopt;
  const std::optional<MouseButtonInfo> button = MouseButtonFromX11(report.x11_button);
  if (!button) return std::nullopt;
  PcInputEvent event;
  const int code = mode_ == InputMode::kKeyTest ? button->key_test_code : button->recorder_code;
  event.event = {InputSource::kMouse, report.up, code, button->name};
  event.mode = mode_;
  event.time_ms = report.time_ms;
  event.pointer = report.pointer;
  return event;
}

}  // namespace quorvex
