#pragma once
// The fixed functions of the mouse, multimedia, shortcut and keyboard-function
// categories: their values, the language texts that name them and the bytes the
// keyboard knows them by. The catalogue and the codec both read these tables, so a
// label and its bytes cannot drift apart.

#include <cstdint>

#include "app/text_ids.h"

namespace quorvex::key_function_tables {

// A byte pattern that matches any value when decoding and is written as 0.
inline constexpr int kAnyByte = -1;

struct MouseFunction {
  int value;
  int text;
  int b1, b2, b3;  // b0 is always 0x10
  bool in_catalogue;
};

// Decoding takes the first row that matches, so the double click (read back only) comes
// before the left button it shares b1 with. The catalogue rows are in catalogue order.
inline constexpr MouseFunction kMouseFunctions[] = {
    {0x5D, kTextMouseDoubleClick, 0x01, 0x01, kAnyByte, false},
    {0x5A, kTextMouseLeft, 0x01, kAnyByte, kAnyByte, true},
    {0x5B, kTextMouseMiddle, 0x04, kAnyByte, kAnyByte, true},
    {0x5C, kTextMouseRight, 0x02, kAnyByte, kAnyByte, true},
    {0x60, kTextMouseWheelUp, 0x00, kAnyByte, 0x01, true},
    {0x61, kTextMouseWheelDown, 0x00, kAnyByte, 0xFF, true},
    {0x5E, kTextMouseForward, 0x10, kAnyByte, kAnyByte, true},
    {0x5F, kTextMouseBack, 0x08, kAnyByte, kAnyByte, true},
};

struct MultimediaFunction {
  int value;
  int text;            // the label in the function list
  int read_back_text;  // the name given when the keyboard reports it
  int usage;           // USB HID consumer-page usage
  bool in_catalogue;   // the others are only ever read back and encode as usage 0
};

inline constexpr MultimediaFunction kMultimediaFunctions[] = {
    {0x71, kTextMediaComputer, kTextReadBackComputer, 0x0194, true},
    {0x72, kTextMediaCalculator, kTextReadBackCalculator, 0x0192, true},
    {0x73, kTextMediaMail, kTextReadBackMail, 0x018A, true},
    {0x6E, kTextMediaPlayer, kTextMediaPlayer, 0x0183, true},
    {0x64, kTextMediaPlayPause, kTextMediaPlayPause, 0x00CD, true},
    {0x65, kTextMediaStop, kTextMediaStop, 0x00B7, true},
    {0x66, kTextMediaPreviousTrack, kTextMediaPreviousTrack, 0x00B6, true},
    {0x67, kTextMediaNextTrack, kTextMediaNextTrack, 0x00B5, true},
    {0x68, kTextMediaVolumeUp, kTextMediaVolumeUp, 0x00E9, true},
    {0x69, kTextMediaVolumeDown, kTextMediaVolumeDown, 0x00EA, true},
    {0x6A, kTextMediaMute, kTextMediaMute, 0x00E2, true},
    {0x74, kTextMediaBrowserHome, kTextMediaBrowserHome, 0x0223, true},
    {0x75, kTextMediaBrowserRefresh, kTextMediaBrowserRefresh, 0x0227, true},
    {0x76, kTextMediaBrowserStop, kTextMediaBrowserStop, 0x0226, true},
    {0x77, kTextMediaBrowserBack, kTextMediaBrowserBack, 0x0224, true},
    {0x78, kTextMediaBrowserForward, kTextMediaBrowserForward, 0x0225, true},
    {0x79, kTextMediaBookmarks, kTextMediaBookmarks, 0x022A, true},
    {0x7A, kTextMediaSearch, kTextMediaSearch, 0x0221, true},
    {0x6F, kTextMediaBrightnessUp, kTextMediaBrightnessUp, 0x006F, false},
    {0x70, kTextMediaBrightnessDown, kTextMediaBrightnessDown, 0x0070, false},
};

// A shortcut is sent as a key with modifiers (b0 0x20). 0xA1 and 0xA2 come only from
// imported data; they have no label and a kind byte of their own.
struct ShortcutFunction {
  int value;
  int text;  // 0: no label
  std::uint8_t b0, b1, b2;
  bool in_catalogue;
};

inline constexpr ShortcutFunction kShortcutFunctions[] = {
    {0x9B, kTextShortcutCopy, 0x20, 0x01, 0x06, true},
    {0x9C, kTextShortcutPaste, 0x20, 0x01, 0x19, true},
    {0x9D, kTextShortcutCut, 0x20, 0x01, 0x1B, true},
    {0x9E, kTextShortcutSave, 0x20, 0x01, 0x16, true},
    {0x9F, kTextShortcutOpen, 0x20, 0x01, 0x12, true},
    {0xA0, kTextShortcutNew, 0x20, 0x01, 0x11, true},
    {0x96, kTextShortcutShowDesktop, 0x20, 0x08, 0x07, true},
    {0x97, kTextShortcutFileManager, 0x20, 0x08, 0x08, true},
    {0x98, kTextShortcutLockScreen, 0x20, 0x08, 0x0F, true},
    {0x99, kTextShortcutCloseWindow, 0x20, 0x01, 0x1A, true},
    {0x9A, kTextShortcutSwitchWindow, 0x20, 0x04, 0x2B, true},
    {0xA1, 0, 0x02, 0x02, 0x00, false},
    {0xA2, 0, 0x02, 0x01, 0x00, false},
};

struct KeyboardFunction {
  int number;  // as the keyboard interprets it
  int text;
};

inline constexpr KeyboardFunction kKeyboardFunctions[] = {
    {0, kTextKeyboardNextEffect},    {1, kTextKeyboardPreviousEffect},
    {2, kTextKeyboardBrightnessUp},  {3, kTextKeyboardBrightnessDown},
    {4, kTextKeyboardSpeedUp},       {5, kTextKeyboardSpeedDown},
    {6, kTextKeyboardNextColour},    {7, kTextKeyboardLightingOnOff},
    {8, kTextKeyboardWinLock},       {9, kTextKeyboardSwapWasdArrows},
    {10, kTextKeyboardNextProfile},  {11, kTextKeyboardPreviousProfile},
    {13, kTextKeyboardProfile1},     {14, kTextKeyboardProfile2},
    {15, kTextKeyboardProfile3},     {16, kTextKeyboardFnLock},
    {18, kTextKeyboardFactoryReset}, {26, kTextKeyboardWiredMode},
    {27, kTextKeyboardWirelessMode}, {28, kTextKeyboardBatteryLevel},
    {29, kTextKeyboardSleep},        {49, kTextKeyboardLightDirection},
    {50, kTextKeyboardNKeyRollover},
};

}  // namespace quorvex::key_function_tables
