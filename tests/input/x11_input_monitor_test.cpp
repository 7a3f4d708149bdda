// The X11 input monitor under a private Xvfb, with keys and buttons pressed through
// XTest as a keyboard and mouse would press them.
#include <algorithm>

#include "input/key_capture.h"
#include "input/key_test_list.h"
#include "model/virtual_keys.h"
#include "support/temp_home.h"
#include "x11_fixture.h"

namespace quorvex::testing {
namespace {

const char* ModeName(InputMode mode) {
  switch (mode) {
    case InputMode::kOff:
      return "off";
    case InputMode::kKeyTest:
      return "key test";
    case InputMode::kCapture:
      return "capture";
    case InputMode::kRecording:
      return "recording";
  }
  return "?";
}

std::vector<PcInputEvent> KeyboardEvents(const std::vector<PcInputEvent>& events) {
  std::vector<PcInputEvent> keys;
  std::copy_if(events.begin(), events.end(), std::back_inserter(keys),
               [](const PcInputEvent& e) { return e.event.source == InputSource::kKeyboard; });
  return keys;
}

// Ctrl then C into the capture box: the key released last is the one captured.
TEST_F(X11InputTest, CaptureBoxKeepsTheKeyReleasedLast) {
  struct Case {
    KeySym released_last;
    int vk;
    const wchar_t* text;
  };
  const Case cases[] = {{XK_c, 'C', L"C"}, {XK_Control_L, VK_LCONTROL, L"Ctrl"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(SwitchTo(InputMode::kCapture).keyboard_grabbed);
    keyboard_->Key(XK_Control_L, true);
    keyboard_->Key(XK_c, true);
    keyboard_->Key(c.released_last == XK_c ? XK_Control_L : XK_c, false);
    keyboard_->Key(c.released_last, false);
    KeyCapture capture;
    const std::vector<PcInputEvent> events = Collect(InputMode::kCapture);
    EXPECT_EQ(events.size(), 4u);
    for (const PcInputEvent& event : events) capture.Apply(event.event);
    EXPECT_EQ(capture.VirtualKey(), c.vk);
    EXPECT_EQ(capture.Text(), c.text);
  }
  SwitchTo(InputMode::kOff);
}

// However many presses auto-repeat adds, the key test lists the key once; the
// release removes it.
TEST_F(X11InputTest, KeyTestListsAHeldKeyOnce) {
  SwitchTo(InputMode::kKeyTest);
  for (int press = 0; press < 5; ++press) keyboard_->Key(XK_a, true);
  const std::vector<PcInputEvent> presses = Collect(InputMode::kKeyTest);
  ASSERT_FALSE(presses.empty());
  KeyTestList list({L"L", L"M", L"R"});
  for (const PcInputEvent& event : presses) {
    EXPECT_EQ(event.event.code, 'A');
    EXPECT_FALSE(event.event.up);
    list.Apply(event.event);
  }
  ASSERT_EQ(list.Items().size(), 1u);
  EXPECT_EQ(list.Items()[0].name, L"A");

  keyboard_->Key(XK_a, false);
  for (const PcInputEvent& event : Collect(InputMode::kKeyTest)) list.Apply(event.event);
  EXPECT_TRUE(list.Items().empty());
  SwitchTo(InputMode::kOff);
}

TEST_F(X11InputTest, LeftAndRightControlAreApart) {
  for (const InputMode mode : {InputMode::kKeyTest, InputMode::kCapture, InputMode::kRecording}) {
    SwitchTo(mode);
    keyboard_->Tap(XK_Control_L);
    keyboard_->Tap(XK_Control_R);
    const std::vector<PcInputEvent> events = Collect(mode);
    ASSERT_EQ(events.size(), 4u) << ModeName(mode);
    EXPECT_EQ(events[0].event.code, 0xA2) << ModeName(mode);
    EXPECT_FALSE(events[0].event.up);
    EXPECT_EQ(events[1].event.code, 0xA2) << ModeName(mode);
    EXPECT_TRUE(events[1].event.up);
    EXPECT_EQ(events[2].event.code, 0xA3) << ModeName(mode);
    EXPECT_EQ(events[3].event.code, 0xA3) << ModeName(mode);
    EXPECT_EQ(events[2].event.name, L"RCtrl");
    EXPECT_EQ(events[0].mode, mode);
  }
  SwitchTo(InputMode::kOff);
}

// The key test reports the keypad by the Num Lock state the server keeps; capture and
// recording take the keypad key either way.
TEST_F(X11InputTest, KeypadFollowsNumLock) {
  Display* display = keyboard_->Connection();
  auto num_lock_on = [&] {
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    return (state.locked_mods & XkbKeysymToModifiers(display, XK_Num_Lock)) != 0;
  };
  const bool was_on = num_lock_on();
  struct Case {
    bool num_lock;
    InputMode mode;
    int vk;
  };
  const Case cases[] = {
      {true, InputMode::kKeyTest, VK_NUMPAD7},
      {false, InputMode::kKeyTest, VK_HOME},
      {false, InputMode::kCapture, VK_NUMPAD7},
      {true, InputMode::kRecording, VK_NUMPAD7},
  };
  for (const Case& c : cases) {
    SwitchTo(c.mode);
    if (num_lock_on() != c.num_lock) keyboard_->Tap(XK_Num_Lock);
    ASSERT_EQ(num_lock_on(), c.num_lock);
    keyboard_->Tap(XK_KP_7);
    std::vector<PcInputEvent> events = KeyboardEvents(Collect(c.mode));
    events.erase(std::remove_if(events.begin(), events.end(),
                                [](const PcInputEvent& e) { return e.event.code == VK_NUMLOCK; }),
                 events.end());
    ASSERT_EQ(events.size(), 2u) << ModeName(c.mode);
    EXPECT_EQ(events[0].event.code, c.vk) << ModeName(c.mode) << " Num Lock " << c.num_lock;
    EXPECT_EQ(events[1].event.code, c.vk) << ModeName(c.mode) << " Num Lock " << c.num_lock;
  }
  if (num_lock_on() != was_on) keyboard_->Tap(XK_Num_Lock);
  SwitchTo(InputMode::kOff);
}

TEST_F(X11InputTest, MouseButtonsByMode) {
  struct Case {
    InputMode mode;
    std::vector<int> codes;  // buttons 1, 2, 3, 8, 9 and the wheel (4)
  };
  const Case cases[] = {
      {InputMode::kKeyTest, {1, 2, 3, 7, 8}},
      {InputMode::kRecording, {1, 4, 2, 8, 16}},
  };
  keyboard_->MovePointer(120, 80);
  for (const Case& c : cases) {
    SwitchTo(c.mode);
    for (unsigned int button : {1u, 2u, 3u, 8u, 9u, 4u}) {
      keyboard_->Button(button, true);
      keyboard_->Button(button, false);
    }
    const std::vector<PcInputEvent> events = Collect(c.mode);
    ASSERT_EQ(events.size(), 2 * c.codes.size()) << ModeName(c.mode);
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
      EXPECT_EQ(events[2 * i].event.source, InputSource::kMouse);
      EXPECT_EQ(events[2 * i].event.code, c.codes[i]) << ModeName(c.mode) << " " << i;
      EXPECT_FALSE(events[2 * i].event.up);
      EXPECT_TRUE(events[2 * i + 1].event.up);
      ASSERT_TRUE(events[2 * i].pointer);
      EXPECT_EQ(events[2 * i].pointer->x, 120);
      EXPECT_EQ(events[2 * i].pointer->y, 80);
    }
  }
  SwitchTo(InputMode::kOff);
}

TEST_F(X11InputTest, NothingIsDeliveredWhileOff) {
  SwitchTo(InputMode::kOff);
  keyboard_->Tap(XK_a);
  keyboard_->Button(1, true);
  keyboard_->Button(1, false);
  EXPECT_TRUE(Collect(InputMode::kOff).empty());
}

// A window of another program, with the keyboard focus and the pointer over it.
class ClientWindow {
 public:
  struct Received {
    std::vector<KeySym> keys;  // presses
    int buttons = 0;           // presses
    int focus_losses = 0;
    int focus_gains = 0;
  };

  explicit ClientWindow(const std::string& display_name)
      : display_(XOpenDisplay(display_name.c_str())) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 300, 300, 0, 0, 0);
    XSelectInput(display_, window_,
                 KeyPressMask | ButtonPressMask | StructureNotifyMask | FocusChangeMask);
    XMapWindow(display_, window_);
    XEvent event;
    do {
      XWindowEvent(display_, window_, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
    Focus();
  }
  ~ClientWindow() { XCloseDisplay(display_); }
  ClientWindow(const ClientWindow&) = delete;
  ClientWindow& operator=(const ClientWindow&) = delete;

  Window Id() const { return window_; }
  bool HasFocus() const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus == window_;
  }
  void Focus() {
    XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
  }
  void Unmap() {
    XUnmapWindow(display_, window_);
    XSync(display_, False);
  }

  // What reached the window since the last call.
  Received Take() {
    XSync(display_, False);
    Received received;
    XEvent event;
    while (XCheckWindowEvent(display_, window_, KeyPressMask | ButtonPressMask | FocusChangeMask,
                             &event)) {
      if (event.type == KeyPress) {
        received.keys.push_back(XkbKeycodeToKeysym(display_, event.xkey.keycode, 0, 0));
      } else if (event.type == ButtonPress) {
        ++received.buttons;
      } else if (event.type == FocusOut) {
        ++received.focus_losses;
      } else if (event.type == FocusIn) {
        ++received.focus_gains;
      }
    }
    return received;
  }

 private:
  Display* display_;
  Window window_ = 0;
};

std::vector<int> Codes(const std::vector<PcInputEvent>& events) {
  std::vector<int> codes;
  for (const PcInputEvent& event : events) codes.push_back(event.event.code);
  return codes;
}

// While the capture box or the recorder has the keyboard, typed keys reach no other
// program but the monitor, while mouse clicks still reach the window under the pointer.
TEST_F(X11InputTest, GrabKeepsKeysFromOtherProgramsButNotClicks) {
  for (const InputMode mode : {InputMode::kCapture, InputMode::kRecording}) {
    ClientWindow other(server_->DisplayName());
    other.Take();
    keyboard_->MovePointer(100, 100);

    const InputModeOutcome outcome = SwitchTo(mode);
    EXPECT_TRUE(outcome.keyboard_grabbed) << ModeName(mode) << ": " << outcome.message;
    keyboard_->Tap(XK_a);
    keyboard_->Button(1, true);
    keyboard_->Button(1, false);
    const std::vector<PcInputEvent> grabbed = Collect(mode);
    const ClientWindow::Received during = other.Take();

    // After the grab, keys go where the focus is again.
    SwitchTo(InputMode::kKeyTest);
    keyboard_->Tap(XK_b);
    const std::vector<PcInputEvent> after = Collect(InputMode::kKeyTest);

    EXPECT_TRUE(during.keys.empty()) << ModeName(mode);
    EXPECT_EQ(during.buttons, 1) << ModeName(mode);
    EXPECT_EQ(other.Take().keys, std::vector<KeySym>{XK_b}) << ModeName(mode);
    EXPECT_EQ(Codes(grabbed), (std::vector<int>{'A', 'A', 1, 1})) << ModeName(mode);
    EXPECT_EQ(Codes(after), (std::vector<int>{'B', 'B'}));
  }
  SwitchTo(InputMode::kOff);
}

// Grabbing on the program's own window leaves it the keyboard focus (the server only
// bounces it, which toolkits ignore, so the capture box stays focused); when the window
// is minimised, the grab moves to the root window and still keeps keys from the others.
TEST_F(X11InputTest, GrabOnTheProgramsOwnWindow) {
  ClientWindow other(server_->DisplayName());
  ClientWindow own(server_->DisplayName());
  own.Take();
  ASSERT_TRUE(monitor_->SetGrabWindow(own.Id()));
  ASSERT_TRUE(SwitchTo(InputMode::kCapture).keyboard_grabbed);
  keyboard_->Tap(XK_a);
  EXPECT_EQ(Codes(Collect(InputMode::kCapture)), (std::vector<int>{'A', 'A'}));
  const ClientWindow::Received on_own = own.Take();
  EXPECT_TRUE(own.HasFocus());
  EXPECT_EQ(on_own.focus_losses, on_own.focus_gains);
  EXPECT_TRUE(on_own.keys.empty());

  own.Unmap();
  // The monitor reads what the server sent before it answers a mode change, so once it
  // has answered, it has followed the unmapping to the root window.
  ASSERT_TRUE(SwitchTo(InputMode::kCapture).keyboard_grabbed);
  other.Focus();
  other.Take();
  keyboard_->Tap(XK_c);
  EXPECT_EQ(Codes(Collect(InputMode::kCapture)), (std::vector<int>{'C', 'C'}));
  EXPECT_TRUE(other.Take().keys.empty());

  SwitchTo(InputMode::kOff);
  keyboard_->Tap(XK_d);
  EXPECT_EQ(other.Take().keys, std::vector<KeySym>{XK_d});
}

// A window that is gone (or not shown) cannot be grabbed on; the root window is.
TEST_F(X11InputTest, GrabWindowThatIsGone) {
  ClientWindow other(server_->DisplayName());
  other.Take();
  ASSERT_TRUE(monitor_->SetGrabWindow(0x3fffff0));
  ASSERT_TRUE(SwitchTo(InputMode::kRecording).keyboard_grabbed);
  keyboard_->Tap(XK_e);
  EXPECT_EQ(Codes(Collect(InputMode::kRecording)), (std::vector<int>{'E', 'E'}));
  EXPECT_TRUE(other.Take().keys.empty());
  SwitchTo(InputMode::kOff);
}

// A grab another program holds: the mode still applies (keys are still seen) and the
// outcome says typed keys are not kept from other programs.
TEST_F(X11InputTest, KeyboardHeldByAnotherProgram) {
  Display* other = XOpenDisplay(server_->DisplayName().c_str());
  ASSERT_EQ(XGrabKeyboard(other, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync,
                          CurrentTime),
            GrabSuccess);
  XSync(other, False);
  const InputModeOutcome outcome = SwitchTo(InputMode::kCapture);
  EXPECT_FALSE(outcome.keyboard_grabbed);
  EXPECT_NE(outcome.message.find("another program"), std::string::npos) << outcome.message;
  keyboard_->Tap(XK_x);
  const std::vector<PcInputEvent> events = Collect(InputMode::kCapture);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].event.code, 'X');
  XCloseDisplay(other);
  // Once the other program lets go, the next capture gets the keyboard.
  EXPECT_TRUE(SwitchTo(InputMode::kCapture).keyboard_grabbed);
  SwitchTo(InputMode::kOff);
}

// On XWayland the monitor sees only what reaches X11 programs, and says so.
TEST_F(X11InputTest, WholeDesktopOnlyOutsideWayland) {
  EXPECT_TRUE(monitor_->SeesWholeDesktop());
  const ScopedEnv display("DISPLAY", server_->DisplayName());
  const ScopedEnv wayland("WAYLAND_DISPLAY", "wayland-0");
  InputQueue queue;
  const X11InputMonitor::OpenResult opened = X11InputMonitor::Open(queue);
  ASSERT_TRUE(opened.monitor) << opened.error;
  EXPECT_FALSE(opened.monitor->SeesWholeDesktop());
}

// The X server going away ends the monitor with a reason; the process lives on.
TEST(X11InputMonitor, ServerGoingAwayIsReported) {
  XvfbServer server;
  QUORVEX_REQUIRE_XVFB(server);
  InputQueue queue;
  X11InputMonitor::OpenResult opened = X11InputMonitor::Open(queue, server.DisplayName());
  ASSERT_TRUE(opened.monitor) << opened.error;
  ASSERT_TRUE(opened.monitor->SetMode(InputMode::kCapture));
  server.Kill();
  // Writing to the dead connection (a mode change syncs with the server) must not end
  // the process either; whether the change is still taken depends on the race.
  static_cast<void>(opened.monitor->SetMode(InputMode::kRecording));
  std::optional<std::string> lost;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!lost && std::chrono::steady_clock::now() < deadline) {
    const std::optional<InputNotice> notice = queue.Next(std::chrono::milliseconds(100));
    if (notice && std::holds_alternative<InputLost>(*notice)) {
      lost = std::get<InputLost>(*notice).reason;
    }
  }
  ASSERT_TRUE(lost) << "the lost connection was not reported";
  EXPECT_NE(lost->find("X server"), std::string::npos) << *lost;
  EXPECT_FALSE(opened.monitor->SetMode(InputMode::kKeyTest));
  opened.monitor.reset();
}

TEST(X11InputMonitor, DisplaysThatCannotBeWatched) {
  struct Case {
    std::optional<std::string> display;
    std::optional<std::string> wayland;
    std::string display_name;
    std::string expected;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, "", "DISPLAY is not set"},
      {"", "wayland-0", "", "Wayland"},
      {":0", std::nullopt, ":32000", "cannot open the X display \":32000\""},
  };
  for (const Case& c : cases) {
    const ScopedEnv display("DISPLAY", c.display);
    const ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
    InputQueue queue;
    const X11InputMonitor::OpenResult opened = X11InputMonitor::Open(queue, c.display_name);
    EXPECT_FALSE(opened.monitor);
    EXPECT_NE(opened.error.find(c.expected), std::string::npos) << opened.error;
  }
}

}  // namespace
}  // namespace quorvex::testing
