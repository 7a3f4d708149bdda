#pragma once
// The PC's own keyboard and mouse, as the key test, the capture box and the macro
// recorder see them. An InputMonitor watches the input in one mode at a time and hands
// every event to its listener as a PcInputEvent with Windows virtual-key codes, so
// stored macros and key data keep one format on every platform.
//
// Two implementations: X11InputMonitor (input/x11_input_monitor.h) sees the whole desktop
// and grabs the keyboard while capturing or recording; WindowInputMonitor
// (input/window_input_monitor.h) is fed by the window's own key and mouse events where
// there is no X server, and so sees input only while the window has the focus.

#include <cstdint>
#include <optional>
#include <string>

#include "model/key_names.h"

namespace quorvex {

enum class InputMode {
  kOff,        // nothing is delivered
  kKeyTest,    // key-test naming and button numbers; other programs still get the keys
  kCapture,    // the capture box: recorder naming, keypad correction, keyboard grabbed
  kRecording,  // the macro recorder: as capture; mouse clicks still reach other programs
};

// Whether a mode keeps typed keys from other programs.
constexpr bool GrabsKeyboard(InputMode mode) {
  return mode == InputMode::kCapture || mode == InputMode::kRecording;
}

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// One event of the PC's keyboard or mouse as an input monitor delivers it.
struct PcInputEvent {
  // Keyboard: the virtual-key code and its name. Mouse: in key-test mode the key-test
  // button number (1 left, 2 middle, 3 right, 7 back, 8 forward), otherwise the
  // recorder's button mask value (1, 4, 2, 8, 16); named as model/key_names.h does.
  InputEvent event;
  InputMode mode = InputMode::kOff;  // the mode the event was decoded in
  // A key press of a key that is already held (auto-repeat); the recorder skips it.
  bool repeat = false;
  // When it happened, in milliseconds of the monitor's clock (the X server's time, or
  // the window system's event time); only differences mean anything.
  std::uint32_t time_ms = 0;
  // Mouse events: where the pointer was on the screen.
  std::optional<ScreenPoint> pointer;
};

// What became of a mode change.
struct InputModeOutcome {
  InputMode mode = InputMode::kOff;
  // Capture and recording: whether typed keys are kept from other programs. False when
  // the grab failed (another program holds the keyboard) or the monitor cannot grab.
  bool keyboard_grabbed = false;
  std::string message;  // why the keyboard is not grabbed; empty otherwise
};

// Receives what a monitor sees. X11InputMonitor calls it on its own thread, so a window
// posts the events on to its GUI thread; WindowInputMonitor calls it on the caller's
// thread. The listener must outlive the monitor's running.
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void OnInputEvent(const PcInputEvent& event) = 0;
  // Every SetMode is answered once, in order, after the events of the old mode. It is
  // also called, with keyboard_grabbed false, when a grab is lost later and cannot be
  // taken up again.
  virtual void OnModeApplied(const InputModeOutcome& outcome) = 0;
  // The monitor stopped for good (the X server went away); no more events follow.
  virtual void OnInputLost(const std::string& reason) = 0;
};

class InputMonitor {
 public:
  virtual ~InputMonitor() = default;

  // Switches to `mode`; the outcome arrives through InputListener::OnModeApplied. False
  // when the monitor no longer runs (nothing changes then).
  [[nodiscard]] virtual bool SetMode(InputMode mode) = 0;

  // Whether the monitor sees input meant for other programs too (false for the window's
  // own events, which the page then explains).
  virtual bool SeesWholeDesktop() const = 0;
};

}  // namespace quorvex
