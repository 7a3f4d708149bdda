#pragma once
// The input monitor of an X11 desktop (also XWayland): XInput2 raw key and button
// events of every device, read on a thread of its own over a connection of its own;
// capture and recording also grab the keyboard, so typed keys reach no other program
// (the raw events still reach us) while mouse clicks do.

#include <memory>
#include <string>

#include "input/input_monitor.h"

namespace quorvex {

class X11InputMonitor final : public InputMonitor {
 public:
  struct OpenResult {
    std::unique_ptr<X11InputMonitor> monitor;  // null when the display is not usable
    std::string error;                         // why, for the user
  };

  // Connects to `display_name` ($DISPLAY when empty), checks XInput 2.2 and the
  // keyboard extension, selects the raw events and starts the thread in mode kOff.
  // Events of the raw-event selection are in place when it returns.
  [[nodiscard]] static OpenResult Open(InputListener& listener,
                                       const std::string& display_name = {});

  // Stops the thread; closing the connection ends any grab.
  ~X11InputMonitor() override;
  X11InputMonitor(const X11InputMonitor&) = delete;
  X11InputMonitor& operator=(const X11InputMonitor&) = delete;

  [[nodiscard]] bool SetMode(InputMode mode) override;

  // The window to grab the keyboard on from the next capture or recording on: the
  // program's own top-level window (its X11 id), so that it keeps the keyboard focus
  // and the capture box stays focused; 0 for the root window, which takes the focus
  // from every window while the grab lasts. A window that cannot be grabbed on (not
  // shown) gives a grab of the root window; when the window is minimised during a
  // grab, the grab moves to the root window.
  [[nodiscard]] bool SetGrabWindow(unsigned long window);
  // False on XWayland: it sees (and grabs) only what reaches X11 programs, not keys
  // typed into Wayland programs.
  bool SeesWholeDesktop() const override { return !xwayland_; }

 private:
  class Loop;
  X11InputMonitor(std::unique_ptr<Loop> loop, bool xwayland);

  std::unique_ptr<Loop> loop_;
  bool xwayland_;
};

}  // namespace quorvex
