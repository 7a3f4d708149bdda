#pragma once
// Translation of X11 key events into the Windows virtual-key codes that stored macros
// and key data use, so the key test and macro recording (which read X11 XInput2
// events) produce the same events as the Windows hooks and raw input would.

#include <cstdint>

namespace quorvex {

// The virtual-key code of an X11 keysym (the values of X11/keysymdef.h and
// xkbcommon-keysyms.h); 0 for keysyms without one. Letters of both cases, digits, F1..F24,
// the keypad (both Num Lock states: KP_7 gives VK_NUMPAD7, KP_Home gives VK_HOME, as on
// Windows), modifiers, the US punctuation keys of the first shift level and the
// multimedia keysyms are translated.
int VirtualKeyFromKeysym(std::uint32_t keysym);

// The keysym that stands for a virtual-key code on a US layout (VK_OEM_1 -> semicolon,
// VK_NUMPAD7 -> KP_7, VK_SEPARATOR -> KP_Enter); 0 for codes without one.
std::uint32_t KeysymFromVirtualKey(int virtual_key);

// What Windows reports for a physical key: its virtual-key code (US layout, Num Lock on)
// and its set-1 scan code with the extended flag of the low-level hook.
struct X11KeyTranslation {
  int virtual_key = 0;
  int scan_code = 0;
  bool extended = false;
};

// Translates an X11 keycode (the evdev key code + 8, as the X server and Xvfb number
// keys) by the key's position. Unknown keycodes give all zeros. Keypad Enter gives
// VK_RETURN with the extended flag, so CorrectNumericKeypadKey makes it VK_SEPARATOR.
X11KeyTranslation TranslateX11Keycode(int keycode);

// The X11 keycode of a physical key given by its evdev code.
inline constexpr int X11KeycodeFromEvdev(int evdev_code) {
  return evdev_code + 8;
}

}  // namespace quorvex
