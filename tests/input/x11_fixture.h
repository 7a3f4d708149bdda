#pragma once
// Tests against a real X server: a private Xvfb shared by the tests of one program,
// XTest to press keys and buttons as a keyboard would, and an X11 input monitor that
// reports into a queue.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "input/input_queue.h"
#include "input/x11_input_monitor.h"
#include "support/xvfb_server.h"
#include "x11_headers.h"

namespace quorvex::testing {

// Skips the test, visibly, where Xvfb cannot be started.
#define QUORVEX_REQUIRE_XVFB(server)                                                         \
  do {                                                                                       \
    if (!(server).Running()) GTEST_SKIP() << kXvfbUnavailable << ": " << (server).Problem(); \
  } while (false)

// Another client of the X server that presses keys and buttons through XTest.
class XTestKeyboard {
 public:
  explicit XTestKeyboard(const std::string& display_name)
      : display_(XOpenDisplay(display_name.c_str())) {}
  ~XTestKeyboard() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  XTestKeyboard(const XTestKeyboard&) = delete;
  XTestKeyboard& operator=(const XTestKeyboard&) = delete;

  bool Usable() const {
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    return display_ != nullptr &&
           XTestQueryExtension(display_, &event_base, &error_base, &major, &minor);
  }
  Display* Connection() const { return display_; }

  // Each call returns once the server has processed the event.
  void Key(KeySym keysym, bool down) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), down ? True : False,
                      CurrentTime);
    XSync(display_, False);
  }
  void Tap(KeySym keysym) {
    Key(keysym, true);
    Key(keysym, false);
  }
  void Button(unsigned int button, bool down) {
    XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
    XSync(display_, False);
  }
  void MovePointer(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XSync(display_, False);
  }

 private:
  Display* display_;
};

class X11InputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XvfbServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    QUORVEX_REQUIRE_XVFB(*server_);
    keyboard_ = std::make_unique<XTestKeyboard>(server_->DisplayName());
    ASSERT_TRUE(keyboard_->Usable()) << "no XTest on " << server_->DisplayName();
    X11InputMonitor::OpenResult opened = X11InputMonitor::Open(queue_, server_->DisplayName());
    ASSERT_TRUE(opened.monitor) << opened.error;
    monitor_ = std::move(opened.monitor);
  }

  // Switches the mode and waits for its outcome; the events before it are returned
  // through Collect's list.
  InputModeOutcome SwitchTo(InputMode mode) {
    EXPECT_TRUE(monitor_->SetMode(mode));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::optional<InputNotice> notice = queue_.Next(std::chrono::milliseconds(100));
      if (!notice) continue;
      if (const auto* event = std::get_if<PcInputEvent>(&*notice)) {
        collected_.push_back(*event);
      } else if (const auto* outcome = std::get_if<InputModeOutcome>(&*notice)) {
        if (outcome->mode == mode) return *outcome;
      } else {
        ADD_FAILURE() << "input lost: " << std::get<InputLost>(*notice).reason;
        break;
      }
    }
    ADD_FAILURE() << "the mode change was not answered";
    return {};
  }

  // Every event the monitor delivered since the last call. The monitor decodes all
  // events the server sent before a mode change in the old mode, so re-entering the
  // current mode is a barrier behind everything pressed so far.
  std::vector<PcInputEvent> Collect(InputMode current) {
    SwitchTo(current);
    std::vector<PcInputEvent> events;
    events.swap(collected_);
    return events;
  }

  static XvfbServer* server_;
  std::unique_ptr<XTestKeyboard> keyboard_;
  InputQueue queue_;
  std::unique_ptr<X11InputMonitor> monitor_;
  std::vector<PcInputEvent> collected_;
};

inline XvfbServer* X11InputTest::server_ = nullptr;

}  // namespace quorvex::testing
