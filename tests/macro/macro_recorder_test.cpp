// Recording from synthetic input events: the waits each delay mode gives, auto-repeat,
// the record button's own click, and the event capacity.
#include "macro/macro_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "model/virtual_keys.h"

namespace quorvex {
namespace {

using std::chrono::milliseconds;

RecordedInput Key(int vk, bool released, int at_ms) {
  RecordedInput input;
  input.kind = RecordedInputKind::kKeyboard;
  input.code = vk;
  input.released = released;
  input.time = milliseconds(at_ms);
  return input;
}

RecordedInput Repeat(int vk, int at_ms) {
  RecordedInput input = Key(vk, false, at_ms);
  input.kind = RecordedInputKind::kRepeat;
  return input;
}

RecordedInput Mouse(int mask, bool released, int at_ms, int x = 0, int y = 0) {
  RecordedInput input;
  input.kind = RecordedInputKind::kMouse;
  input.code = mask;
  input.released = released;
  input.time = milliseconds(at_ms);
  input.x = x;
  input.y = y;
  return input;
}

std::vector<int> Delays(const MacroEventList& list) {
  std::vector<int> delays;
  for (const MacroEvent& event : list.Events()) delays.push_back(event.delay);
  return delays;
}

// Feeds the inputs while recording; gives the index of the input that stopped it.
std::optional<std::size_t> Feed(MacroRecorder& recorder, MacroEventList& list,
                                const std::vector<RecordedInput>& inputs) {
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (recorder.Add(inputs[i], list).stopped) {
      recorder.Stop();
      return i;
    }
  }
  return std::nullopt;
}

TEST(MacroRecorderTest, MeasuredModeGivesEachEventTheWaitUntilTheNext) {
  MacroRecorder recorder;
  MacroEventList list;
  recorder.Start(DelayMode::kMeasured, 0, kMacroEventCapacity);
  Feed(recorder, list, {Key('A', false, 5000), Key('A', true, 5120)});

  const std::vector<MacroEvent> expected = {{kMacroEventKeyDown, 0x41, L"\u2193  A", 120},
                                            {kMacroEventKeyUp, 0x41, L"\u2191  A", 10}};
  EXPECT_EQ(list.Events(), expected);
}

struct DelayCase {
  const char* what;
  DelayMode mode;
  int fixed_delay;
  std::vector<MacroEvent> before;  // the macro's events when recording starts
  std::vector<int> times;          // key presses and releases alternate
  std::vector<int> delays;
};

TEST(MacroRecorderTest, DelayModes) {
  const MacroEvent stored = KeyEvent(VK_SPACE, true);
  const DelayCase cases[] = {
      {"default delays", DelayMode::kDefault, 0, {}, {0, 300, 900}, {10, 10, 10}},
      {"fixed delay on every event but the last",
       DelayMode::kFixed,
       250,
       {},
       {0, 5, 7},
       {250, 250, 10}},
      {"a wait past 31 s is held at 31000", DelayMode::kMeasured, 0, {}, {0, 40000}, {31000, 10}},
      {"a measured first pause has no event to go to",
       DelayMode::kMeasured,
       0,
       {stored},
       {700, 750},
       {10, 50, 10}},
      {"a fixed first pause goes to the last stored event",
       DelayMode::kFixed,
       40,
       {stored},
       {0, 1},
       {40, 40, 10}},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.what);
    MacroRecorder recorder;
    MacroEventList list(c.before);
    recorder.Start(c.mode, c.fixed_delay, kMacroEventCapacity);
    std::vector<RecordedInput> inputs;
    for (std::size_t i = 0; i < c.times.size(); ++i)
      inputs.push_back(Key('A', i % 2 == 1, c.times[i]));
    EXPECT_EQ(Feed(recorder, list, inputs), std::nullopt);
    EXPECT_EQ(Delays(list), c.delays);
    if (!c.before.empty()) {
      EXPECT_EQ(list.Events().front().value, VK_SPACE) << "appended after";
    }
  }
}

TEST(MacroRecorderTest, HoldingAKeyRecordsOnePress) {
  MacroRecorder recorder;
  MacroEventList list;
  recorder.Start(DelayMode::kMeasured, 0, kMacroEventCapacity);
  // Auto-repeat either flagged as such or handed over as further presses of a held key.
  Feed(recorder, list,
       {Key('A', false, 0), Repeat('A', 500), Key('A', false, 533), Key('A', false, 566),
        Key('A', true, 600), Key('A', false, 700), Key('A', true, 710)});

  ASSERT_EQ(list.Size(), 4u);
  EXPECT_EQ(Delays(list), (std::vector<int>{600, 100, 10, 10}));
  EXPECT_EQ(list.Events()[2].type, kMacroEventKeyDown) << "pressed again after the release";
}

TEST(MacroRecorderTest, TheRecordButtonsClickIsNotRecorded) {
  MacroRecorder recorder;
  MacroEventList list;
  recorder.SetRecordButtonArea({100, 200, 180, 230});
  recorder.Start(DelayMode::kDefault, 0, kMacroEventCapacity);
  Feed(recorder, list,
       {Mouse(1, false, 0, 10, 10), Mouse(1, true, 5, 10, 10), Key(VK_RETURN, false, 6),
        Key(VK_RETURN, true, 7), Mouse(1, false, 8, 120, 210), Mouse(1, true, 9, 179, 229)});

  const std::vector<MacroEvent> expected = {
      {kMacroEventMouseDown, 1, L"\u2193  MouseL", 10},
      {kMacroEventMouseUp, 1, L"\u2191  MouseL", 10},
      KeyEvent(VK_RETURN, false),
      KeyEvent(VK_RETURN, true),
  };
  EXPECT_EQ(list.Events(), expected);
}

struct CapacityCase {
  const char* what;
  DelayMode mode;
  std::size_t stored_in_macro;  // events the selected macro holds already
  int remaining;                // 761 minus the events stored over all macros
  std::optional<std::size_t> stopped_at;
  std::size_t length;
};

TEST(MacroRecorderTest, RecordingStopsAtTheRemainingCapacity) {
  const CapacityCase cases[] = {
      {"755 stored elsewhere, default mode", DelayMode::kDefault, 0, 6, 5, 6},
      {"755 stored elsewhere, measured mode", DelayMode::kMeasured, 0, 6, 5, 6},
      // The macro's own events count in the stored total and in the list again.
      {"macro already at the capacity, default mode: one more", DelayMode::kDefault, 8, 6, 0, 9},
      {"macro already at the capacity, fixed mode: none", DelayMode::kFixed, 8, 6, 0, 8},
      {"macro already at the capacity, measured mode: the first", DelayMode::kMeasured, 8, 6, 0, 9},
  };
  for (const CapacityCase& c : cases) {
    SCOPED_TRACE(c.what);
    MacroRecorder recorder;
    MacroEventList list(std::vector<MacroEvent>(c.stored_in_macro, KeyEvent('Q', true)));
    recorder.Start(c.mode, 30, c.remaining);
    std::vector<RecordedInput> inputs;
    for (int i = 0; i < 10; ++i) inputs.push_back(Key('B' + i, false, 10 * i));
    EXPECT_EQ(Feed(recorder, list, inputs), c.stopped_at);
    EXPECT_EQ(list.Size(), c.length);
    EXPECT_FALSE(recorder.Recording());
  }
}

TEST(MacroRecorderTest, NothingIsRecordedWhileStopped) {
  MacroRecorder recorder;
  MacroEventList list;
  EXPECT_FALSE(recorder.Add(Key('A', false, 0), list).added);
  recorder.Start(DelayMode::kDefault, 0, kMacroEventCapacity);
  recorder.Stop();
  EXPECT_FALSE(recorder.Add(Key('A', false, 1), list).added);
  EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace quorvex
