#include "ui/theme_colors.h"

#include "app/settings_store.h"

namespace quorvex {

ThemeColorPair ThemeColorsFor(int theme_type) {
  return theme_type == 1 ? kDarkTheme : kLightTheme;
}

ThemeColorPair CurrentThemeColors() {
  return ThemeColorsFor(ReadSettingInt(kSettingThemeType));
}

}  // namespace quorvex
