#pragma once
// The one key code space of the system: USB HID Keyboard/Keypad usage ids (0x04 A ..
// 0xE7 right GUI), 0xFF for the keyboard's Fn key and 0 for no key. Layout files, key
// mapping records, function codes and the key test all speak it.

#include <string>

namespace quorvex {

inline constexpr int kNoKeyCode = 0;
inline constexpr int kFnKeyCode = 0xFF;
inline constexpr int kFirstModifierKeyCode = 0xE0;  // left Control
inline constexpr int kLastModifierKeyCode = 0xE7;   // right GUI

// Stateless key code operations; safe from any thread.
class KeyCodeTable {
 public:
  // The modifier-mask bit of a modifier key code (0xE0 -> 0x01 ... 0xE7 -> 0x80, the
  // HID boot-report order); any other code is returned unchanged.
  static constexpr int ModifierBit(int code) {
    return IsModifier(code) ? 1 << (code - kFirstModifierKeyCode) : code;
  }

  static constexpr bool IsModifier(int code) {
    return code >= kFirstModifierKeyCode && code <= kLastModifierKeyCode;
  }

  // The short label of a key code ("A", "Esc", "Num 7", "Fn", an arrow character);
  // empty for codes without a label.
  static std::wstring KeyName(int code);

  // The key code of a Windows virtual-key code; 0 where there is none. Also accepts the
  // three values above 255 that old stored data can carry (666, 301, 302).
  static int FromVirtualKey(int virtual_key);
};

}  // namespace quorvex
