#include "model/x11_key_translation.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "model/virtual_keys.h"

namespace quorvex {

namespace {

struct KeysymRow {
  std::uint32_t keysym;
  int virtual_key;
};

// Both directions take the first matching row, so for a virtual key the keysym that
// names it comes first (Return before KP_Enter, Home before KP_Home), and keypad Enter
// reads as VK_RETURN (as Windows reports it) while VK_SEPARATOR is still named by it.
constexpr KeysymRow kKeysymRows[] = {
    {XKB_KEY_BackSpace, VK_BACK},
    {XKB_KEY_Tab, VK_TAB},
    {XKB_KEY_ISO_Left_Tab, VK_TAB},
    {XKB_KEY_Clear, VK_CLEAR},
    {XKB_KEY_Return, VK_RETURN},
    {XKB_KEY_KP_Enter, VK_RETURN},
    {XKB_KEY_KP_Enter, VK_SEPARATOR},
    {XKB_KEY_KP_Separator, VK_SEPARATOR},
    {XKB_KEY_Pause, VK_PAUSE},
    {XKB_KEY_Caps_Lock, VK_CAPITAL},
    {XKB_KEY_Escape, VK_ESCAPE},
    {XKB_KEY_space, VK_SPACE},
    {XKB_KEY_Prior, VK_PRIOR},
    {XKB_KEY_Next, VK_NEXT},
    {XKB_KEY_End, VK_END},
    {XKB_KEY_Home, VK_HOME},
    {XKB_KEY_Left, VK_LEFT},
    {XKB_KEY_Up, VK_UP},
    {XKB_KEY_Right, VK_RIGHT},
    {XKB_KEY_Down, VK_DOWN},
    {XKB_KEY_Select, VK_SELECT},
    {XKB_KEY_Execute, VK_EXECUTE},
    {XKB_KEY_Print, VK_SNAPSHOT},
    {XKB_KEY_Sys_Req, VK_SNAPSHOT},
    {XKB_KEY_Insert, VK_INSERT},
    {XKB_KEY_Delete, VK_DELETE},
    {XKB_KEY_Help, VK_HELP},
    {XKB_KEY_Super_L, VK_LWIN},
    {XKB_KEY_Super_R, VK_RWIN},
    {XKB_KEY_Menu, VK_APPS},
    {XKB_KEY_KP_Multiply, VK_MULTIPLY},
    {XKB_KEY_KP_Add, VK_ADD},
    {XKB_KEY_KP_Subtract, VK_SUBTRACT},
    {XKB_KEY_KP_Decimal, VK_DECIMAL},
    {XKB_KEY_KP_Divide, VK_DIVIDE},
    {XKB_KEY_Num_Lock, VK_NUMLOCK},
    {XKB_KEY_Scroll_Lock, VK_SCROLL},
    {XKB_KEY_Shift_L, VK_LSHIFT},
    {XKB_KEY_Shift_R, VK_RSHIFT},
    {XKB_KEY_Control_L, VK_LCONTROL},
    {XKB_KEY_Control_R, VK_RCONTROL},
    {XKB_KEY_Alt_L, VK_LMENU},
    {XKB_KEY_Alt_R, VK_RMENU},
    {XKB_KEY_ISO_Level3_Shift, VK_RMENU},  // AltGr
    {XKB_KEY_semicolon, VK_OEM_1},
    {XKB_KEY_equal, VK_OEM_PLUS},
    {XKB_KEY_comma, VK_OEM_COMMA},
    {XKB_KEY_minus, VK_OEM_MINUS},
    {XKB_KEY_period, VK_OEM_PERIOD},
    {XKB_KEY_slash, VK_OEM_2},
    {XKB_KEY_grave, VK_OEM_3},
    {XKB_KEY_bracketleft, VK_OEM_4},
    {XKB_KEY_backslash, VK_OEM_5},
    {XKB_KEY_bracketright, VK_OEM_6},
    {XKB_KEY_apostrophe, VK_OEM_7},
    {XKB_KEY_less, VK_OEM_102},
    // The keypad with Num Lock off, after the keys whose names they share.
    {XKB_KEY_KP_Home, VK_HOME},
    {XKB_KEY_KP_Up, VK_UP},
    {XKB_KEY_KP_Prior, VK_PRIOR},
    {XKB_KEY_KP_Left, VK_LEFT},
    {XKB_KEY_KP_Begin, VK_CLEAR},
    {XKB_KEY_KP_Right, VK_RIGHT},
    {XKB_KEY_KP_End, VK_END},
    {XKB_KEY_KP_Down, VK_DOWN},
    {XKB_KEY_KP_Next, VK_NEXT},
    {XKB_KEY_KP_Insert, VK_INSERT},
    {XKB_KEY_KP_Delete, VK_DELETE},
    {XKB_KEY_XF86Back, VK_BROWSER_BACK},
    {XKB_KEY_XF86Forward, VK_BROWSER_FORWARD},
    {XKB_KEY_XF86Reload, VK_BROWSER_REFRESH},
    {XKB_KEY_XF86Stop, VK_BROWSER_STOP},
    {XKB_KEY_XF86Search, VK_BROWSER_SEARCH},
    {XKB_KEY_XF86Favorites, VK_BROWSER_FAVORITES},
    {XKB_KEY_XF86HomePage, VK_BROWSER_HOME},
    {XKB_KEY_XF86AudioMute, VK_VOLUME_MUTE},
    {XKB_KEY_XF86AudioLowerVolume, VK_VOLUME_DOWN},
    {XKB_KEY_XF86AudioRaiseVolume, VK_VOLUME_UP},
    {XKB_KEY_XF86AudioNext, VK_MEDIA_NEXT_TRACK},
    {XKB_KEY_XF86AudioPrev, VK_MEDIA_PREV_TRACK},
    {XKB_KEY_XF86AudioStop, VK_MEDIA_STOP},
    {XKB_KEY_XF86AudioPlay, VK_MEDIA_PLAY_PAUSE},
    {XKB_KEY_XF86AudioPause, VK_MEDIA_PLAY_PAUSE},
    {XKB_KEY_XF86Mail, VK_LAUNCH_MAIL},
    {XKB_KEY_XF86AudioMedia, VK_LAUNCH_MEDIA_SELECT},
    {XKB_KEY_XF86Tools, VK_LAUNCH_MEDIA_SELECT},
    {XKB_KEY_XF86MyComputer, VK_LAUNCH_APP1},
    {XKB_KEY_XF86Calculator, VK_LAUNCH_APP2},
};

// Position of a physical key: evdev code, virtual key, set-1 scan code, extended flag.
struct KeycodeRow {
  int evdev_code;
  int virtual_key;
  int scan_code;
  bool extended;
};

constexpr KeycodeRow kKeycodeRows[] = {
    {KEY_ESC, VK_ESCAPE, 0x01, false},
    {KEY_1, '1', 0x02, false},
    {KEY_2, '2', 0x03, false},
    {KEY_3, '3', 0x04, false},
    {KEY_4, '4', 0x05, false},
    {KEY_5, '5', 0x06, false},
    {KEY_6, '6', 0x07, false},
    {KEY_7, '7', 0x08, false},
    {KEY_8, '8', 0x09, false},
    {KEY_9, '9', 0x0A, false},
    {KEY_0, '0', 0x0B, false},
    {KEY_MINUS, VK_OEM_MINUS, 0x0C, false},
    {KEY_EQUAL, VK_OEM_PLUS, 0x0D, false},
    {KEY_BACKSPACE, VK_BACK, 0x0E, false},
    {KEY_TAB, VK_TAB, 0x0F, false},
    {KEY_Q, 'Q', 0x10, false},
    {KEY_W, 'W', 0x11, false},
    {KEY_E, 'E', 0x12, false},
    {KEY_R, 'R', 0x13, false},
    {KEY_T, 'T', 0x14, false},
    {KEY_Y, 'Y', 0x15, false},
    {KEY_U, 'U', 0x16, false},
    {KEY_I, 'I', 0x17, false},
    {KEY_O, 'O', 0x18, false},
    {KEY_P, 'P', 0x19, false},
    {KEY_LEFTBRACE, VK_OEM_4, 0x1A, false},
    {KEY_RIGHTBRACE, VK_OEM_6, 0x1B, false},
    {KEY_ENTER, VK_RETURN, 0x1C, false},
    {KEY_LEFTCTRL, VK_LCONTROL, 0x1D, false},
    {KEY_A, 'A', 0x1E, false},
    {KEY_S, 'S', 0x1F, false},
    {KEY_D, 'D', 0x20, false},
    {KEY_F, 'F', 0x21, false},
    {KEY_G, 'G', 0x22, false},
    {KEY_H, 'H', 0x23, false},
    {KEY_J, 'J', 0x24, false},
    {KEY_K, 'K', 0x25, false},
    {KEY_L, 'L', 0x26, false},
    {KEY_SEMICOLON, VK_OEM_1, 0x27, false},
    {KEY_APOSTROPHE, VK_OEM_7, 0x28, false},
    {KEY_GRAVE, VK_OEM_3, 0x29, false},
    {KEY_LEFTSHIFT, VK_LSHIFT, 0x2A, false},
    {KEY_BACKSLASH, VK_OEM_5, 0x2B, false},
    {KEY_Z, 'Z', 0x2C, false},
    {KEY_X, 'X', 0x2D, false},
    {KEY_C, 'C', 0x2E, false},
    {KEY_V, 'V', 0x2F, false},
    {KEY_B, 'B', 0x30, false},
    {KEY_N, 'N', 0x31, false},
    {KEY_M, 'M', 0x32, false},
    {KEY_COMMA, VK_OEM_COMMA, 0x33, false},
    {KEY_DOT, VK_OEM_PERIOD, 0x34, false},
    {KEY_SLASH, VK_OEM_2, 0x35, false},
    {KEY_RIGHTSHIFT, VK_RSHIFT, 0x36, false},
    {KEY_KPASTERISK, VK_MULTIPLY, 0x37, false},
    {KEY_LEFTALT, VK_LMENU, 0x38, false},
    {KEY_SPACE, VK_SPACE, 0x39, false},
    {KEY_CAPSLOCK, VK_CAPITAL, 0x3A, false},
    {KEY_F1, VK_F1, 0x3B, false},
    {KEY_F2, VK_F1 + 1, 0x3C, false},
    {KEY_F3, VK_F1 + 2, 0x3D, false},
    {KEY_F4, VK_F1 + 3, 0x3E, false},
    {KEY_F5, VK_F1 + 4, 0x3F, false},
    {KEY_F6, VK_F1 + 5, 0x40, false},
    {KEY_F7, VK_F1 + 6, 0x41, false},
    {KEY_F8, VK_F1 + 7, 0x42, false},
    {KEY_F9, VK_F1 + 8, 0x43, false},
    {KEY_F10, VK_F1 + 9, 0x44, false},
    {KEY_NUMLOCK, VK_NUMLOCK, 0x45, true},
    {KEY_SCROLLLOCK, VK_SCROLL, 0x46, false},
    {KEY_KP7, VK_NUMPAD7, 0x47, false},
    {KEY_KP8, VK_NUMPAD8, 0x48, false},
    {KEY_KP9, VK_NUMPAD9, 0x49, false},
    {KEY_KPMINUS, VK_SUBTRACT, 0x4A, false},
    {KEY_KP4, VK_NUMPAD4, 0x4B, false},
    {KEY_KP5, VK_NUMPAD5, 0x4C, false},
    {KEY_KP6, VK_NUMPAD6, 0x4D, false},
    {KEY_KPPLUS, VK_ADD, 0x4E, false},
    {KEY_KP1, VK_NUMPAD1, 0x4F, false},
    {KEY_KP2, VK_NUMPAD2, 0x50, false},
    {KEY_KP3, VK_NUMPAD3, 0x51, false},
    {KEY_KP0, VK_NUMPAD0, 0x52, false},
    {KEY_KPDOT, VK_DECIMAL, 0x53, false},
    {KEY_102ND, VK_OEM_102, 0x56, false},
    {KEY_F11, VK_F1 + 10, 0x57, false},
    {KEY_F12, VK_F12, 0x58, false},
    {KEY_KPENTER, VK_RETURN, 0x1C, true},
    {KEY_RIGHTCTRL, VK_RCONTROL, 0x1D, true},
    {KEY_KPSLASH, VK_DIVIDE, 0x35, true},
    {KEY_SYSRQ, VK_SNAPSHOT, 0x37, true},
    {KEY_RIGHTALT, VK_RMENU, 0x38, true},
    {KEY_HOME, VK_HOME, 0x47, true},
    {KEY_UP, VK_UP, 0x48, true},
    {KEY_PAGEUP, VK_PRIOR, 0x49, true},
    {KEY_LEFT, VK_LEFT, 0x4B, true},
    {KEY_RIGHT, VK_RIGHT, 0x4D, true},
    {KEY_END, VK_END, 0x4F, true},
    {KEY_DOWN, VK_DOWN, 0x50, true},
    {KEY_PAGEDOWN, VK_NEXT, 0x51, true},
    {KEY_INSERT, VK_INSERT, 0x52, true},
    {KEY_DELETE, VK_DELETE, 0x53, true},
    {KEY_MUTE, VK_VOLUME_MUTE, 0x20, true},
    {KEY_VOLUMEDOWN, VK_VOLUME_DOWN, 0x2E, true},
    {KEY_VOLUMEUP, VK_VOLUME_UP, 0x30, true},
    {KEY_PAUSE, VK_PAUSE, 0x45, false},
    {KEY_LEFTMETA, VK_LWIN, 0x5B, true},
    {KEY_RIGHTMETA, VK_RWIN, 0x5C, true},
    {KEY_COMPOSE, VK_APPS, 0x5D, true},
    {KEY_STOP, VK_BROWSER_STOP, 0x68, true},
    {KEY_CALC, VK_LAUNCH_APP2, 0x21, true},
    {KEY_MAIL, VK_LAUNCH_MAIL, 0x6C, true},
    {KEY_BOOKMARKS, VK_BROWSER_FAVORITES, 0x66, true},
    {KEY_COMPUTER, VK_LAUNCH_APP1, 0x6B, true},
    {KEY_BACK, VK_BROWSER_BACK, 0x6A, true},
    {KEY_FORWARD, VK_BROWSER_FORWARD, 0x69, true},
    {KEY_NEXTSONG, VK_MEDIA_NEXT_TRACK, 0x19, true},
    {KEY_PLAYPAUSE, VK_MEDIA_PLAY_PAUSE, 0x22, true},
    {KEY_PREVIOUSSONG, VK_MEDIA_PREV_TRACK, 0x10, true},
    {KEY_STOPCD, VK_MEDIA_STOP, 0x24, true},
    {KEY_CONFIG, VK_LAUNCH_MEDIA_SELECT, 0x6D, true},
    {KEY_HOMEPAGE, VK_BROWSER_HOME, 0x32, true},
    {KEY_REFRESH, VK_BROWSER_REFRESH, 0x67, true},
    {KEY_F13, VK_F13, 0x64, false},
    {KEY_F14, VK_F13 + 1, 0x65, false},
    {KEY_F15, VK_F13 + 2, 0x66, false},
    {KEY_F16, VK_F13 + 3, 0x67, false},
    {KEY_F17, VK_F13 + 4, 0x68, false},
    {KEY_F18, VK_F13 + 5, 0x69, false},
    {KEY_F19, VK_F13 + 6, 0x6A, false},
    {KEY_F20, VK_F13 + 7, 0x6B, false},
    {KEY_F21, VK_F13 + 8, 0x6C, false},
    {KEY_F22, VK_F13 + 9, 0x6D, false},
    {KEY_F23, VK_F13 + 10, 0x6E, false},
    {KEY_F24, VK_F24, 0x76, false},
    {KEY_SEARCH, VK_BROWSER_SEARCH, 0x65, true},
    {KEY_MEDIA, VK_LAUNCH_MEDIA_SELECT, 0x6D, true},
};

}  // namespace

int VirtualKeyFromKeysym(std::uint32_t keysym) {
  if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z) return 'A' + static_cast<int>(keysym - XKB_KEY_a);
  if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z) return 'A' + static_cast<int>(keysym - XKB_KEY_A);
  if (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9) return '0' + static_cast<int>(keysym - XKB_KEY_0);
  if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F24) {
    return VK_F1 + static_cast<int>(keysym - XKB_KEY_F1);
  }
  if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9) {
    return VK_NUMPAD0 + static_cast<int>(keysym - XKB_KEY_KP_0);
  }
  for (const KeysymRow& row : kKeysymRows) {
    if (row.keysym == keysym) return row.virtual_key;
  }
  return 0;
}

std::uint32_t KeysymFromVirtualKey(int virtual_key) {
  if (virtual_key >= 'A' && virtual_key <= 'Z') return XKB_KEY_a + (virtual_key - 'A');
  if (virtual_key >= '0' && virtual_key <= '9') return XKB_KEY_0 + (virtual_key - '0');
  if (virtual_key >= VK_F1 && virtual_key <= VK_F24) return XKB_KEY_F1 + (virtual_key - VK_F1);
  if (virtual_key >= VK_NUMPAD0 && virtual_key <= VK_NUMPAD9) {
    return XKB_KEY_KP_0 + (virtual_key - VK_NUMPAD0);
  }
  for (const KeysymRow& row : kKeysymRows) {
    if (row.virtual_key == virtual_key) return row.keysym;
  }
  return 0;
}

X11KeyTranslation TranslateX11Keycode(int keycode) {
  // X11 keycodes are 8..255; the fallback passes on whatever the window system reports.
  if (keycode < 8 || keycode > 255) return {};
  const int evdev_code = keycode - 8;
  for (const KeycodeRow& row : kKeycodeRows) {
    if (row.evdev_code == evdev_code) return {row.virtual_key, row.scan_code, row.extended};
  }
  return {};
}

}  // namespace quorvex
