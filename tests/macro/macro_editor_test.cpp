// The macro page's workflow on a real database: the library and its names, the limit of
// 32 macros, delay settings, recording into a stored macro, the event edits and menus,
// and a second program changing the database meanwhile.
#include "macro/macro_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <thread>

#include "app/language_text.h"
#include "macro_fixture.h"
#include "model/virtual_keys.h"

namespace quorvex {
namespace {

using testing::MacroTest;

const MacroNotice kMemoryFullOnRecord{kTextMacroMemoryFull, kTextRecord};
const MacroNotice kMacroGone{kTextMacroGone, kTextMacroNameWord};

std::vector<std::wstring> Names(const MacroEditor& editor) {
  std::vector<std::wstring> names;
  for (const MacroListItem& item : editor.Items()) names.push_back(item.name);
  return names;
}

RecordedInput Key(int vk, bool released, int at_ms = 0) {
  RecordedInput input;
  input.code = vk;
  input.released = released;
  input.time = std::chrono::milliseconds(at_ms);
  return input;
}

// A key of the input layer's capture mode.
InputEvent Typed(int vk, bool up) {
  return {InputSource::kKeyboard, up, vk, VirtualKeyName(vk, KeyNameStyle::kRecorder)};
}

class MacroEditorTest : public MacroTest {
 protected:
  void SetUp() override {
    MacroTest::SetUp();
    Load(editor_);
  }

  int Shown() const { return editor_.SelectedMacroId().value_or(0); }

  // Puts `events` into the shown macro as stored events and shows it again.
  void Show(std::vector<MacroEvent> events) {
    ASSERT_EQ(SaveMacroEvents(db_, Shown(), events).status, MacroStatus::kDone);
    ASSERT_EQ(editor_.SelectMacroById(Shown()).status, MacroStatus::kDone);
  }

  MacroEditor editor_{db_};
};

TEST_F(MacroEditorTest, ANewDatabaseShowsMacrosM1ToM16Once) {
  std::vector<std::wstring> expected;
  for (int n = 1; n <= 16; ++n) expected.push_back(L"M" + std::to_wstring(n));
  EXPECT_EQ(Names(editor_), expected);
  EXPECT_EQ(editor_.SelectedItem(), 0u);
  EXPECT_TRUE(editor_.Events().Empty());

  // A second program loading the same database adds none.
  ProfileDatabase other;
  ASSERT_TRUE(other.OpenForDevice(home_.DataHome(), L"K104"));
  MacroEditor second(other);
  ASSERT_EQ(second.LoadMacroLibrary().status, MacroStatus::kDone);
  EXPECT_EQ(Names(second), expected);
  EXPECT_EQ(MacroIds().size(), 16u);
}

TEST_F(MacroEditorTest, TwoProgramsLoadingANewDatabaseTogetherCreateTheDefaultsOnce) {
  ProfileDatabase first, second;
  ASSERT_TRUE(first.OpenForDevice(home_.DataHome(), L"K200"));
  ASSERT_TRUE(second.OpenForDevice(home_.DataHome(), L"K200"));
  std::thread other([&second] { static_cast<void>(LoadMacroLibrary(second)); });
  const MacroLibraryLoad load = LoadMacroLibrary(first);
  other.join();

  EXPECT_EQ(load.status, MacroStatus::kDone);
  std::vector<MacroRecord> macros;
  EXPECT_EQ(first.ReadAllMacros(macros), 16);
}

TEST_F(MacroEditorTest, TheListShowsDisplayNames) {
  const std::vector<int> ids = MacroIds();
  ASSERT_TRUE(db_.RenameMacro(ids[0], L"Custom7"));
  ASSERT_TRUE(db_.RenameMacro(ids[1], L"M3 Copy"));
  Load(editor_);
  EXPECT_EQ(editor_.Items()[0].name, GetText(kTextMacroNameWord) + L"7");
  EXPECT_EQ(editor_.Items()[1].name, L"M3  " + GetText(kTextShortcutCopy));
  EXPECT_EQ(editor_.Items()[1].stored_name, L"M3 Copy");
}

TEST_F(MacroEditorTest, NewMacrosTakeTheFirstFreeNumber) {
  const std::wstring word = GetText(kTextMacroNameWord);
  const std::vector<std::wstring> taken = {word + L" 1", word + L" 2"};
  EXPECT_EQ(NewMacroName(taken), word + L" 3");
  EXPECT_EQ(NewMacroName(std::vector<std::wstring>{word + L" 2"}), word + L" 1");

  const MacroOutcome first = editor_.NewMacro();
  const MacroOutcome second = editor_.NewMacro();
  ASSERT_EQ(second.status, MacroStatus::kDone);
  EXPECT_EQ(editor_.Items().back().name, word + L" 2");
  EXPECT_EQ(editor_.SelectedItem(), 17u) << "the new macro is selected";
  EXPECT_EQ(first.status, MacroStatus::kDone);
}

TEST_F(MacroEditorTest, TheThirtyThirdMacroIsRefused) {
  for (int i = 16; i < 32; ++i) ASSERT_EQ(editor_.NewMacro().status, MacroStatus::kDone);
  const auto items = editor_.Items();

  const MacroOutcome refused = editor_.NewMacro();

  EXPECT_EQ(refused.status, MacroStatus::kLibraryFull);
  EXPECT_EQ(refused.notices, (std::vector<MacroNotice>{{kTextMacroLimit, kTextMacroNameWord}}));
  EXPECT_EQ(MacroIds().size(), 32u);
  EXPECT_EQ(editor_.Items().size(), items.size());
}

TEST_F(MacroEditorTest, AnEmptiedNameIsNotStored) {
  const int id = Shown();
  EXPECT_EQ(editor_.RenameSelectedMacro(L"").status, MacroStatus::kUnchanged);
  EXPECT_EQ(editor_.Items()[0].name, L"M1");

  EXPECT_EQ(editor_.RenameSelectedMacro(L"Boss fight").status, MacroStatus::kDone);
  MacroRecord macro;
  ASSERT_TRUE(db_.ReadMacro(id, macro));
  EXPECT_EQ(macro.name, L"Boss fight");
  EXPECT_EQ(editor_.Items()[0].name, L"Boss fight");
}

TEST_F(MacroEditorTest, DelaySettingsAreStoredWithTheFixedDelayLimited) {
  const int id = Shown();
  const auto stored = [&] {
    MacroRecord macro;
    EXPECT_TRUE(db_.ReadMacro(id, macro));
    return std::make_pair(macro.delay_type, macro.delay_time);
  };
  ASSERT_EQ(editor_.OnDelayTypeChanged(DelayMode::kFixed).status, MacroStatus::kDone);
  EXPECT_EQ(editor_.FixedDelayText(), L"10");
  EXPECT_TRUE(editor_.FixedDelayEditEnabled());
  EXPECT_EQ(stored(), std::make_pair(2, 10));

  const std::pair<const wchar_t*, int> entries[] = {{L"0", 1}, {L"20000", 10000}, {L"250", 250}};
  for (const auto& [text, delay] : entries) {
    ASSERT_EQ(editor_.OnDelayEditFinished(text).status, MacroStatus::kDone);
    EXPECT_EQ(editor_.FixedDelayText(), std::to_wstring(delay));
    EXPECT_EQ(stored(), std::make_pair(2, delay));
  }

  ASSERT_EQ(editor_.OnDelayTypeChanged(DelayMode::kDefault).status, MacroStatus::kDone);
  EXPECT_EQ(stored(), std::make_pair(0, 0));
  EXPECT_FALSE(editor_.FixedDelayEditEnabled());
}

TEST_F(MacroEditorTest, RecordingAppendsToTheStoredEventsAndSavesWhenStopped) {
  Show({KeyEvent(VK_SPACE, false), KeyEvent(VK_SPACE, true)});

  const RecordingToggle started = editor_.ToggleRecording({DelayMode::kFixed, L""});
  ASSERT_TRUE(started.recording);
  EXPECT_EQ(started.fixed_delay_text, L"10") << "an empty edit shows 10";
  for (const auto& input : {Key('A', false), Key('A', true), Key('B', false), Key('B', true)}) {
    EXPECT_TRUE(editor_.AddRecordedEvent(input).added);
  }
  EXPECT_EQ(editor_.DeleteEvent().status, MacroStatus::kUnchanged) << "no edits while recording";
  const RecordingToggle stopped = editor_.ToggleRecording({});

  EXPECT_FALSE(stopped.recording);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(stopped.outcome.status, MacroStatus::kDone);
  EXPECT_TRUE(stopped.outcome.send_macros);
  const std::vector<MacroEvent> stored = StoredEvents(Shown());
  ASSERT_EQ(stored.size(), 6u);
  EXPECT_EQ(stored[0].value, VK_SPACE);
  std::vector<int> delays;
  for (const MacroEvent& e : stored) delays.push_back(e.delay);
  EXPECT_EQ(delays, (std::vector<int>{10, 10, 10, 10, 10, 10}));
  EXPECT_EQ(stored[2].text, L"\u2193  A");
}

TEST_F(MacroEditorTest, AProfileReloadDuringARecordingKeepsWhatWasRecorded) {
  const int id = Shown();
  ASSERT_TRUE(editor_.ToggleRecording({DelayMode::kDefault, L""}).recording);
  ASSERT_TRUE(editor_.AddRecordedEvent(Key('A', false)).added);

  const MacroOutcome reloaded = editor_.LoadMacroLibrary();

  EXPECT_FALSE(editor_.Recording());
  EXPECT_TRUE(reloaded.send_macros);
  EXPECT_EQ(StoredEvents(id), std::vector<MacroEvent>{KeyEvent('A', false)});
  EXPECT_EQ(editor_.Events().Size(), 1u);
}

TEST_F(MacroEditorTest, RecordingNeedsASelectedMacro) {
  ASSERT_EQ(editor_.SelectMacro(std::nullopt).status, MacroStatus::kUnchanged);
  const RecordingToggle toggle = editor_.ToggleRecording({});
  EXPECT_FALSE(toggle.recording);
  EXPECT_EQ(toggle.outcome.notices,
            (std::vector<MacroNotice>{{kTextSelectMacroFirst, kTextRecord}}));
}

TEST_F(MacroEditorTest, RecordingStopsAndSavesWhenTheMemoryIsFull) {
  StoreEvents(MacroIds()[1], 755);
  ASSERT_EQ(editor_.ToggleRecording({DelayMode::kDefault, L""}).recording, true);

  int added = 0;
  RecordedEventResult last;
  for (int i = 0; i < 10 && editor_.Recording(); ++i) {
    last = editor_.AddRecordedEvent(Key('C' + i, i % 2 == 1));
    added += last.added ? 1 : 0;
  }

  EXPECT_EQ(added, 6);
  EXPECT_TRUE(last.stopped);
  EXPECT_TRUE(last.outcome.send_macros);
  EXPECT_EQ(db_.CountMacroEvents(Shown()), 6);
  EXPECT_EQ(db_.CountAllMacroEvents(), kMacroEventCapacity);

  const RecordingToggle full = editor_.ToggleRecording({});
  EXPECT_FALSE(full.recording);
  EXPECT_EQ(full.outcome.status, MacroStatus::kMemoryFull);
  EXPECT_EQ(full.outcome.notices, std::vector<MacroNotice>{kMemoryFullOnRecord});
}

TEST_F(MacroEditorTest, PauseLengthsAreLimited) {
  Show({KeyEvent('A', false), PauseEvent(100), KeyEvent('A', true)});
  editor_.SelectEvent(1);
  EXPECT_EQ(editor_.EditorView().kind, EventKind::kPause);
  EXPECT_EQ(editor_.EditorView().value_text, L"100");

  const std::pair<const wchar_t*, int> entries[] = {{L"0", 1}, {L"20000", 10000}, {L"75", 75}};
  for (const auto& [text, length] : entries) {
    const MacroOutcome outcome = editor_.OnPauseEditFinished(text);
    EXPECT_TRUE(outcome.send_macros);
    const MacroEvent stored = StoredEvents(Shown())[1];
    EXPECT_EQ(stored.value, length);
    EXPECT_EQ(stored.text, std::to_wstring(length) + L" ms");
    EXPECT_EQ(stored.type, kMacroEventPause);
  }
}

TEST_F(MacroEditorTest, DeleteAndMoveKeepTheStoredListInStep) {
  Show({KeyEvent('A', false), KeyEvent('B', false), KeyEvent('C', false)});
  const auto values = [&] {
    std::vector<int> v;
    for (const MacroEvent& e : StoredEvents(Shown())) v.push_back(e.value);
    return v;
  };

  editor_.SelectEvent(2);
  EXPECT_EQ(editor_.MoveEventDown().status, MacroStatus::kUnchanged) << "the last stays";
  EXPECT_EQ(editor_.MoveEventUp().status, MacroStatus::kDone);
  EXPECT_EQ(values(), (std::vector<int>{'A', 'C', 'B'}));
  EXPECT_EQ(editor_.Events().Selection(), 1u);

  editor_.SelectEvent(0);
  EXPECT_EQ(editor_.MoveEventUp().status, MacroStatus::kUnchanged);
  EXPECT_EQ(editor_.DeleteEvent().status, MacroStatus::kDone);
  EXPECT_EQ(values(), (std::vector<int>{'C', 'B'}));
  EXPECT_EQ(editor_.Events().Selection(), std::nullopt) << "nothing before the first";

  EXPECT_TRUE(editor_.ClearEvents().send_macros);
  EXPECT_TRUE(values().empty());
}

TEST_F(MacroEditorTest, ACapturedKeyRewritesTheEventAndItsPartner) {
  Show({KeyEvent('A', false), KeyEvent('B', false), KeyEvent('A', true), KeyEvent('B', true)});
  editor_.SelectEvent(2);
  const EventEditorView view = editor_.EditorView();
  EXPECT_EQ(view.kind, EventKind::kKey);
  EXPECT_EQ(view.value_text, L" A");
  EXPECT_EQ(view.tip_text, kTextPressKeyTip);

  const MacroOutcome outcome = editor_.RewriteKeyEvent(VK_F1);

  EXPECT_TRUE(outcome.send_macros);
  const std::vector<MacroEvent> expected = {KeyEvent(VK_F1, false), KeyEvent('B', false),
                                            KeyEvent(VK_F1, true), KeyEvent('B', true)};
  EXPECT_EQ(StoredEvents(Shown()), expected);
  EXPECT_EQ(expected[0].text, L"\u2193  F1");
}

TEST_F(MacroEditorTest, AKeyCapturedInTheValueEditLandsOnlyOnTheEventItWasCapturedFor) {
  const MacroEvent pause = PauseEvent(50);
  const std::vector<MacroEvent> events = {KeyEvent('A', false), KeyEvent('A', true), pause,
                                          KeyEvent('B', false), KeyEvent('B', true)};
  struct Case {
    const char* what;
    std::function<void()> meanwhile;  // between the key and the focus leaving the edit
    std::vector<MacroEvent> stored;
  };
  const Case cases[] = {
      {"nothing",
       [] {},
       {KeyEvent(VK_F1, false), KeyEvent(VK_F1, true), pause, KeyEvent('B', false),
        KeyEvent('B', true)}},
      {"another event selected", [&] { editor_.SelectEvent(3); }, events},
      {"selected away and back",
       [&] {
         editor_.SelectEvent(3);
         editor_.SelectEvent(0);
       },
       events},
      {"the event moved",
       [&] { ASSERT_EQ(editor_.MoveEventDown().status, MacroStatus::kDone); },
       {KeyEvent('A', true), KeyEvent('A', false), pause, KeyEvent('B', false),
        KeyEvent('B', true)}},
      {"the macro shown again",
       [&] { ASSERT_EQ(editor_.SelectMacroById(Shown()).status, MacroStatus::kDone); }, events},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(events);
    editor_.SelectEvent(0);
    editor_.StartKeyCapture();
    ASSERT_TRUE(editor_.CapturingKey());
    EXPECT_EQ(editor_.CaptureKey(Typed(VK_F1, false)), L"F1");
    EXPECT_EQ(editor_.CaptureKey(Typed(VK_F1, true)), std::nullopt) << "the name stays";
    c.meanwhile();
    (void)editor_.FinishKeyCapture();
    EXPECT_EQ(StoredEvents(Shown()), c.stored);
    EXPECT_FALSE(editor_.CapturingKey());
  }
}

TEST_F(MacroEditorTest, TheValueEditCapturesOnlyOnAKeyEventAndOnlyAKeyPressed) {
  Show({PauseEvent(50), KeyEvent('A', false), KeyEvent('A', true), MouseEvent(1, false)});

  // The edit gains the focus on a pause: it takes digits, not keys.
  editor_.SelectEvent(0);
  editor_.StartKeyCapture();
  EXPECT_FALSE(editor_.CapturingKey());
  EXPECT_FALSE(editor_.EditorView().captures_key);
  EXPECT_EQ(editor_.CaptureKey(Typed(VK_F1, false)), std::nullopt);

  // It keeps the focus while the release is selected: captured from nothing.
  editor_.SelectEvent(2);
  EXPECT_TRUE(editor_.CapturingKey());
  EXPECT_TRUE(editor_.EditorView().captures_key);
  EXPECT_EQ(editor_.CaptureKey(Typed(VK_F1, true)), std::nullopt)
      << "a release whose press came before";
  EXPECT_EQ(editor_.FinishKeyCapture().status, MacroStatus::kUnchanged);
  EXPECT_EQ(StoredEvents(Shown())[1], KeyEvent('A', false));

  // A mouse event hides the edit: no capture.
  editor_.SelectEvent(3);
  editor_.StartKeyCapture();
  EXPECT_FALSE(editor_.CapturingKey());
  (void)editor_.FinishKeyCapture();

  // The release takes the key and rewrites its press too.
  editor_.SelectEvent(2);
  editor_.StartKeyCapture();
  EXPECT_EQ(editor_.CaptureKey(Typed(VK_LCONTROL, false)), L"Ctrl");
  const MacroOutcome rewritten = editor_.FinishKeyCapture();
  EXPECT_TRUE(rewritten.send_macros);
  EXPECT_EQ(StoredEvents(Shown())[1], KeyEvent(VK_LCONTROL, false));
  EXPECT_EQ(StoredEvents(Shown())[2], KeyEvent(VK_LCONTROL, true));
  EXPECT_FALSE(editor_.CapturingKey()) << "until the edit gains the focus again";

  // No capturing while a recording runs.
  editor_.StartKeyCapture();
  ASSERT_TRUE(editor_.ToggleRecording({}).recording);
  editor_.SelectEvent(2);
  EXPECT_FALSE(editor_.CapturingKey());
  (void)editor_.ToggleRecording({});
  (void)editor_.FinishKeyCapture();
}

TEST_F(MacroEditorTest, TheButtonChooserWritesItsMaskIntoTheClick) {
  const std::pair<int, int> choices[] = {{0x5A, 1}, {0x5C, 2}, {0x5B, 4}, {0x5F, 8}, {0x5E, 16}};
  Show({MouseEvent(1, false), MouseEvent(1, true)});
  for (const auto& [data, mask] : choices) {
    SCOPED_TRACE(data);
    editor_.SelectEvent(1);
    ASSERT_TRUE(editor_.ChooseMouseButton(data).send_macros);
    EXPECT_EQ(StoredEvents(Shown()),
              (std::vector<MacroEvent>{MouseEvent(mask, false), MouseEvent(mask, true)}));
    EXPECT_EQ(editor_.EditorView().chooser_data, data);
  }
  EXPECT_EQ(editor_.ChooseMouseButton(0x60).status, MacroStatus::kUnchanged);
}

TEST_F(MacroEditorTest, MenuItemsInsertAfterTheSelectionCopyPasteAndDelete) {
  Show({KeyEvent('A', false), KeyEvent('A', true)});
  editor_.SelectEvent(0);
  ASSERT_EQ(editor_.ShowAddEventMenu().status, MacroStatus::kDone);
  ASSERT_TRUE(editor_.OnAddEventMenu(107).send_macros);  // a pause after A pressed
  ASSERT_TRUE(editor_.OnAddEventMenu(101).send_macros);  // a click after the pause
  editor_.SelectEvent(std::nullopt);
  ASSERT_TRUE(editor_.OnAddEventMenu(105).send_macros);  // a key pair at the end

  std::vector<MacroEvent> expected = {KeyEvent('A', false),        PauseEvent(kInsertedPause),
                                      MouseEvent(1, false),        MouseEvent(1, true),
                                      KeyEvent('A', true),         KeyEvent(kInsertedKey, false),
                                      KeyEvent(kInsertedKey, true)};
  EXPECT_EQ(StoredEvents(Shown()), expected);
  EXPECT_EQ(editor_.Events().Selection(), 5u) << "the first inserted is selected";

  editor_.SelectEvent(1);
  EXPECT_EQ(editor_.OnEventContextMenu(104).status, MacroStatus::kUnchanged);  // copy
  editor_.SelectEvent(6);
  ASSERT_TRUE(editor_.OnEventContextMenu(105).send_macros);  // paste after the last
  ASSERT_TRUE(editor_.OnEventContextMenu(102).send_macros);  // delete what was pasted
  ASSERT_TRUE(editor_.OnEventContextMenu(105).send_macros);  // and paste it once more
  expected.push_back(PauseEvent(kInsertedPause));
  EXPECT_EQ(StoredEvents(Shown()), expected);
  EXPECT_EQ(editor_.OnAddEventMenu(999).status, MacroStatus::kUnchanged);
}

TEST_F(MacroEditorTest, InsertingNeedsRoomInTheMacroMemory) {
  // The shown macro's stored event counts in the total and again in the list.
  Show({KeyEvent('A', false)});
  StoreEvents(MacroIds()[1], kMacroEventCapacity - 3);  // 2 remain, the list holds 1

  ASSERT_EQ(editor_.ShowAddEventMenu().status, MacroStatus::kDone);
  const MacroOutcome pair = editor_.OnAddEventMenu(105);
  EXPECT_EQ(pair.status, MacroStatus::kMemoryFull);
  EXPECT_EQ(pair.notices, (std::vector<MacroNotice>{{kTextMacroMemoryFull, kTextAddEvent}}));
  EXPECT_EQ(editor_.Events().Size(), 1u);

  ASSERT_TRUE(editor_.OnAddEventMenu(107).send_macros);
  EXPECT_EQ(editor_.ShowAddEventMenu().notices,
            (std::vector<MacroNotice>{{kTextMacroMemoryFull, kTextAddEvent}}));
}

TEST_F(MacroEditorTest, AMacroDeletedElsewhereIsNotEditedBack) {
  Show({KeyEvent('A', false), KeyEvent('A', true)});
  const int id = Shown();
  ProfileDatabase other;
  ASSERT_TRUE(other.OpenForDevice(home_.DataHome(), L"K104"));
  ASSERT_TRUE(other.DeleteMacro(id));
  const int stored_before = db_.CountAllMacroEvents();

  editor_.SelectEvent(0);
  const MacroOutcome outcome = editor_.DeleteEvent();

  EXPECT_EQ(outcome.status, MacroStatus::kNoSuchMacro);
  EXPECT_EQ(outcome.notices, std::vector<MacroNotice>{kMacroGone});
  EXPECT_FALSE(outcome.send_macros);
  EXPECT_EQ(db_.CountMacroEvents(id), 0) << "no events left under a dead id";
  EXPECT_EQ(db_.CountAllMacroEvents(), stored_before);
  EXPECT_EQ(editor_.Items().size(), 15u) << "the list shows the library as it is now";
  EXPECT_EQ(editor_.OnDelayEditFinished(L"5").status, MacroStatus::kUnchanged);
}

TEST_F(MacroEditorTest, SavesFromTwoProgramsNeverMixTheirLists) {
  const int id = Shown();
  ProfileDatabase other;
  ASSERT_TRUE(other.OpenForDevice(home_.DataHome(), L"K104"));
  const std::vector<MacroEvent> mine(7, KeyEvent('M', false));
  const std::vector<MacroEvent> theirs(5, KeyEvent('T', true));

  // Both save at once, many times; a list from each save of the other may come between
  // the delete and the insert of a save that is not one transaction.
  std::latch start(2);
  std::vector<std::size_t> lengths;
  std::thread writer([&] {
    start.arrive_and_wait();
    for (int i = 0; i < 200; ++i) {
      EXPECT_EQ(SaveMacroEvents(other, id, theirs).status, MacroStatus::kDone);
    }
  });
  start.arrive_and_wait();
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(SaveMacroEvents(db_, id, mine).status, MacroStatus::kDone);
    lengths.push_back(static_cast<std::size_t>(db_.CountMacroEvents(id)));
  }
  writer.join();

  for (const std::size_t length : lengths) EXPECT_TRUE(length == 5 || length == 7) << length;
  const std::vector<MacroEvent> stored = StoredEvents(id);
  EXPECT_TRUE(stored == mine || stored == theirs) << stored.size() << " events";
}

TEST_F(MacroEditorTest, AScriptCannotFillTheMemoryPastItsCapacity) {
  const std::vector<int> ids = MacroIds();
  StoreEvents(ids[1], 700);
  StoreEvents(ids[0], 30);
  const std::vector<MacroEvent> events(62, KeyEvent('A', false));

  EXPECT_EQ(ReplaceMacroEvents(db_, ids[0], events).status, MacroStatus::kMemoryFull);
  EXPECT_EQ(db_.CountMacroEvents(ids[0]), 30) << "refused before anything is stored";
  EXPECT_EQ(ReplaceMacroEvents(db_, ids[0], std::span(events).first(61)).status,
            MacroStatus::kDone);
  EXPECT_EQ(ReplaceMacroEvents(db_, 9999, events).status, MacroStatus::kNoSuchMacro);
}

}  // namespace
}  // namespace quorvex
