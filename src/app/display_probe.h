#pragma once
// Reads the primary screen before Qt starts, for the DPI decision.

#include <optional>

namespace quorvex {

struct ScreenInfo {
  int width = 0;
  int height = 0;
  int dpi = 96;  // the X resource Xft.dpi, 96 when it is not set
};

// The X11 default screen; nothing when no X display can be opened (Wayland only, or
// no display at all).
std::optional<ScreenInfo> ProbePrimaryScreen();

}  // namespace quorvex
