#pragma once
// The colour pair the message box and the wait indicator paint with, chosen by the
// setting "theme_type": 1 is the dark theme, anything else the light one.

#include <cstdint>

namespace quorvex {

struct ThemeColorPair {
  std::uint32_t background = 0;  // colour values (red in the low byte)
  std::uint32_t accent = 0;
};

inline constexpr ThemeColorPair kDarkTheme{0x110B06, 0xCCB9AF};
inline constexpr ThemeColorPair kLightTheme{0xFBFBFB, 0x6C4CF7};

ThemeColorPair ThemeColorsFor(int theme_type);
// Reads "theme_type" from the settings store.
ThemeColorPair CurrentThemeColors();

}  // namespace quorvex
