#include "model/key_names.h"

#include <xkbcommon/xkbcommon.h>

#include <array>
#include <string_view>

#include "model/virtual_keys.h"
#include "model/x11_key_translation.h"

namespace quorvex {

namespace {

struct OverrideRow {
  int virtual_key;
  std::wstring_view recorder;
  std::wstring_view key_test;
};

// Fixed names; every other key is named as the keyboard layout names it.
constexpr OverrideRow kOverrides[] = {
    {VK_SHIFT, L"Shift", L"Shift"},
    {VK_LSHIFT, L"Shift", L"Shift"},
    {VK_CONTROL, L"Ctrl", L"Ctrl"},
    {VK_LCONTROL, L"Ctrl", L"Ctrl"},
    {VK_MENU, L"Alt", L"Alt"},
    {VK_LMENU, L"Alt", L"Alt"},
    {VK_RSHIFT, L"RShift", L"RShift"},
    {VK_RCONTROL, L"RCtrl", L"RCtrl"},
    {VK_RMENU, L"RAlt", L"RAlt"},
    {VK_LWIN, L"Windows", L"Windows"},
    {VK_RWIN, L"RWindows", L"RWindows"},
    {VK_APPS, L"Application", L"Application"},
    {VK_PAUSE, L"Pause", L"Pause"},
    {VK_SNAPSHOT, L"Print Screen", L"Print Screen"},
    {VK_NUMLOCK, L"Num Lock", L"Num Lock"},
    {VK_BROWSER_BACK, L"Web-Backward", L"Backward"},
    {VK_BROWSER_FORWARD, L"Web-Forward", L"Forward"},
    {VK_BROWSER_REFRESH, L"Web-Refresh", L"Refresh"},
    {VK_BROWSER_STOP, L"Web-Stop", L"Stop"},
    {VK_BROWSER_SEARCH, L"Web-Search", L"Search"},
    {VK_BROWSER_FAVORITES, L"Web-Favorites", L"Favorites"},
    {VK_BROWSER_HOME, L"Web-Home", L"Home"},
    {VK_VOLUME_MUTE, L"Vol Mute", L"Vol Mute"},
    {VK_VOLUME_DOWN, L"Vol Down", L"Vol Down"},
    {VK_VOLUME_UP, L"Vol Up", L"Vol Up"},
    {VK_MEDIA_NEXT_TRACK, L"Next Track", L"Next"},
    {VK_MEDIA_PREV_TRACK, L"Prev Track", L"Prev"},
    {VK_MEDIA_STOP, L"Stop", L"Stop"},
    {VK_MEDIA_PLAY_PAUSE, L"Play/Pause", L"Play/Pause"},
    {VK_LAUNCH_MAIL, L"EMail", L"EMail"},
    {VK_LAUNCH_MEDIA_SELECT, L"Multimedia", L"Multimedia"},
    {VK_LAUNCH_APP1, L"My Computer", L"Computer"},
    {VK_LAUNCH_APP2, L"Calculator", L"Cal"},
};

struct KeysymNameRow {
  std::uint32_t keysym;
  std::wstring_view name;
};

// Keys that type no character, with the names a Windows US layout gives them. The
// keypad keys without Num Lock keep their keypad names, as on Windows.
constexpr KeysymNameRow kKeysymNames[] = {
    {XKB_KEY_Return, L"Enter"},
    {XKB_KEY_KP_Enter, L"Num Enter"},
    {XKB_KEY_Escape, L"Esc"},
    {XKB_KEY_BackSpace, L"Backspace"},
    {XKB_KEY_Tab, L"Tab"},
    {XKB_KEY_ISO_Left_Tab, L"Tab"},
    {XKB_KEY_space, L"Space"},
    {XKB_KEY_Caps_Lock, L"Caps Lock"},
    {XKB_KEY_Scroll_Lock, L"Scroll Lock"},
    {XKB_KEY_Num_Lock, L"Num Lock"},
    {XKB_KEY_Pause, L"Pause"},
    {XKB_KEY_Print, L"Prnt Scrn"},
    {XKB_KEY_Sys_Req, L"Sys Req"},
    {XKB_KEY_Insert, L"Insert"},
    {XKB_KEY_Delete, L"Delete"},
    {XKB_KEY_Home, L"Home"},
    {XKB_KEY_End, L"End"},
    {XKB_KEY_Prior, L"Page Up"},
    {XKB_KEY_Next, L"Page Down"},
    {XKB_KEY_Left, L"Left"},
    {XKB_KEY_Right, L"Right"},
    {XKB_KEY_Up, L"Up"},
    {XKB_KEY_Down, L"Down"},
    {XKB_KEY_Help, L"Help"},
    {XKB_KEY_Shift_L, L"Shift"},
    {XKB_KEY_Shift_R, L"Right Shift"},
    {XKB_KEY_Control_L, L"Ctrl"},
    {XKB_KEY_Control_R, L"Right Ctrl"},
    {XKB_KEY_Alt_L, L"Alt"},
    {XKB_KEY_Alt_R, L"Right Alt"},
    {XKB_KEY_ISO_Level3_Shift, L"Right Alt"},
    {XKB_KEY_Super_L, L"Left Windows"},
    {XKB_KEY_Super_R, L"Right Windows"},
    {XKB_KEY_Menu, L"Application"},
    {XKB_KEY_Clear, L"Num 5"},
    {XKB_KEY_KP_Begin, L"Num 5"},
    {XKB_KEY_KP_Home, L"Num 7"},
    {XKB_KEY_KP_Up, L"Num 8"},
    {XKB_KEY_KP_Prior, L"Num 9"},
    {XKB_KEY_KP_Left, L"Num 4"},
    {XKB_KEY_KP_Right, L"Num 6"},
    {XKB_KEY_KP_End, L"Num 1"},
    {XKB_KEY_KP_Down, L"Num 2"},
    {XKB_KEY_KP_Next, L"Num 3"},
    {XKB_KEY_KP_Insert, L"Num 0"},
    {XKB_KEY_KP_Delete, L"Num Del"},
    {XKB_KEY_KP_Decimal, L"Num Del"},
};

bool IsPrintable(char32_t c) {
  return c >= 0x20 && c != 0x7F && (c < 0x80 || c >= 0xA0);
}

bool IsKeypadKeysym(std::uint32_t keysym) {
  return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_Equal;
}

}  // namespace

std::wstring KeyNameFromKeysym(std::uint32_t keysym) {
  if (keysym == 0) return {};
  for (const KeysymNameRow& row : kKeysymNames) {
    if (row.keysym == keysym) return std::wstring(row.name);
  }
  if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F35) {
    std::array<char, 16> buffer{};
    if (xkb_keysym_get_name(keysym, buffer.data(), buffer.size()) <= 0) return {};
    return std::wstring(buffer.data(), buffer.data() + std::string_view(buffer.data()).size());
  }
  // Keys that type a character are named by it, letters in upper case, keypad keys
  // with "Num " in front: the names Windows takes from a layout's key name table.
  const char32_t character = xkb_keysym_to_utf32(xkb_keysym_to_upper(keysym));
  if (!IsPrintable(character)) return {};
  std::wstring name(1, static_cast<wchar_t>(character));
  if (IsKeypadKeysym(keysym)) name.insert(0, L"Num ");
  return name;
}

std::wstring VirtualKeyName(int virtual_key, KeyNameStyle style) {
  for (const OverrideRow& row : kOverrides) {
    if (row.virtual_key == virtual_key) {
      return std::wstring(style == KeyNameStyle::kRecorder ? row.recorder : row.key_test);
    }
  }
  // Names follow the US layout: the virtual key is turned into the keysym a US layout
  // gives it and that keysym is named. Windows asks the active layout instead, which
  // differs only for the punctuation keys of other layouts.
  return KeyNameFromKeysym(KeysymFromVirtualKey(virtual_key));
}

int LeftModifierFor(int virtual_key) {
  switch (virtual_key) {
    case VK_SHIFT:
      return VK_LSHIFT;
    case VK_CONTROL:
      return VK_LCONTROL;
    case VK_MENU:
      return VK_LMENU;
    default:
      return virtual_key;
  }
}

int CorrectNumericKeypadKey(int virtual_key, int scan_code, int hook_flags) {
  struct KeypadRow {
    int scan_code;
    int virtual_key;
  };
  static constexpr KeypadRow kKeypad[] = {
      {0x47, VK_NUMPAD7}, {0x48, VK_NUMPAD8}, {0x49, VK_NUMPAD9}, {0x4B, VK_NUMPAD4},
      {0x4C, VK_NUMPAD5}, {0x4D, VK_NUMPAD6}, {0x4F, VK_NUMPAD1}, {0x50, VK_NUMPAD2},
      {0x51, VK_NUMPAD3}, {0x52, VK_NUMPAD0}, {0x53, VK_DECIMAL},
  };
  if (hook_flags == 0 || hook_flags == kHookFlagUp) {
    for (const KeypadRow& row : kKeypad) {
      if (row.scan_code == scan_code) return row.virtual_key;
    }
  } else if (hook_flags == kHookFlagExtended || hook_flags == (kHookFlagExtended | kHookFlagUp)) {
    if (scan_code == 0x1C) return VK_SEPARATOR;
  }
  return virtual_key;
}

std::optional<MouseButtonInfo> MouseButtonFromX11(int x11_button) {
  for (const MouseButtonInfo& button :
       {kMouseLeft, kMouseRight, kMouseMiddle, kMouseBack, kMouseForward}) {
    if (button.x11_button == x11_button) return button;
  }
  return std::nullopt;
}

}  // namespace quorvex
