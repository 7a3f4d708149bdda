#include "app/display_probe.h"

#include <X11/Xlib.h>

#include <cmath>
#include <cstdlib>

namespace quorvex {

std::optional<ScreenInfo> ProbePrimaryScreen() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return std::nullopt;
  const int screen = DefaultScreen(display);
  ScreenInfo info;
  info.width = DisplayWidth(display, screen);
  info.height = DisplayHeight(display, screen);
  if (const char* dpi = XGetDefault(display, "Xft", "dpi")) {
    const double value = std::atof(dpi);
    if (value > 0) info.dpi = static_cast<int>(std::lround(value));
  }
  XCloseDisplay(display);
  return info;
}

}  // namespace quorvex
