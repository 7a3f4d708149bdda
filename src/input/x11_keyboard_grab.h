#pragma once
// The keyboard grab of capture and recording: every master keyboard is grabbed, so
// typed keys reach no other client, while the monitor still gets their raw events.

#include <X11/Xlib.h>

#include <vector>

namespace quorvex {

class X11KeyboardGrab {
 public:
  X11KeyboardGrab(Display* display, Window root) : display_(display), root_(root) {}

  // Grabs on `window`, or on the root window when that is 0 or cannot be grabbed on.
  // A grab on the window that has the keyboard focus (the program's own top-level)
  // leaves the focus where it is; a grab on the root window takes it away from every
  // window for as long as it lasts. GrabSuccess, or the status of the failed grab.
  int Grab(Window window);
  void Release();
  bool Held() const { return !keyboards_.empty(); }

  // The server ends a grab when its window is unmapped (the program minimised) or
  // destroyed; the grab then moves to the root window. True when the event was one of
  // those (Held() then tells whether the new grab holds).
  bool Follow(const XEvent& event);

 private:
  int GrabOn(Window window);

  Display* display_;
  Window root_;
  Window window_ = 0;  // the window grabbed on
  std::vector<int> keyboards_;
};

}  // namespace quorvex
