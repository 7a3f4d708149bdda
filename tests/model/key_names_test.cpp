#include "model/key_names.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <set>

#include "model/key_code_table.h"
#include "model/keyboard_layout.h"
#include "model/virtual_keys.h"
#include "model/x11_key_translation.h"

namespace quorvex {
namespace {

TEST(VirtualKeyName, FixedNamesOfBothColumns) {
  struct Case {
    int vk;
    const wchar_t* recorder;
    const wchar_t* key_test;
  };
  const Case cases[] = {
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
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyName(c.vk, KeyNameStyle::kRecorder), c.recorder) << c.vk;
    EXPECT_EQ(VirtualKeyName(c.vk, KeyNameStyle::kKeyTest), c.key_test) << c.vk;
  }
}

TEST(VirtualKeyName, LayoutNames) {
  const std::pair<int, const wchar_t*> cases[] = {
      {'A', L"A"},
      {'Z', L"Z"},
      {'0', L"0"},
      {'7', L"7"},
      {VK_F1, L"F1"},
      {VK_F24, L"F24"},
      {VK_RETURN, L"Enter"},
      {VK_ESCAPE, L"Esc"},
      {VK_BACK, L"Backspace"},
      {VK_TAB, L"Tab"},
      {VK_SPACE, L"Space"},
      {VK_CAPITAL, L"Caps Lock"},
      {VK_SCROLL, L"Scroll Lock"},
      // The navigation block by its own names, the keypad with "Num".
      {VK_HOME, L"Home"},
      {VK_END, L"End"},
      {VK_PRIOR, L"Page Up"},
      {VK_NEXT, L"Page Down"},
      {VK_INSERT, L"Insert"},
      {VK_DELETE, L"Delete"},
      {VK_LEFT, L"Left"},
      {VK_RIGHT, L"Right"},
      {VK_UP, L"Up"},
      {VK_DOWN, L"Down"},
      {VK_NUMPAD0, L"Num 0"},
      {VK_NUMPAD7, L"Num 7"},
      {VK_MULTIPLY, L"Num *"},
      {VK_ADD, L"Num +"},
      {VK_SUBTRACT, L"Num -"},
      {VK_DIVIDE, L"Num /"},
      {VK_DECIMAL, L"Num Del"},
      {VK_SEPARATOR, L"Num Enter"},
      {VK_CLEAR, L"Num 5"},
      {VK_OEM_1, L";"},
      {VK_OEM_PLUS, L"="},
      {VK_OEM_COMMA, L","},
      {VK_OEM_MINUS, L"-"},
      {VK_OEM_PERIOD, L"."},
      {VK_OEM_2, L"/"},
      {VK_OEM_3, L"`"},
      {VK_OEM_4, L"["},
      {VK_OEM_5, L"\\"},
      {VK_OEM_6, L"]"},
      {VK_OEM_7, L"'"},
      {VK_OEM_102, L"<"},
      // Codes no key produces have no name.
      {0x00, L""},
      {0x07, L""},
      {0x88, L""},
      {0xFF, L""},
      {-1, L""},
      {1000, L""},
  };
  for (const auto& [vk, name] : cases) {
    EXPECT_EQ(VirtualKeyName(vk, KeyNameStyle::kRecorder), name) << vk;
    EXPECT_EQ(VirtualKeyName(vk, KeyNameStyle::kKeyTest), name) << vk;
  }
}

TEST(VirtualKeyName, KeysymNamesOfOtherLayouts) {
  const std::pair<std::uint32_t, const wchar_t*> cases[] = {
      {XKB_KEY_a, L"A"},
      {XKB_KEY_udiaeresis, L"\u00DC"},
      {XKB_KEY_eacute, L"\u00C9"},
      {XKB_KEY_KP_Home, L"Num 7"},
      {XKB_KEY_KP_7, L"Num 7"},
      {XKB_KEY_Control_R, L"Right Ctrl"},
      {XKB_KEY_F13, L"F13"},
      {XKB_KEY_XF86AudioMute, L""},
      {0, L""},
  };
  for (const auto& [keysym, name] : cases) EXPECT_EQ(KeyNameFromKeysym(keysym), name) << keysym;
}

TEST(KeyEvents, GenericModifiersBecomeLeftOnes) {
  const std::pair<int, int> cases[] = {
      {VK_SHIFT, VK_LSHIFT},
      {VK_CONTROL, VK_LCONTROL},
      {VK_MENU, VK_LMENU},
      {VK_RSHIFT, VK_RSHIFT},
      {'A', 'A'},
  };
  for (const auto& [vk, sided] : cases) EXPECT_EQ(LeftModifierFor(vk), sided) << vk;
  EXPECT_EQ(KeyCodeTable::FromVirtualKey(LeftModifierFor(VK_SHIFT)), 0xE1);
}

TEST(KeyEvents, NumericKeypadCorrection) {
  struct Case {
    int vk, scan_code, flags, expected;
  };
  const Case cases[] = {
      // Keypad keys without Num Lock report navigation keys; not extended, they record
      // as the keypad keys, pressed (flags 0) and released (0x80).
      {VK_HOME, 0x47, 0x00, VK_NUMPAD7},
      {VK_HOME, 0x47, 0x80, VK_NUMPAD7},
      {VK_UP, 0x48, 0x00, VK_NUMPAD8},
      {VK_PRIOR, 0x49, 0x00, VK_NUMPAD9},
      {VK_LEFT, 0x4B, 0x00, VK_NUMPAD4},
      {VK_CLEAR, 0x4C, 0x00, VK_NUMPAD5},
      {VK_RIGHT, 0x4D, 0x00, VK_NUMPAD6},
      {VK_END, 0x4F, 0x00, VK_NUMPAD1},
      {VK_DOWN, 0x50, 0x00, VK_NUMPAD2},
      {VK_NEXT, 0x51, 0x00, VK_NUMPAD3},
      {VK_INSERT, 0x52, 0x80, VK_NUMPAD0},
      {VK_DELETE, 0x53, 0x00, VK_DECIMAL},
      {VK_NUMPAD7, 0x47, 0x00, VK_NUMPAD7},
      // The navigation block is extended and keeps its keys.
      {VK_HOME, 0x47, 0x01, VK_HOME},
      {VK_DELETE, 0x53, 0x81, VK_DELETE},
      // Keypad Enter is the extended Enter; the main Enter stays VK_RETURN.
      {VK_RETURN, 0x1C, 0x01, VK_SEPARATOR},
      {VK_RETURN, 0x1C, 0x81, VK_SEPARATOR},
      {VK_RETURN, 0x1C, 0x00, VK_RETURN},
      {VK_RETURN, 0x1C, 0x80, VK_RETURN},
      // Only the exact flag values count (0x10 marks an injected event, 0x20 Alt held).
      {VK_HOME, 0x47, 0x10, VK_HOME},
      {VK_HOME, 0x47, 0x20, VK_HOME},
      {VK_RETURN, 0x1C, 0x11, VK_RETURN},
      // Other scan codes are left alone; a code of 0 stays 0 and the event is dropped.
      {'A', 0x1E, 0x00, 'A'},
      {0, 0x30, 0x00, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CorrectNumericKeypadKey(c.vk, c.scan_code, c.flags), c.expected)
        << c.vk << " " << c.scan_code << " " << c.flags;
  }
}

// The keypad 7 key with Num Lock off reaches the recorder as KP_Home on its keypad
// keycode; it records as VK_NUMPAD7 and is named by the layout.
TEST(KeyEvents, KeypadSevenWithNumLockOffRecordsAsKeypadKey) {
  const X11KeyTranslation key = TranslateX11Keycode(X11KeycodeFromEvdev(KEY_KP7));
  const int vk = VirtualKeyFromKeysym(XKB_KEY_KP_Home);
  ASSERT_EQ(vk, VK_HOME);
  const int recorded =
      CorrectNumericKeypadKey(vk, key.scan_code, key.extended ? kHookFlagExtended : 0);
  EXPECT_EQ(recorded, VK_NUMPAD7);
  EXPECT_EQ(VirtualKeyName(recorded, KeyNameStyle::kRecorder), L"Num 7");
}

TEST(KeyEvents, MouseButtons) {
  struct Case {
    int x11_button;
    const wchar_t* name;
    int recorder_code, key_test_code;
  };
  const Case cases[] = {
      {1, L"MouseL", 1, 1},   {2, L"MouseM", 4, 2},   {3, L"MouseR", 2, 3},
      {8, L"Backward", 8, 7}, {9, L"Forward", 16, 8},
  };
  for (const Case& c : cases) {
    const std::optional<MouseButtonInfo> button = MouseButtonFromX11(c.x11_button);
    ASSERT_TRUE(button) << c.x11_button;
    EXPECT_STREQ(button->name, c.name);
    EXPECT_EQ(button->recorder_code, c.recorder_code);
    EXPECT_EQ(button->key_test_code, c.key_test_code);
  }
  // The wheel and unknown buttons produce no event.
  for (int x11_button : {0, 4, 5, 6, 7, 10}) EXPECT_FALSE(MouseButtonFromX11(x11_button));
}

TEST(X11KeyTranslation, Keysyms) {
  const std::pair<std::uint32_t, int> cases[] = {
      {XKB_KEY_a, 'A'},
      {XKB_KEY_A, 'A'},
      {XKB_KEY_z, 'Z'},
      {XKB_KEY_0, '0'},
      {XKB_KEY_F1, VK_F1},
      {XKB_KEY_F24, VK_F24},
      {XKB_KEY_KP_7, VK_NUMPAD7},
      {XKB_KEY_KP_Home, VK_HOME},
      {XKB_KEY_KP_Enter, VK_RETURN},
      {XKB_KEY_KP_Decimal, VK_DECIMAL},
      {XKB_KEY_KP_Delete, VK_DELETE},
      {XKB_KEY_Super_R, VK_RWIN},
      {XKB_KEY_ISO_Level3_Shift, VK_RMENU},
      {XKB_KEY_grave, VK_OEM_3},
      {XKB_KEY_XF86AudioRaiseVolume, VK_VOLUME_UP},
      {XKB_KEY_XF86Calculator, VK_LAUNCH_APP2},
      {XKB_KEY_F25, 0},
      {XKB_KEY_udiaeresis, 0},
      {0, 0},
  };
  for (const auto& [keysym, vk] : cases) EXPECT_EQ(VirtualKeyFromKeysym(keysym), vk) << keysym;

  // Every virtual key with a key code has a keysym that translates back to it; only
  // VK_SEPARATOR comes back as the VK_RETURN that keypad Enter reports before correction.
  for (int vk = 0; vk < 256; ++vk) {
    if (KeyCodeTable::FromVirtualKey(vk) == 0 || (vk >= 0x88 && vk <= 0x8B) || vk == 0xFE) {
      continue;
    }
    const std::uint32_t keysym = KeysymFromVirtualKey(vk);
    ASSERT_NE(keysym, 0u) << vk;
    EXPECT_EQ(VirtualKeyFromKeysym(keysym), vk == VK_SEPARATOR ? VK_RETURN : vk) << vk;
  }
}

TEST(X11KeyTranslation, Keycodes) {
  struct Case {
    int evdev_code, vk, scan_code;
    bool extended;
  };
  const Case cases[] = {
      {KEY_A, 'A', 0x1E, false},
      {KEY_ENTER, VK_RETURN, 0x1C, false},
      {KEY_KPENTER, VK_RETURN, 0x1C, true},
      {KEY_KP7, VK_NUMPAD7, 0x47, false},
      {KEY_HOME, VK_HOME, 0x47, true},
      {KEY_RIGHTCTRL, VK_RCONTROL, 0x1D, true},
      {KEY_RIGHTMETA, VK_RWIN, 0x5C, true},
      {KEY_COMPOSE, VK_APPS, 0x5D, true},
      {KEY_102ND, VK_OEM_102, 0x56, false},
      {KEY_F24, VK_F24, 0x76, false},
      {KEY_MUTE, VK_VOLUME_MUTE, 0x20, true},
      {KEY_RESERVED, 0, 0, false},
  };
  for (const Case& c : cases) {
    const X11KeyTranslation key = TranslateX11Keycode(X11KeycodeFromEvdev(c.evdev_code));
    EXPECT_EQ(key.virtual_key, c.vk) << c.evdev_code;
    EXPECT_EQ(key.scan_code, c.scan_code) << c.evdev_code;
    EXPECT_EQ(key.extended, c.extended) << c.evdev_code;
  }
  EXPECT_EQ(TranslateX11Keycode(0).virtual_key, 0);
  EXPECT_EQ(TranslateX11Keycode(100000).virtual_key, 0);
  EXPECT_EQ(TranslateX11Keycode(-2147483647 - 1).virtual_key, 0);
}

// Every key of the full-size board (but Fn, which the keyboard keeps to itself) can be
// pressed on a PC keyboard and recorded with its own key code.
TEST(X11KeyTranslation, EveryShippedKeyIsReachable) {
  const KeyboardLayout layout = LoadKeyboardLayout(KeyboardLayoutPath(0x1209, 0x0001));
  ASSERT_TRUE(layout.usable);
  std::set<int> recorded;
  for (int keycode = 8; keycode < 256; ++keycode) {
    const X11KeyTranslation key = TranslateX11Keycode(keycode);
    const int vk = CorrectNumericKeypadKey(key.virtual_key, key.scan_code,
                                           key.extended ? kHookFlagExtended : 0);
    recorded.insert(KeyCodeTable::FromVirtualKey(vk));
  }
  for (const KeyItem& key : layout.keys) {
    if (key.code == kFnKeyCode) continue;
    EXPECT_TRUE(recorded.count(key.code)) << key.code;
  }
}

}  // namespace
}  // namespace quorvex
