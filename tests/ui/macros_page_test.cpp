// The macro page's glue in the main window against the simulated keyboard: the library
// fills the list, the buttons, menus and the event editor reach the macro service, what
// they store reaches the keyboard's macro memory, and a refusal becomes a message.
// Without an X server the page takes its input from the window's own events, which is
// how recording and the value edit's key capture are fed here.
#include "ui/pages/macros_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <vector>

#include "app/language_text.h"
#include "app/paths.h"
#include "app/settings_store.h"
#include "app/text_ids.h"
#include "macro/macro_library.h"
#include "model/virtual_keys.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"
#include "support/gui_support.h"
#include "support/temp_home.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_window_devices.h"
#include "ui/pages/device_page.h"
#include "ui/pages/home_page.h"
#include "ui/pages/keys_page.h"
#include "ui/pages/lighting_page.h"
#include "ui/pages/music_page.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"
#include "ui/window_input.h"
#include "window_simulator.h"
#include "worker_settle.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::PumpEvents;
using testing::PumpUntil;

// X11 keycodes (evdev code + 8) and keysyms of the keys typed here.
struct TypedKey {
  int x11_keycode;
  quint32 keysym;
  Qt::Key key;
};
constexpr TypedKey kKeyA{38, 0x61, Qt::Key_A};
constexpr TypedKey kKeyB{56, 0x62, Qt::Key_B};
constexpr TypedKey kKeyF1{67, 0xFFBE, Qt::Key_F1};
constexpr TypedKey kKeyF2{68, 0xFFBF, Qt::Key_F2};

MacroEvent WithDelay(MacroEvent event, int delay) {
  event.delay = delay;
  return event;
}

struct Shown {
  std::wstring caption;
  std::wstring text;
};

class MacrosPageTest : public ::testing::Test {
 protected:
  MacrosPageTest() {
    CreateFolderPath(DataFolder() / "db");
    (void)ReadLanguageSetting();
    window_.AttachDevices(manager_, database_);
    window_.AddPage(std::make_unique<HomePage>());
    window_.AddPage(std::make_unique<LightingPage>());
    window_.AddPage(std::make_unique<KeysPage>(input_));
    auto page = std::make_unique<MacrosPage>(
        input_, [this](const std::wstring& caption, const std::wstring& text) {
          shown_.push_back({caption, text});
        });
    page_ = page.get();
    window_.AddPage(std::move(page));
    window_.AddPage(std::make_unique<MusicPage>());
    window_.AddPage(std::make_unique<DevicePage>());
  }

  void Open() {
    ASSERT_TRUE(window_.CreateMainWindow());
    window_.ShowWindow(kShowWindow);
    ASSERT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));
    ASSERT_TRUE(testing::SettleWorker(window_));
    ASSERT_TRUE(window_.SelectPage(kPageMacros));
  }

  void Click(unsigned id) { window_.OnMessage(id, 2, 0, 0); }

  QWidget* View(unsigned id) { return window_.GetControl(id)->GetWidget(); }

  // A key as the window reports it, to the widget with the focus (the window without
  // one), at `time_ms` of the window system's clock.
  void TypeKey(const TypedKey& typed, bool up, quint64 time_ms = 0, bool repeat = false) {
    QKeyEvent event(up ? QEvent::KeyRelease : QEvent::KeyPress, typed.key, Qt::NoModifier,
                    static_cast<quint32>(typed.x11_keycode), typed.keysym, 0, QString(), repeat);
    event.setTimestamp(time_ms);
    QWidget* target = QApplication::focusWidget();
    QApplication::sendEvent(target != nullptr ? target : window_.GetSafeHwnd(), &event);
  }
  // A mouse button pressed or released in the middle of the control.
  void PressButton(unsigned id, Qt::MouseButton button, bool up, quint64 time_ms) {
    QWidget* widget = View(id);
    const QPointF at = QRectF(widget->rect()).center();
    QMouseEvent event(up ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress, at,
                      widget->mapToGlobal(at), button, up ? Qt::NoButton : button, Qt::NoModifier);
    event.setTimestamp(time_ms);
    QApplication::sendEvent(widget, &event);
  }
  // Gives the value edit the input focus as a click into it would.
  void FocusValueEdit() {
    window_.GetSafeHwnd()->activateWindow();
    QApplication::setActiveWindow(window_.GetSafeHwnd());
    window_.GetControl<MEdit>(kIdEventValue)->SetFocus();
    PumpEvents();
  }

  std::vector<MacroEvent> Stored(int macro_id) {
    return ReadMacroEvents(database_, macro_id).value_or(std::vector<MacroEvent>{});
  }

  // The keyboard's macro memory once the worker has written `slot`'s entry.
  bool MemoryHasSlot(int slot) {
    const auto memory = simulator_->State().macros;
    return (memory[2 * slot] | memory[2 * slot + 1] << 8) != 0;
  }

  MacroList* Macros() { return window_.GetControl<MacroList>(kIdMacroList); }
  CRecordList* Events() { return window_.GetControl<CRecordList>(kIdEventList); }

  testing::TempHome home_;
  std::shared_ptr<sim::Simulator> simulator_ = testing::WindowSimulator();
  DeviceManager manager_{std::make_shared<sim::SimHidBackend>(simulator_), SystemClock()};
  ProfileDatabase database_;
  // As in the main window: one input layer for the pages that watch the PC's input.
  std::shared_ptr<WindowInput> input_ = std::make_shared<WindowInput>();
  KeyboardDlg window_;
  MacrosPage* page_ = nullptr;
  std::vector<Shown> shown_;
};

TEST_F(MacrosPageTest, TheControlsDriveTheMacroService) {
  Open();
  ASSERT_EQ(Macros()->GetItemCount(), 16);
  EXPECT_EQ(Macros()->GetItemText(0), L"M1");
  EXPECT_EQ(Macros()->GetCurSel(), 0);

  // A new macro, a key pair from the add-event menu: both reach the keyboard.
  Click(kIdNewMacro);
  ASSERT_EQ(Macros()->GetItemCount(), 17);
  EXPECT_EQ(Macros()->GetCurSel(), 16);
  window_.OnWindowMessage(kMsgAddEventMenu, 0, 105);
  ASSERT_EQ(Events()->GetCount(), 2);
  EXPECT_EQ(Events()->GetRecord(0).type, 2);
  EXPECT_TRUE(PumpUntil([&] { return MemoryHasSlot(16); }, 10s)) << "task 11 ran";

  // The event editor: the kind of a key event, the chooser for a mouse event.
  window_.OnMessage(kIdEventList, 2, 0, 0);
  auto* kind = window_.GetControl<MComboBox>(kIdEventKind);
  EXPECT_TRUE(window_.GetControl(kIdEventValue)->IsVisible());
  EXPECT_EQ(kind->GetCurData(), static_cast<LParam>(EventKind::kKey));

  window_.OnWindowMessage(kMsgAddEventMenu, 0, 101);  // a click after the selection
  ASSERT_EQ(Events()->GetCount(), 4);
  window_.OnMessage(kIdEventList, 2, 1, 0);
  EXPECT_TRUE(window_.GetControl(kIdMouseButton)->IsVisible());
  window_.OnMessage(kIdMouseButton, 2, 0x5C, 0);
  EXPECT_EQ(Events()->GetRecord(1).value, 2);
  EXPECT_EQ(Events()->GetRecord(2).value, 2) << "its release follows";

  // Context menu delete, then the move buttons keep the selection with the event.
  window_.OnWindowMessage(kMsgEventListMenu, 0, 102);
  ASSERT_EQ(Events()->GetCount(), 3);
  Click(kIdMoveEventDown);
  EXPECT_EQ(page_->Editor()->Events().Selection(), std::optional<std::size_t>(1));

  // The delay radios and the fixed delay edit.
  Click(kIdDelayTypeLast);
  EXPECT_TRUE(window_.GetControl(kIdDelayField)->IsEnabled());
  auto* field = window_.GetControl<MEdit>(kIdDelayField);
  field->SetEditText(L"20000");
  window_.OnMessage(kIdDelayField, 29, 0, 0);
  EXPECT_EQ(field->GetEditText(), L"10000");

  EXPECT_TRUE(shown_.empty());
  const int stored = static_cast<int>(Macros()->GetCurData());
  EXPECT_EQ(database_.CountMacroEvents(stored), 3);
}

TEST_F(MacrosPageTest, RecordingTakesTheWindowsKeysAndClicksButNotTheRecordButton) {
  Open();
  Click(kIdNewMacro);
  const int macro = static_cast<int>(Macros()->GetCurData());
  Click(kIdDelayTypeFirst + 1);  // measured delays
  PumpEvents(50ms);

  // Both clicks on the record button are real ones through the window; neither is
  // recorded, nor is the auto-repeat of A.
  PressButton(kIdRecord, Qt::LeftButton, false, 900);
  PressButton(kIdRecord, Qt::LeftButton, true, 910);
  ASSERT_TRUE(page_->Editor()->Recording());
  EXPECT_EQ(window_.GetControl(kIdRecord)->GetTitle(), GetText(kTextStopRecording));
  for (unsigned id : {kIdMacroList, kIdEventList, kIdNewMacro, kIdDelayTypeFirst}) {
    EXPECT_FALSE(window_.GetControl(id)->IsEnabled()) << id << " while recording";
  }
  PumpEvents();  // the widgets too
  ASSERT_FALSE(View(kIdNewMacro)->isEnabled());
  TypeKey(kKeyA, false, 1000);
  TypeKey(kKeyA, false, 1050, true);
  TypeKey(kKeyA, true, 1120);
  PressButton(kIdNewMacro, Qt::RightButton, false, 1200);  // disabled, yet a click
  PressButton(kIdNewMacro, Qt::RightButton, true, 1260);
  EXPECT_EQ(Events()->GetCount(), 4) << "the list shows what is recorded";
  EXPECT_EQ(Events()->GetRecord(0).delay, 120);
  PressButton(kIdRecord, Qt::LeftButton, false, 1300);
  PressButton(kIdRecord, Qt::LeftButton, true, 1310);

  ASSERT_FALSE(page_->Editor()->Recording());
  EXPECT_EQ(window_.GetControl(kIdRecord)->GetTitle(), GetText(kTextRecord));
  EXPECT_TRUE(window_.GetControl(kIdEventList)->IsEnabled());
  const std::vector<MacroEvent> recorded = {
      WithDelay(KeyEvent('A', false), 120), WithDelay(KeyEvent('A', true), 80),
      WithDelay(MouseEvent(2, false), 60), MouseEvent(2, true)};
  EXPECT_EQ(Stored(macro), recorded);
  EXPECT_EQ(Events()->GetCount(), 4);
  EXPECT_TRUE(PumpUntil([&] { return MemoryHasSlot(16); }, 10s)) << "task 11 ran";
  EXPECT_EQ(input_->Mode(), InputMode::kOff);
  TypeKey(kKeyB, false, 1400);
  TypeKey(kKeyB, true, 1450);
  EXPECT_EQ(page_->Editor()->Events().Size(), 4u);

  // Leaving the page stops a recording and saves what it has, appended; then nothing
  // more is recorded.
  Click(kIdDelayTypeFirst);
  Click(kIdRecord);
  TypeKey(kKeyB, false, 1500);
  TypeKey(kKeyB, true, 1600);
  ASSERT_TRUE(window_.SelectPage(kPageLighting));
  EXPECT_FALSE(page_->Editor()->Recording());
  EXPECT_EQ(input_->Mode(), InputMode::kOff);
  TypeKey(kKeyA, false, 1700);
  std::vector<MacroEvent> appended = recorded;
  appended.push_back(KeyEvent('B', false));
  appended.push_back(KeyEvent('B', true));
  EXPECT_EQ(Stored(macro), appended);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(MacrosPageTest, TheValueEditTakesTheKeyPressedForAKeyEvent) {
  Open();
  Click(kIdNewMacro);
  const int macro = static_cast<int>(Macros()->GetCurData());
  window_.OnWindowMessage(kMsgAddEventMenu, 0, 107);  // a pause
  window_.OnWindowMessage(kMsgAddEventMenu, 0, 105);  // a key pair after it
  ASSERT_EQ(Events()->GetCount(), 3);
  auto* value = window_.GetControl<MEdit>(kIdEventValue);

  // On a pause the edit takes digits, not keys.
  window_.OnMessage(kIdEventList, 2, 0, 0);
  FocusValueEdit();
  ASSERT_TRUE(value->HasFocus());
  EXPECT_EQ(input_->Mode(), InputMode::kOff);
  value->SetEditText(L"250");  // as typed
  value->GetWidget()->findChild<QLineEdit*>()->clearFocus();
  PumpEvents();
  EXPECT_EQ(Stored(macro)[0], PauseEvent(250));
  FocusValueEdit();

  // The edit keeps the focus while the press is selected: it captures from then on, and
  // shows the key's name; typing puts no text in it.
  window_.OnMessage(kIdEventList, 2, 1, 0);
  EXPECT_EQ(input_->Mode(), InputMode::kCapture);
  TypeKey(kKeyF1, false);
  TypeKey(kKeyF1, true);
  EXPECT_EQ(value->GetEditText(), L"F1");
  EXPECT_EQ(Stored(macro)[1].value, 'A') << "nothing changes before the focus goes";

  // Losing the focus rewrites the press and its release, saves and sends them.
  value->GetWidget()->findChild<QLineEdit*>()->clearFocus();
  PumpEvents();
  EXPECT_EQ(input_->Mode(), InputMode::kOff);
  const std::vector<MacroEvent> f1 = {PauseEvent(250), KeyEvent(VK_F1, false),
                                      KeyEvent(VK_F1, true)};
  EXPECT_EQ(Stored(macro), f1);
  EXPECT_EQ(Events()->GetRecord(2).value, VK_F1);
  EXPECT_TRUE(PumpUntil([&] { return MemoryHasSlot(16); }, 10s)) << "task 11 ran";

  // Focus gained and lost without a key: the event stays.
  FocusValueEdit();
  value->GetWidget()->findChild<QLineEdit*>()->clearFocus();
  PumpEvents();
  EXPECT_EQ(Stored(macro), f1);

  // Leaving the page takes the focus: the key captured counts, and the input is let go.
  FocusValueEdit();
  TypeKey(kKeyF2, false);
  ASSERT_TRUE(window_.SelectPage(kPageLighting));
  PumpEvents();
  EXPECT_EQ(input_->Mode(), InputMode::kOff);
  EXPECT_EQ(Stored(macro)[2], KeyEvent(VK_F1 + 1, true));
  EXPECT_TRUE(shown_.empty());
}

TEST_F(MacrosPageTest, AFullLibraryAndAMacroDeletedElsewhereAreMessages) {
  Open();
  while (Macros()->GetItemCount() < 32) Click(kIdNewMacro);
  Click(kIdNewMacro);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, GetText(kTextMacroLimit));
  EXPECT_EQ(shown_[0].caption, GetText(kTextMacroNameWord));
  EXPECT_EQ(Macros()->GetItemCount(), 32);

  // quorvexctl deletes the shown macro; the next edit says so and shows the library.
  const int shown_id = static_cast<int>(Macros()->GetCurData());
  ASSERT_TRUE(database_.DeleteMacro(shown_id));
  window_.OnWindowMessage(kMsgAddEventMenu, 0, 107);
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[1].text, GetText(kTextMacroGone));
  EXPECT_EQ(Macros()->GetItemCount(), 31);
}

}  // namespace
}  // namespace quorvex
