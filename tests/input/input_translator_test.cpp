// The translation of key and button reports into the events of each mode, and the
// window's fallback monitor built on it.
#include "input/input_translator.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <vector>

#include "input/window_input_monitor.h"
#include "model/virtual_keys.h"
#include "model/x11_key_translation.h"

namespace quorvex {
namespace {

constexpr int Keycode(int evdev_code) {
  return X11KeycodeFromEvdev(evdev_code);
}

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

// The key test reports keys as the system does (Num Lock decides the keypad, keypad
// Enter is Enter); capture and recording apply the hooks' corrections and names.
TEST(InputTranslator, KeysOfEachMode) {
  struct Case {
    InputMode mode;
    int keycode;
    std::uint32_t keysym;
    bool num_lock;
    int vk;
    const wchar_t* name;
  };
  const Case cases[] = {
      {InputMode::kKeyTest, Keycode(KEY_KP7), 0, true, VK_NUMPAD7, L"Num 7"},
      {InputMode::kKeyTest, Keycode(KEY_KP7), 0, false, VK_HOME, L"Home"},
      {InputMode::kKeyTest, Keycode(KEY_KPDOT), 0, false, VK_DELETE, L"Delete"},
      {InputMode::kCapture, Keycode(KEY_KP7), 0, false, VK_NUMPAD7, L"Num 7"},
      {InputMode::kRecording, Keycode(KEY_KPDOT), 0, false, VK_DECIMAL, L"Num Del"},
      {InputMode::kKeyTest, Keycode(KEY_KPENTER), 0, true, VK_RETURN, L"Enter"},
      {InputMode::kRecording, Keycode(KEY_KPENTER), 0, true, VK_SEPARATOR, L"Num Enter"},
      {InputMode::kRecording, Keycode(KEY_ENTER), 0, true, VK_RETURN, L"Enter"},
      // The Home key itself is extended and stays Home when recorded.
      {InputMode::kRecording, Keycode(KEY_HOME), 0, false, VK_HOME, L"Home"},
      {InputMode::kCapture, Keycode(KEY_LEFTCTRL), 0, true, VK_LCONTROL, L"Ctrl"},
      {InputMode::kCapture, Keycode(KEY_RIGHTCTRL), 0, true, VK_RCONTROL, L"RCtrl"},
      {InputMode::kKeyTest, Keycode(KEY_RIGHTCTRL), 0, true, VK_RCONTROL, L"RCtrl"},
      {InputMode::kKeyTest, Keycode(KEY_HOMEPAGE), 0, true, VK_BROWSER_HOME, L"Home"},
      {InputMode::kRecording, Keycode(KEY_HOMEPAGE), 0, true, VK_BROWSER_HOME, L"Web-Home"},
      {InputMode::kKeyTest, Keycode(KEY_CALC), 0, true, VK_LAUNCH_APP2, L"Cal"},
      {InputMode::kRecording, Keycode(KEY_CALC), 0, true, VK_LAUNCH_APP2, L"Calculator"},
      // A key the position table does not know is taken by the keysym it typed.
      {InputMode::kKeyTest, 250, XKB_KEY_q, true, 'Q', L"Q"},
  };
  for (const Case& c : cases) {
    InputTranslator translator;
    translator.SetMode(c.mode);
    const std::optional<PcInputEvent> event =
        translator.Translate(KeyReport{c.keycode, c.keysym, false, c.num_lock, 7});
    ASSERT_TRUE(event) << ModeName(c.mode) << " " << c.keycode;
    EXPECT_EQ(event->event.source, InputSource::kKeyboard);
    EXPECT_EQ(event->event.code, c.vk) << ModeName(c.mode) << " " << c.keycode;
    EXPECT_EQ(event->event.name, c.name) << ModeName(c.mode) << " " << c.keycode;
    EXPECT_EQ(event->mode, c.mode);
    EXPECT_EQ(event->time_ms, 7u);
  }
}

TEST(InputTranslator, NothingForUnknownKeysOrWhileOff) {
  InputTranslator translator;
  EXPECT_FALSE(translator.Translate(KeyReport{Keycode(KEY_A)}));
  EXPECT_FALSE(translator.Translate(ButtonReport{1, false, 0, std::nullopt}));
  translator.SetMode(InputMode::kKeyTest);
  EXPECT_FALSE(translator.Translate(KeyReport{250, 0}));
  EXPECT_FALSE(translator.Translate(KeyReport{0, XKB_KEY_udiaeresis}));
}

// Auto-repeat arrives as presses without releases; the recorder skips the repeats.
TEST(InputTranslator, RepeatedPressesAreMarked) {
  InputTranslator translator;
  translator.SetMode(InputMode::kRecording);
  auto press = [&](int evdev_code, bool num_lock = true) {
    return translator.Translate(KeyReport{Keycode(evdev_code), 0, false, num_lock})->repeat;
  };
  auto release = [&](int evdev_code, bool num_lock = true) {
    return translator.Translate(KeyReport{Keycode(evdev_code), 0, true, num_lock})->repeat;
  };
  EXPECT_FALSE(press(KEY_A));
  EXPECT_TRUE(press(KEY_A));
  EXPECT_FALSE(press(KEY_B));  // another key is fresh
  EXPECT_TRUE(press(KEY_A));
  EXPECT_FALSE(release(KEY_A));
  EXPECT_FALSE(press(KEY_A));
  // Keys are held by position: Num Lock changing while keypad 7 is held does not
  // turn its repeat into a new key.
  EXPECT_FALSE(press(KEY_KP7, true));
  EXPECT_TRUE(press(KEY_KP7, false));
  // A new mode starts with nothing held.
  translator.SetMode(InputMode::kCapture);
  EXPECT_FALSE(press(KEY_A));
}

TEST(InputTranslator, MouseButtonsOfEachMode) {
  struct Case {
    int x11_button;
    int key_test_code;
    int recorder_code;
    const wchar_t* name;
  };
  const Case cases[] = {
      {1, 1, 1, L"MouseL"},   {2, 2, 4, L"MouseM"},   {3, 3, 2, L"MouseR"},
      {8, 7, 8, L"Backward"}, {9, 8, 16, L"Forward"},
  };
  for (const Case& c : cases) {
    for (const InputMode mode : {InputMode::kKeyTest, InputMode::kCapture, InputMode::kRecording}) {
      InputTranslator translator;
      translator.SetMode(mode);
      const std::optional<PcInputEvent> event =
          translator.Translate(ButtonReport{c.x11_button, true, 9, ScreenPoint{40, 50}});
      ASSERT_TRUE(event) << c.x11_button;
      EXPECT_EQ(event->event.source, InputSource::kMouse);
      EXPECT_TRUE(event->event.up);
      EXPECT_EQ(event->event.code, mode == InputMode::kKeyTest ? c.key_test_code : c.recorder_code)
          << ModeName(mode) << " " << c.x11_button;
      EXPECT_EQ(event->event.name, c.name);
      ASSERT_TRUE(event->pointer);
      EXPECT_EQ(event->pointer->x, 40);
      EXPECT_EQ(event->pointer->y, 50);
    }
  }
  // The wheel and unknown buttons produce nothing.
  InputTranslator translator;
  translator.SetMode(InputMode::kRecording);
  for (int x11_button : {0, 4, 5, 6, 7, 10}) {
    EXPECT_FALSE(translator.Translate(ButtonReport{x11_button, false, 0, std::nullopt}))
        << x11_button;
  }
}

class RecordingListener : public InputListener {
 public:
  void OnInputEvent(const PcInputEvent& event) override { events.push_back(event); }
  void OnModeApplied(const InputModeOutcome& outcome) override { outcomes.push_back(outcome); }
  void OnInputLost(const std::string& reason) override { lost.push_back(reason); }

  std::vector<PcInputEvent> events;
  std::vector<InputModeOutcome> outcomes;
  std::vector<std::string> lost;
};

TEST(WindowInputMonitor, ReportsModesWithoutAGrab) {
  RecordingListener listener;
  WindowInputMonitor monitor(listener);
  EXPECT_FALSE(monitor.SeesWholeDesktop());
  ASSERT_TRUE(monitor.SetMode(InputMode::kCapture));
  ASSERT_EQ(listener.outcomes.size(), 1u);
  EXPECT_EQ(listener.outcomes[0].mode, InputMode::kCapture);
  EXPECT_FALSE(listener.outcomes[0].keyboard_grabbed);
  EXPECT_FALSE(listener.outcomes[0].message.empty());
  ASSERT_TRUE(monitor.SetMode(InputMode::kKeyTest));
  EXPECT_TRUE(listener.outcomes[1].message.empty());
}

// Window systems that mark auto-repeat send a release before every repeated press;
// the releases must not end the key in the key test or the recording.
TEST(WindowInputMonitor, AutoRepeatOfTheWindowSystem) {
  RecordingListener listener;
  WindowInputMonitor monitor(listener);
  ASSERT_TRUE(monitor.SetMode(InputMode::kRecording));
  const int a = Keycode(KEY_A);
  EXPECT_TRUE(monitor.FeedKey({a, XKB_KEY_a, false, false, 1}));
  EXPECT_TRUE(monitor.FeedKey({a, XKB_KEY_a, true, true, 2}));
  EXPECT_TRUE(monitor.FeedKey({a, XKB_KEY_a, false, true, 2}));
  EXPECT_TRUE(monitor.FeedKey({a, XKB_KEY_a, true, false, 3}));
  ASSERT_EQ(listener.events.size(), 3u);
  EXPECT_FALSE(listener.events[0].repeat);
  EXPECT_TRUE(listener.events[1].repeat);
  EXPECT_FALSE(listener.events[1].event.up);
  EXPECT_TRUE(listener.events[2].event.up);
  EXPECT_EQ(listener.events[2].event.code, 'A');
}

// The window system has applied Num Lock to the keysym; the key test follows it, the
// recorder records the keypad key either way.
TEST(WindowInputMonitor, KeypadByTheTypedKeysym) {
  struct Case {
    InputMode mode;
    std::uint32_t keysym;
    int vk;
  };
  const Case cases[] = {
      {InputMode::kKeyTest, XKB_KEY_KP_7, VK_NUMPAD7},
      {InputMode::kKeyTest, XKB_KEY_KP_Home, VK_HOME},
      {InputMode::kRecording, XKB_KEY_KP_Home, VK_NUMPAD7},
  };
  for (const Case& c : cases) {
    RecordingListener listener;
    WindowInputMonitor monitor(listener);
    ASSERT_TRUE(monitor.SetMode(c.mode));
    // The key test lets the key go on to the window; capture and recording take it.
    EXPECT_EQ(monitor.FeedKey({Keycode(KEY_KP7), c.keysym, false, false, 0}),
              c.mode != InputMode::kKeyTest);
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0].event.code, c.vk) << ModeName(c.mode) << " " << c.keysym;
  }
}

TEST(WindowInputMonitor, MouseButtonsCarryTheirPosition) {
  RecordingListener listener;
  WindowInputMonitor monitor(listener);
  ASSERT_TRUE(monitor.SetMode(InputMode::kRecording));
  monitor.FeedButton({8, false, 5, ScreenPoint{300, 200}});
  monitor.FeedButton({4, false, 6, ScreenPoint{300, 200}});  // the wheel: nothing
  ASSERT_EQ(listener.events.size(), 1u);
  EXPECT_EQ(listener.events[0].event.code, 8);
  ASSERT_TRUE(listener.events[0].pointer);
  EXPECT_EQ(listener.events[0].pointer->x, 300);
}

}  // namespace
}  // namespace quorvex
