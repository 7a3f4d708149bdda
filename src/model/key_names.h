#pragma once
// Names of Windows virtual keys and mouse buttons as the key test, key capture and
// macro recording show and store them, and the corrections those event sources apply
// before naming.

#include <cstdint>
#include <optional>
#include <string>

namespace quorvex {

// The two naming columns: macro recording and key capture name their events one way,
// the key test partly another ("Web-Home" against "Home", "Calculator" against "Cal").
enum class KeyNameStyle { kRecorder, kKeyTest };

// Display name of a virtual-key code. Modifiers, multimedia keys and a few others have
// fixed names; the rest are named the way the keyboard layout names the key (see
// KeyNameFromKeysym). Empty for codes that no key produces.
std::wstring VirtualKeyName(int virtual_key, KeyNameStyle style);

// Windows-style key name of an X11 keysym: the upper-case character for keys that
// type one ("A", ";"), "Num " and the character for the keypad ("Num 7"), and the
// usual names for the others ("Page Up", "Right Ctrl", "F5"). Empty for keysyms with
// no such name. The input layers may pass the keysym of the user's own layout.
std::wstring KeyNameFromKeysym(std::uint32_t keysym);

// VK_SHIFT, VK_CONTROL and VK_MENU become VK_LSHIFT, VK_LCONTROL and VK_LMENU; the key
// code table knows only the sided modifiers. Other codes are returned unchanged.
int LeftModifierFor(int virtual_key);

// Flags of a low-level keyboard hook event.
inline constexpr int kHookFlagExtended = 0x01;
inline constexpr int kHookFlagUp = 0x80;

// The recorder's numeric-keypad correction: a keypad key that is not flagged extended
// (flags exactly 0 or kHookFlagUp) records as its VK_NUMPADn / VK_DECIMAL whatever the
// Num Lock state, and the extended Enter (flags exactly kHookFlagExtended, with or
// without kHookFlagUp) records as VK_SEPARATOR. Any other event keeps its code.
int CorrectNumericKeypadKey(int virtual_key, int scan_code, int hook_flags);

// One decoded input event of the PC's keyboard or mouse.
enum class InputSource { kMouse = 1, kKeyboard = 2, kOther = 3 };

struct InputEvent {
  InputSource source = InputSource::kOther;
  bool up = false;  // released
  int code = 0;     // virtual-key code, or a button number of the event's naming
  std::wstring name;
};

// A mouse button with its name and its numbers: the recorder numbers buttons as the
// keyboard's mouse-button mask does, the key test by its own list; x11_button is the
// X11 button number that reports it.
struct MouseButtonInfo {
  const wchar_t* name;
  int recorder_code;
  int key_test_code;
  int x11_button;
};

inline constexpr MouseButtonInfo kMouseLeft{L"MouseL", 1, 1, 1};
inline constexpr MouseButtonInfo kMouseRight{L"MouseR", 2, 3, 3};
inline constexpr MouseButtonInfo kMouseMiddle{L"MouseM", 4, 2, 2};
inline constexpr MouseButtonInfo kMouseBack{L"Backward", 8, 7, 8};
inline constexpr MouseButtonInfo kMouseForward{L"Forward", 16, 8, 9};

// The button an X11 button number reports; nothing for the wheel (4..7) and others.
std::optional<MouseButtonInfo> MouseButtonFromX11(int x11_button);

}  // namespace quorvex
