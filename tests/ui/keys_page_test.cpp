// The key page's glue, driven through the window under offscreen Qt against the
// simulated keyboard: what a handler stores, which tasks it queues, and what reaches
// the keyboard. Without an X server the page takes its input from the window's own
// events, which is how the capture box and the key test are fed here.
#include "ui/pages/keys_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/language_text.h"
#include "app/paths.h"
#include "app/settings_store.h"
#include "app/text_ids.h"
#include "controller/controller_runtime.h"
#include "controller/task_codes.h"
#include "main/hid_setup.h"
#include "protocol/key_tables.h"
#include "remap/key_function_codec.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"
#include "support/gui_support.h"
#include "support/hid_fault.h"
#include "support/raw_sqlite.h"
#include "support/temp_home.h"
#include "ui/keyboard_dlg.h"
#include "ui/message_box.h"
#include "ui/pages/main_window_pages.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"
#include "window_simulator.h"
#include "window_watcher.h"
#include "worker_settle.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::PumpEvents;
using testing::PumpUntil;

constexpr int kKeyA = 0x04;
constexpr int kKeyB = 0x05;
constexpr int kKeyC = 0x06;
constexpr int kKeyEsc = 0x29;
constexpr int kKeyFn = 0xFF;

// X11 keycodes (evdev code + 8) and keysyms of the keys typed here.
constexpr int kX11KeycodeC = 54;
constexpr int kX11KeycodeA = 38;
constexpr quint32 kKeysymC = 0x63;
constexpr quint32 kKeysymA = 0x61;

struct Stored {
  Stored() = default;
  Stored(int category_, int value_, int value2_, int value3_, std::wstring text_)
      : category(category_),
        value(value_),
        value2(value2_),
        value3(value3_),
        text(std::move(text_)) {}

  int category = 0;
  int value = 0;
  int value2 = 0;
  int value3 = 0;
  std::wstring text;
  bool operator==(const Stored&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stored& s) {
  return out << "(" << s.category << ", 0x" << std::hex << s.value << ", 0x" << s.value2 << std::dec
             << ", " << s.value3 << ", \"" << std::string(s.text.begin(), s.text.end()) << "\")";
}

// The keyboard `--simulate` gives the window: its factory tables follow the model's
// layout, so restoring a key gives it its own code.
std::shared_ptr<sim::Simulator> MakeSimulator() {
  sim::SimOptions options;
  options.key_codes_by_index = SimulatedKeyOrder(options.vendor_id, options.wired_product_id);
  return testing::WindowSimulator(options);
}

class KeysPageTest : public ::testing::Test {
 protected:
  KeysPageTest() {
    CreateFolderPath(DataFolder() / "db");
    (void)ReadLanguageSetting();
    window_.AttachDevices(manager_, database_);
    AddMainWindowPages(window_);
  }

  void SetUp() override {
    ASSERT_TRUE(window_.CreateMainWindow());
    window_.ShowWindow(kShowWindow);
    // The model chosen in the device list loads the profile list and reads the keyboard's
    // tables; the page is used once that is done and the worker's posts (the tab it
    // chooses) have arrived.
    worker().QueueTask(kTaskModelChosen);
    ASSERT_TRUE(PumpUntil(
        [&] {
          return window_.IsConnected() && database_.ReadActiveProfile() > 0 &&
                 state().SyncState().information_read && worker().Queue().Empty();
        },
        20s));
    ASSERT_TRUE(testing::SettleWorker(window_));
    ASSERT_TRUE(window_.SelectPage(kPageKeys));
    page_ = dynamic_cast<KeysPage*>(window_.Page(kPageKeys));
    ASSERT_NE(page_, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return worker().Queue().Empty(); }, 10s));
    PumpEvents(50ms);
  }

  ControllerState& state() { return window_.Runtime()->State(); }
  Worker& worker() { return window_.Runtime()->GetWorker(); }
  template <class Control>
  Control* Get(unsigned id) {
    auto* control = window_.GetControl<Control>(id);
    EXPECT_NE(control, nullptr) << id;
    return control;
  }

  // ---- What the user does.
  void ClickKey(int key) {
    Get<KeyboardCtrl>(kIdKeyboard)->SetCurrentKey(key);
    window_.OnMessage(kIdKeyboard, kNotifyClick, key, 0);
  }
  void ChooseCategory(int category) {
    ASSERT_TRUE(Get<TabCtrlEx>(kIdFunctionCategories)->SetCurData(category));
    window_.OnMessage(kIdFunctionCategories, kNotifyClick, category, 0);
  }
  void ChooseFunction(int value) {
    ASSERT_TRUE(Get<KeyFuncValue>(kIdFunctionList)->SetCurData(value)) << value;
    window_.OnMessage(kIdFunctionList, kNotifyClick, value, 0);
  }
  void Toggle(unsigned toggle) {
    auto* button = Get<MButton3>(toggle);
    button->SetCheck(!button->GetCheck());
  }
  // A key typed while the capture box has the focus, as the window reports it.
  void TypeKey(int x11_keycode, quint32 keysym, Qt::Key key, bool up, bool repeat = false) {
    QKeyEvent event(up ? QEvent::KeyRelease : QEvent::KeyPress, key, Qt::NoModifier,
                    static_cast<quint32>(x11_keycode), keysym, 0, QString(), repeat);
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) target = Get<MEdit>(kIdCaptureBox)->GetWidget();
    QApplication::sendEvent(target, &event);
  }
  void CaptureC() {
    window_.OnMessage(kIdCaptureBox, kNotifyFocusGained, 0, 0);
    TypeKey(kX11KeycodeC, kKeysymC, Qt::Key_C, false);
    TypeKey(kX11KeycodeC, kKeysymC, Qt::Key_C, true);
  }
  void SetRepeatCount(const std::wstring& text) {
    Get<MEdit>(kIdRepeatCount)->SetEditText(text);
    window_.OnMessage(kIdRepeatCount, kNotifyEditFinished, 0, 0);
  }

  // ---- What it leads to.
  Stored StoredFunction(int key, int layer = 0) {
    KeyMappingRecord record;
    EXPECT_TRUE(database_.ReadKeyMapping(state().CurrentProfile(), layer, key, record));
    return {record.function_type, record.function_value, record.function_value2,
            record.function_value3, record.function_text};
  }
  KeyFunctionCode KeyboardEntry(int key, int layer = 0) {
    const int index = state().Layout()->keyIndexByCode.at(key);
    const sim::SimState state = simulator_->State();  // a copy: the table must outlive it
    const auto& table = state.key_tables.at(static_cast<std::size_t>(layer));
    return KeyFunctionCode::FromBytes(
        std::span(table).subspan(static_cast<std::size_t>(index) * 4));
  }
  KeyFunctionCode ExpectedEntry(int key) {
    KeyMappingRecord record;
    EXPECT_TRUE(database_.ReadKeyMapping(state().CurrentProfile(), 0, key, record));
    std::vector<MacroRecord> macros;
    EXPECT_GE(database_.ReadAllMacros(macros), 0);
    return EncodeKeyFunction(record, macros);
  }
  // Runs the queued tasks; true once the keyboard's entry of `key` is what its record
  // encodes.
  bool KeyboardFollows(int key) {
    worker().SetPaused(false);
    return PumpUntil(
        [&] { return worker().Queue().Empty() && KeyboardEntry(key) == ExpectedEntry(key); }, 10s);
  }
  int MacroWithEvents(const std::wstring& name) {
    const int id = database_.InsertMacro(name);
    EXPECT_GT(id, 0);
    const MacroEventRecord press{0, id, 2, 0, 0x41, 10, L"A"};
    const MacroEventRecord release{0, id, 3, 1, 0x41, 10, L"A"};
    EXPECT_TRUE(database_.InsertMacroEvents({press, release}));
    return id;
  }

  // Answers the next message box from inside its modal loop; `seen` gets its message.
  void AnswerMessageBox(unsigned button, std::wstring* seen = nullptr) {
    watcher_.When(CUIMessageBox::kWindowName, [button, seen](MDialog& box) {
      if (seen != nullptr) *seen = box.GetControl(dialog_ids::kBoxMessage)->GetTitle();
      box.OnMessage(button, kNotifyClick, 0, 0);
    });
  }

  testing::TempHome home_;
  // The shipped texts: the layer names and the messages.
  testing::TestProgramFolder program_{std::filesystem::path(QUORVEX_BIN_DIR) / "language" /
                                      "1033.lan"};
  std::shared_ptr<sim::Simulator> simulator_ = MakeSimulator();
  std::shared_ptr<testing::FaultBackend> backend_ =
      std::make_shared<testing::FaultBackend>(std::make_shared<sim::SimHidBackend>(simulator_));
  DeviceManager manager_{backend_, SystemClock()};
  ProfileDatabase database_;
  KeyboardDlg window_;
  KeysPage* page_ = nullptr;
  testing::WindowWatcher watcher_;
};

TEST_F(KeysPageTest, WhatTheUserGivesAKeyIsStoredThenSent) {
  const int macro = MacroWithEvents(L"Custom 1");
  const std::wstring macro_name = L"Custom 1";
  struct Case {
    const char* name;
    int key;
    std::function<void()> action;
    Stored stored;
    std::vector<int> queued;
  };
  const std::vector<Case> cases = {
      {"a function from the list",
       kKeyA,
       [&] {
         ChooseCategory(kFunctionKey);
         ChooseFunction(kKeyEsc);
       },
       {kFunctionKey, kKeyEsc, 0, 0, L"Esc"},
       {kTaskSendKeyFunctions}},
      {"modifiers with a captured key",
       kKeyB,
       [&] {
         ChooseCategory(kCombinationPanel);
         Toggle(kIdModifierToggleFirst);      // LCtrl
         Toggle(kIdModifierToggleFirst + 5);  // RShift
         CaptureC();
         window_.OnMessage(kIdApplyCombination, kNotifyClick, 0, 0);
       },
       {kFunctionKey, kKeyC, 0x21, 0, L"LCtrl+ RShift + C"},
       {kTaskSendKeyFunctions}},
      {"modifiers alone",
       kKeyC,
       [&] {
         ChooseCategory(kCombinationPanel);  // the panel's toggles are still on
         Toggle(kIdModifierToggleFirst);
         Toggle(kIdModifierToggleFirst + 5);
         Toggle(kIdModifierToggleFirst + 2);                          // LAlt
         window_.OnMessage(kIdCaptureBox, kNotifyFocusGained, 0, 0);  // nothing captured
         window_.OnMessage(kIdApplyCombination, kNotifyClick, 0, 0);
       },
       {kFunctionKey, 0, 0x04, 0, L"LAlt"},
       {kTaskSendKeyFunctions}},
  };
  // A macro with its repeat count: the count is taken into 1..255.
  const struct {
    const wchar_t* typed;
    int stored;
  } counts[] = {{L"0", 1}, {L"", 1}, {L"300", 255}, {L"7", 7}};
  const auto check = [&](const Case& c) {
    SCOPED_TRACE(c.name);
    ClickKey(c.key);
    worker().SetPaused(true);
    c.action();
    EXPECT_EQ(StoredFunction(c.key), c.stored);
    EXPECT_EQ(worker().Queue().Snapshot(), c.queued) << "stored first, then queued";
    EXPECT_EQ(Get<KeyboardCtrl>(kIdKeyboard)->GetKeyItemInfo(c.key).text, c.stored.text);
    EXPECT_TRUE(KeyboardFollows(c.key));
  };
  for (const Case& c : cases) check(c);
  int key = 0x07;
  for (const auto& count : counts) {
    check({"a macro's repeat count",
           key++,
           [&, typed = count.typed] {
             ChooseCategory(kFunctionMacro);
             ChooseFunction(macro);
             SetRepeatCount(typed);
           },
           {kFunctionMacro, macro, 0, count.stored, macro_name},
           {kTaskSendKeyFunctions, kTaskSendKeyFunctions}});
  }
  EXPECT_EQ(Get<MEdit>(kIdRepeatCount)->GetEditText(), L"7");
}

// A function item dragged out of the list and let go over a key gives that key the
// function, as a click on the key and then on the item does; let go where there is no
// key, it gives nothing to anyone.
TEST_F(KeysPageTest, DraggingAFunctionOntoAKeyAssignsIt) {
  ClickKey(kKeyA);
  ChooseCategory(kFunctionKey);
  PumpEvents(20ms);
  auto* list = Get<KeyFuncValue>(kIdFunctionList);
  auto* keyboard = Get<KeyboardCtrl>(kIdKeyboard);
  QWidget* list_widget = list->GetWidget();
  QWidget* keyboard_widget = keyboard->GetWidget();
  QWidget* window = list_widget->window();
  // Where key B is on the picture, in the list's coordinates.
  std::optional<QPoint> key_b;
  for (int y = 0; y < keyboard_widget->height() && !key_b; y += 4) {
    for (int x = 0; x < keyboard_widget->width() && !key_b; x += 4) {
      if (keyboard->KeyAt(x, y) == kKeyB) key_b = QPoint(x, y);
    }
  }
  ASSERT_TRUE(key_b);
  const QPoint over_b = list_widget->mapFrom(window, keyboard_widget->mapTo(window, *key_b));
  const QPoint first_item(12, 12);
  const Stored a_before = StoredFunction(kKeyA);

  worker().SetPaused(true);
  testing::DragWidget(list_widget, first_item, over_b);
  int value = 0;
  std::wstring label;
  list->GetCurValue(value, label);
  ASSERT_FALSE(label.empty());
  EXPECT_EQ(StoredFunction(kKeyB), (Stored{kFunctionKey, value, 0, 0, label}));
  EXPECT_EQ(StoredFunction(kKeyA), a_before) << "the key current before keeps its function";
  EXPECT_EQ(keyboard->GetCurrentKey(), kKeyB);
  EXPECT_EQ(keyboard->GetDragKey(), 0) << "the mark goes with the drop";
  EXPECT_TRUE(KeyboardFollows(kKeyB));

  // Let go above the header, over no key.
  const Stored b_after = StoredFunction(kKeyB);
  const QPoint nowhere = list_widget->mapFrom(window, QPoint(300, 20));
  worker().SetPaused(true);
  testing::DragWidget(list_widget, first_item + QPoint(0, 40), nowhere);
  EXPECT_EQ(StoredFunction(kKeyB), b_after);
  EXPECT_TRUE(worker().Queue().Empty());
  worker().SetPaused(false);
}

TEST_F(KeysPageTest, AFailedWriteIsToldAndSendsNothing) {
  const Stored before = StoredFunction(kKeyA);
  const std::filesystem::path file = DataFolder() / "db";
  std::filesystem::path database;
  for (const auto& entry : std::filesystem::directory_iterator(file)) {
    if (entry.path().extension() == ".db") database = entry.path();
  }
  ASSERT_TRUE(testing::RawQuery(database,
                                "CREATE TRIGGER refuse BEFORE UPDATE ON t_key_macro_data "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .empty());
  ClickKey(kKeyA);
  worker().SetPaused(true);
  std::wstring message;
  AnswerMessageBox(dialog_ids::kBoxConfirm, &message);
  ChooseCategory(kFunctionKey);
  ChooseFunction(kKeyEsc);
  EXPECT_NE(message.find(L"refused"), std::wstring::npos);
  EXPECT_EQ(StoredFunction(kKeyA), before);
  EXPECT_TRUE(worker().Queue().Empty());
  worker().SetPaused(false);
}

TEST_F(KeysPageTest, TheLayerSwitchRefreshesThePictureOnlyWhenTheQueueIsIdle) {
  auto* layers = Get<KeyLayerCtrl>(kIdLayerControl);
  EXPECT_EQ(layers->GetLayerCount(), 2);
  worker().SetPaused(true);
  worker().QueueTask(kTaskSendKeyFunctions, {.layer = 0, .key_code = 0});
  ASSERT_TRUE(layers->SetCurKeyLayer(1));
  window_.OnMessage(kIdLayerControl, kNotifyClick, 1, 0);
  EXPECT_EQ(page_->CurrentLayer(), 1);
  EXPECT_EQ(worker().Queue().Snapshot(), std::vector<int>{kTaskSendKeyFunctions});

  worker().Queue().Clear();
  ASSERT_TRUE(layers->SetCurKeyLayer(0));
  window_.OnMessage(kIdLayerControl, kNotifyClick, 0, 0);
  EXPECT_EQ(worker().Queue().Snapshot(), std::vector<int>{kTaskReloadKeyView});
  // Task 7 labels the picture with the layer's stored functions.
  Get<KeyboardCtrl>(kIdKeyboard)->ResetTipKey();
  worker().SetPaused(false);
  EXPECT_TRUE(PumpUntil(
      [&] { return Get<KeyboardCtrl>(kIdKeyboard)->GetKeyItemInfo(kKeyA).text == L"A"; }, 10s));
}

TEST_F(KeysPageTest, AClickShowsTheKeysFunctionExceptForFn) {
  auto* list = Get<KeyFuncValue>(kIdFunctionList);
  ChooseCategory(kFunctionKey);
  ClickKey(kKeyEsc);
  EXPECT_EQ(list->GetCurData(), kKeyEsc);

  ChooseCategory(kFunctionKey);  // refilled: nothing chosen
  ClickKey(kKeyFn);
  EXPECT_EQ(page_->CurrentKey(), kKeyFn);
  EXPECT_EQ(list->GetCurData(), 0);
}

TEST_F(KeysPageTest, RestoreAllAsksThenRestoresTheKeyboardsOwnTable) {
  ClickKey(kKeyA);
  ChooseCategory(kFunctionKey);
  ChooseFunction(kKeyEsc);
  ASSERT_TRUE(KeyboardFollows(kKeyA));

  // Cancelled: nothing changes.
  worker().SetPaused(true);
  AnswerMessageBox(dialog_ids::kBoxCancel);
  window_.OnMessage(kIdRestoreAllKeys, kNotifyClick, 0, 0);
  EXPECT_EQ(StoredFunction(kKeyA).value, kKeyEsc);
  EXPECT_TRUE(worker().Queue().Empty());

  simulator_->ClearTraffic();
  AnswerMessageBox(dialog_ids::kBoxConfirm);
  window_.OnMessage(kIdRestoreAllKeys, kNotifyClick, 0, 0);
  EXPECT_EQ(StoredFunction(kKeyA), (Stored{kFunctionKey, kKeyA, 0, 0, L"A"}));
  EXPECT_EQ(page_->CurrentKey(), -1);
  EXPECT_EQ(Get<KeyboardCtrl>(kIdKeyboard)->GetKeyItemInfo(kKeyA).text, L"A");
  // The keyboard restores its tables, and what it then holds is read back.
  EXPECT_EQ(worker().Queue().Snapshot(),
            (std::vector<int>{kTaskSendKeyFunctions, kTaskReadKeyTables}));
  ASSERT_TRUE(KeyboardFollows(kKeyA));
  bool restore_sent = false;
  for (const sim::SimTraffic& report : simulator_->Traffic()) {
    const CommandPayload request = RestoreKeyFunctionsRequest();
    if (report.direction == 'W' && report.payload[1] == request[1] &&
        report.payload[2] == request[2]) {
      restore_sent = true;
    }
  }
  EXPECT_TRUE(restore_sent);
}

TEST_F(KeysPageTest, TheKeyTestListsHeldKeysOnceAndSaysWhatItSees) {
  auto* key_test = Get<CKeyTestCtrl>(kIdKeyTest);
  // No X server here: the page says the window's own input is all it sees.
  EXPECT_EQ(Get<MText>(kIdInputNote)->GetTitle(), GetText(kTextInputWindowOnly));
  TypeKey(kX11KeycodeA, kKeysymA, Qt::Key_A, false);
  TypeKey(kX11KeycodeA, kKeysymA, Qt::Key_A, false, true);
  TypeKey(kX11KeycodeA, kKeysymA, Qt::Key_A, false, true);
  EXPECT_EQ(key_test->GetKeyCount(), 1);
  TypeKey(kX11KeycodeA, kKeysymA, Qt::Key_A, true);
  EXPECT_EQ(key_test->GetKeyCount(), 0);

  // The capture box takes keys over from the key test, and gives them back.
  window_.OnMessage(kIdCaptureBox, kNotifyFocusGained, 0, 0);
  TypeKey(kX11KeycodeA, kKeysymA, Qt::Key_A, false);
  EXPECT_EQ(key_test->GetKeyCount(), 0);
  EXPECT_EQ(Get<MEdit>(kIdCaptureBox)->GetEditText(), L"A");
  TypeKey(kX11KeycodeA, kKeysymA, Qt::Key_A, true);
  window_.OnMessage(kIdCaptureBox, kNotifyEditFinished, 0, 0);
  TypeKey(kX11KeycodeA, kKeysymA, Qt::Key_A, false);
  EXPECT_EQ(key_test->GetKeyCount(), 1);

  // Leaving the page ends the key test, also when the capture box loses the focus then.
  window_.OnMessage(kIdCaptureBox, kNotifyFocusGained, 0, 0);
  ASSERT_TRUE(window_.SelectPage(kPageLighting));
  window_.OnMessage(kIdCaptureBox, kNotifyEditFinished, 0, 0);
  EXPECT_EQ(key_test->GetKeyCount(), 0);
  TypeKey(kX11KeycodeA, kKeysymA, Qt::Key_A, true);
  TypeKey(kX11KeycodeA, kKeysymA, Qt::Key_A, false);
  EXPECT_EQ(key_test->GetKeyCount(), 0);
}

TEST_F(KeysPageTest, TheBaseLayerIsNamedInTheUsersLanguage) {
  auto* layers = Get<KeyLayerCtrl>(kIdLayerControl);
  EXPECT_FALSE(GetText(kTextBaseLayer).empty());
  EXPECT_EQ(layers->GetLayerName(0), GetText(kTextBaseLayer));
  EXPECT_EQ(layers->GetLayerName(1), L"Fn");
}

}  // namespace
}  // namespace quorvex
