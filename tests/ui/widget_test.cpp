// The widget library: operations from other threads, notifications, and the controls'
// own behaviour that the pages rely on.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <atomic>
#include <thread>

#include "recording_dialog.h"
#include "support/child_process.h"
#include "support/gui_support.h"
#include "support/temp_home.h"
#include "ui/widgets/control_factory.h"
#include "ui/widgets/widgets.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::ClickWidget;
using testing::ControlEvent;
using testing::PumpEvents;
using testing::PumpUntil;
using testing::RecordingDialog;

TEST(ControlFactory, EveryClassTheWindowsNameIsCreatedByName) {
  const wchar_t* const classes[] = {
      L"MText",         L"MPicture",      L"MArea",        L"MButton",      L"MButton3",
      L"CImageButton",  L"CIconButton",   L"MEdit",        L"MComboBox",    L"MSlider",
      L"MProgress",     L"CSwitchButton", L"CCheckButton", L"CRadioButton", L"CColorButton",
      L"CirclePalette", L"TabCtrlEx",     L"MTabCtrl",     L"MTabLayout",   L"ProfileList",
      L"MacroList",     L"CRecordList",   L"KeyFuncValue", L"KeyLayerCtrl", L"KeyboardCtrl",
      L"CKeyTestCtrl",  L"CDeviceList",   L"BatteryCtrl",  L"CGifPicture",
  };
  RecordingDialog window;
  unsigned id = 100;
  for (const wchar_t* name : classes) {
    MControl* control = window.CreateControl(name, id, MRect{0, 0, 50, 20});
    ASSERT_NE(control, nullptr) << ::testing::PrintToString(std::wstring(name));
    EXPECT_EQ(std::wstring(control->GetClassName()), name);
    EXPECT_EQ(window.GetControl(id), control);
    ++id;
  }
  EXPECT_EQ(window.CreateControl(L"NoSuchControl", id, {}), nullptr);
}

// Worker threads call control operations while the GUI thread runs; the operations
// answer from the control's state and the drawing follows on the GUI thread.
TEST(ControlThreads, OperationsFromASecondThreadWhileTheGuiThreadRuns) {
  RecordingDialog window;
  auto* keyboard = window.CreateControl<KeyboardCtrl>(1, MRect{0, 0, 600, 200});
  auto* combo = window.CreateControl<MComboBox>(2, MRect{0, 210, 200, 240});
  auto* profiles = window.CreateControl<ProfileList>(3, MRect{0, 250, 200, 450});
  auto* events = window.CreateControl<CRecordList>(4, MRect{210, 250, 500, 450});
  auto* progress = window.CreateControl<MProgress>(5, MRect{0, 460, 300, 480});
  auto* devices = window.CreateControl<CDeviceList>(6, MRect{0, 490, 600, 590});
  devices->AddDevice(L"K104", 101, L"k104_disconnected.png", L"k104_connected.png");

  constexpr int kKeys = 120;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    keyboard->ClearItem();
    for (int code = 1; code <= kKeys; ++code) {
      keyboard->AddKeyItem(L"K", L"K", code, code * 4, 10, code * 4 + 3, 40, L"", 0);
      keyboard->SetKeyColor(code, static_cast<std::uint32_t>(code));
      combo->AddItem(L"item " + std::to_wstring(code), code);
      profiles->AddItem(L"profile", code);
      events->AddString(L"↓  A", 2, 0x41, 10);
      events->UpdateDelayTime(code);
      progress->SetProgress(code % 101);
      devices->SetDeviceState(101, code % 3, code % 2 == 0);
      // Reads answer at once from the state the thread itself just changed.
      if (keyboard->GetKeyValor(code) != static_cast<std::uint32_t>(code)) break;
      if (!combo->SelectData(code) || combo->GetCurData() != code) break;
    }
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 20s));
  worker.join();

  ASSERT_EQ(keyboard->GetKeyCount(), kKeys);
  EXPECT_EQ(keyboard->GetKeyValor(kKeys), static_cast<std::uint32_t>(kKeys));
  EXPECT_EQ(combo->GetItemCount(), kKeys);
  EXPECT_EQ(combo->GetCurData(), kKeys);
  EXPECT_EQ(profiles->GetItemCount(), kKeys);
  EXPECT_EQ(events->GetCount(), kKeys);
  EXPECT_EQ(events->GetRecord(kKeys - 1).delay, kKeys);
  EXPECT_EQ(progress->GetProgress(), kKeys % 101);
  PumpEvents(50ms);
  // The queued updates reached the widgets.
  EXPECT_EQ(keyboard->GetWidget()->geometry(), QRect(0, 0, 600, 200));
  EXPECT_TRUE(keyboard->GetWidget()->isVisible());
}

TEST(ControlThreads, TheCallingThreadNeverWaitsForTheGuiThread) {
  RecordingDialog window;
  auto* keyboard = window.CreateControl<KeyboardCtrl>(1, MRect{0, 0, 600, 200});
  auto* text = window.CreateControl<MText>(2, MRect{0, 210, 200, 240});
  PumpEvents();
  // The GUI thread is busy (it processes no events) while the worker runs; every
  // operation must still return.
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < 2000; ++i) {
      keyboard->AddKeyItem(L"A", L"A", 4, 0, 0, 40, 40, L"", 0);
      keyboard->SetKeyItemInfo(4, L"Esc", 2, L"Esc");
      keyboard->UpdateControl();
      text->SetTitle(std::to_wstring(i));
      text->SetVisible(i % 2 == 0);
      window.PostMessage(5000, static_cast<WParam>(i), 0);
    }
    done = true;
  });
  EXPECT_TRUE(testing::WaitFor([&] { return done.load(); }, 20s));
  worker.join();
  EXPECT_EQ(text->GetTitle(), L"1999");
  EXPECT_FALSE(text->IsVisible());
  PumpUntil([&] { return window.messages.size() == 2000; }, 10s);
  ASSERT_EQ(window.messages.size(), 2000u);
  EXPECT_EQ(window.messages.back().wparam, 1999u);
  EXPECT_TRUE(window.messages.back().on_gui_thread);
}

TEST(Windows, PostedMessagesReachTheWindowOnTheGuiThreadInOrderUntilItIsDestroyed) {
  RecordingDialog window;
  std::thread poster([&] {
    for (int i = 0; i < 3; ++i) window.PostMessage(1715, 0, i);
  });
  poster.join();
  PumpUntil([&] { return window.messages.size() == 3; }, 5s);
  ASSERT_EQ(window.messages.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(window.messages[i].message, 1715u);
    EXPECT_EQ(window.messages[i].lparam, i);
    EXPECT_TRUE(window.messages[i].on_gui_thread);
  }
  window.DestroyWindow();
  window.PostMessage(1715, 0, 9);
  PumpEvents(20ms);
  EXPECT_EQ(window.messages.size(), 3u);
  EXPECT_EQ(MWindow::FindWindow(L"RecordingDialog"), nullptr);
}

TEST(Windows, ShowModalReturnsTheResultItWasEndedWith) {
  struct Case {
    const char* how;
    std::function<void(MDialog&)> end;
    int expected;
  };
  const Case cases[] = {
      {"DoOK", [](MDialog& d) { d.DoOK(); }, kResultOk},
      {"DoCancel", [](MDialog& d) { d.DoCancel(); }, kResultCancel},
      {"DoOK from a worker thread", [](MDialog& d) { std::thread([&d] { d.DoOK(); }).join(); },
       kResultOk},
      {"WM_CLOSE with 2", [](MDialog& d) { d.PostMessage(kMessageClose, 2, 0); }, kResultCancel},
  };
  RecordingDialog owner;
  for (const Case& c : cases) {
    MDialog dialog;
    ASSERT_TRUE(dialog.Create(&owner, L"Modal", kStyleApplicationWindow, kExStyleToolWindow,
                              MRect{0, 0, 200, 100}));
    QTimer::singleShot(0, [&] { c.end(dialog); });
    EXPECT_EQ(dialog.ShowModal(), c.expected) << c.how;
    EXPECT_TRUE(dialog.IsDestroyed()) << c.how;
  }
}

TEST(KeyboardCtrl, ClickMakesTheKeyCurrentAndInSelectModeTogglesItsCheck) {
  RecordingDialog window;
  auto* keyboard = window.CreateControl<KeyboardCtrl>(57, MRect{10, 10, 410, 110});
  keyboard->AddKeyItem(L"A", L"A", 4, 10, 10, 50, 50, L"", 0x0000FF);
  keyboard->AddKeyItem(L"B", L"B", 5, 60, 10, 100, 50, L"", 0x00FF00);
  keyboard->AddKeyItem(L"Fn", L"Fn", 0xFF, 110, 10, 150, 50, L"", 0xFF0000);
  PumpEvents();
  QWidget* view = keyboard->GetWidget();

  ClickWidget(view, QPoint(30, 30));
  EXPECT_EQ(keyboard->GetCurrentKey(), 4);
  EXPECT_EQ(window.events.back(), (ControlEvent{57, kNotifyClick, 4}));
  EXPECT_EQ(keyboard->GetCheckItemCount(), 0);  // display mode checks nothing

  keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeSelect);
  ClickWidget(view, QPoint(80, 30));
  EXPECT_EQ(keyboard->GetCurrentKey(), 5);
  EXPECT_TRUE(keyboard->GetKeyCheck(5));
  ClickWidget(view, QPoint(80, 30));
  EXPECT_FALSE(keyboard->GetKeyCheck(5));

  // Between keys: nothing changes and nothing is reported.
  const auto reported = window.events.size();
  ClickWidget(view, QPoint(55, 30));
  EXPECT_EQ(window.events.size(), reported);
  EXPECT_EQ(keyboard->GetCurrentKey(), 5);
}

TEST(KeyboardCtrl, DraggingARectangleChecksTheKeysUnderIt) {
  RecordingDialog window;
  auto* keyboard = window.CreateControl<KeyboardCtrl>(57, MRect{0, 0, 400, 100});
  for (int i = 0; i < 5; ++i) {
    keyboard->AddKeyItem(L"K", L"K", 10 + i, 10 + i * 50, 10, 50 + i * 50, 50, L"", 0);
  }
  keyboard->SetKeyboardCtrlMode(KeyboardCtrl::kModeSelect);
  PumpEvents();
  testing::DragWidget(keyboard->GetWidget(), QPoint(70, 5), QPoint(170, 60));
  const auto items = keyboard->GetKeyItems();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_FALSE(items[0].check);
  EXPECT_TRUE(items[1].check);
  EXPECT_TRUE(items[2].check);
  EXPECT_TRUE(items[3].check);
  EXPECT_FALSE(items[4].check);
  EXPECT_EQ(window.events.back(), (ControlEvent{57, kNotifyKeyEvent, 3}));

  // The checked keys take the colour; the others keep theirs.
  keyboard->SetAllSelectColor(0x123456);
  EXPECT_EQ(keyboard->GetKeyValor(11), 0x123456u);
  EXPECT_EQ(keyboard->GetKeyValor(10), 0u);
  keyboard->ResetAllItemCheck(0);
  EXPECT_EQ(keyboard->GetCheckItemCount(), 0);
  keyboard->ResetAllItemsColor(0);
  EXPECT_EQ(keyboard->GetKeyValor(11), 0u);
}

TEST(KeyboardCtrl, KeysSharingACodeChangeTogetherAndClearItemEmptiesThePicture) {
  RecordingDialog window;
  auto* keyboard = window.CreateControl<KeyboardCtrl>(57, MRect{0, 0, 400, 100});
  keyboard->SetKeyboardImage(L"keyboard/kb_bkg.png");
  keyboard->AddKeyItem(L"Enter", L"Enter", 0x28, 0, 0, 40, 40, L"", 0);
  keyboard->AddKeyItem(L"Enter", L"Enter", 0x28, 50, 0, 90, 40, L"", 0);
  keyboard->SetKeyColor(0x28, 0xABCDEF);
  keyboard->SetKeyItemInfo(0x28, L"Esc", 2, L"Escape");
  const auto items = keyboard->GetKeyItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].color, 0xABCDEFu);
  EXPECT_EQ(keyboard->GetKeyItemInfo(0x28).tip, L"Escape");
  keyboard->ResetTipKey();
  EXPECT_EQ(keyboard->GetKeyItemInfo(0x28).text, L"");
  keyboard->SetCurrentKey(0x28);
  keyboard->ClearItem();
  EXPECT_EQ(keyboard->GetKeyCount(), 0);
  EXPECT_EQ(keyboard->GetCurrentKey(), 0);
  EXPECT_EQ(keyboard->GetKeyboardImage(), L"");
  EXPECT_EQ(keyboard->GetKeyValor(0x28), 0u);
}

TEST(KeyboardCtrl, DragMoveMarksTheKeyUnderAPointInWindowCoordinates) {
  RecordingDialog window;
  auto* keyboard = window.CreateControl<KeyboardCtrl>(57, MRect{100, 50, 500, 150});
  keyboard->AddKeyItem(L"A", L"A", 4, 10, 10, 50, 50, L"", 0);
  PumpEvents();
  EXPECT_EQ(keyboard->DragMove(100 + 20, 50 + 20), 4);
  EXPECT_EQ(keyboard->GetDragKey(), 4);
  EXPECT_EQ(keyboard->DragMove(5, 5), 0);
  EXPECT_EQ(keyboard->GetDragKey(), 0);
}

TEST(CheckControls, RadioButtonsOfAGroupCheckOneAtATime) {
  RecordingDialog window;
  std::vector<CRadioButton*> radios;
  for (unsigned id = 126; id <= 129; ++id) {
    auto* radio = window.CreateControl<CRadioButton>(
        id, MRect{static_cast<int>(id - 126) * 40, 0, static_cast<int>(id - 126) * 40 + 36, 36});
    radio->SetGroupName(L"GROUP_LIGHT_DIRECTION");
    radios.push_back(radio);
  }
  auto* other = window.CreateControl<CRadioButton>(84, MRect{0, 100, 100, 130}, L"other");
  other->SetCheck(true);
  radios[0]->SetCheck(true);
  radios[2]->SetCheck(true);
  EXPECT_FALSE(radios[0]->GetCheck());
  EXPECT_TRUE(radios[2]->GetCheck());
  EXPECT_TRUE(other->GetCheck());  // another group
  PumpEvents();
  ClickWidget(radios[3]->GetWidget());
  EXPECT_TRUE(radios[3]->GetCheck());
  EXPECT_FALSE(radios[2]->GetCheck());
  EXPECT_EQ(window.events.back(), (ControlEvent{129, kNotifyClick, 0}));

  auto* toggle = window.CreateControl<MButton3>(90, MRect{0, 200, 80, 230}, L"LCtrl");
  PumpEvents();
  ClickWidget(toggle->GetWidget());
  EXPECT_TRUE(toggle->GetCheck());
  ClickWidget(toggle->GetWidget());
  EXPECT_FALSE(toggle->GetCheck());
}

TEST(EditableList, ClicksItemButtonAndRenamingInPlace) {
  RecordingDialog window;
  auto* list = window.CreateControl<ProfileList>(52, MRect{0, 0, 240, 200});
  list->SetItemButtonImage(L"img_profile_more.png");
  list->AddItem(L"Profile 1", 11, L"icon\\icon_profile.png");
  list->AddItem(L"Profile 2", 12, L"icon\\icon_profile.png");
  PumpEvents();
  QWidget* view = list->GetWidget();

  ClickWidget(view, QPoint(60, 60));  // second row
  EXPECT_EQ(list->GetCurSel(), 1);
  EXPECT_EQ(window.events.back(), (ControlEvent{52, kNotifyClick, 12}));
  ClickWidget(view, QPoint(240 - 20, 20));  // first row's button
  EXPECT_EQ(list->GetCurSel(), 0);
  EXPECT_EQ(window.events.back(), (ControlEvent{52, kNotifyItemButton, 11}));

  list->ShowEdit();
  PumpEvents();
  ASSERT_TRUE(list->IsEditing());
  auto* editor = view->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("Gaming"));
  QTest::keyClick(editor, Qt::Key_Return);
  PumpEvents();
  EXPECT_FALSE(list->IsEditing());
  EXPECT_EQ(list->GetItemText(0), L"Gaming");
  EXPECT_EQ(window.events.back(), (ControlEvent{52, kNotifyEditFinished, 11}));

  // Escape drops the edit without a notification.
  const auto reported = window.events.size();
  list->ShowEdit(1);
  PumpEvents();
  editor = nullptr;
  for (auto* candidate : view->findChildren<QLineEdit*>()) {
    if (candidate->isVisible()) editor = candidate;
  }
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("dropped"));
  QTest::keyClick(editor, Qt::Key_Escape);
  PumpEvents();
  EXPECT_EQ(list->GetItemText(1), L"Profile 2");
  EXPECT_EQ(window.events.size(), reported);
}

TEST(CRecordList, SwapsDeletesAndTakesTheLastDelay) {
  RecordingDialog window;
  auto* list = window.CreateControl<CRecordList>(181, MRect{0, 0, 400, 300});
  list->UpdateDelayTime(50);  // an empty list has no last event
  list->AddString(L"↓  A", 2, 0x41, 10);
  list->AddString(L"↑  A", 3, 0x41, 10);
  list->UpdateDelayTime(120);
  EXPECT_EQ(list->GetRecord(1).delay, 120);
  EXPECT_EQ(list->GetRecord(0).delay, 10);
  EXPECT_TRUE(list->SwapItem(0, 1));
  EXPECT_EQ(list->GetRecord(0).type, 3);
  // Moving the last event down asks for a row past the end: the list stays as it is.
  const auto before = list->GetRecords();
  EXPECT_FALSE(list->SwapItem(1, 2));
  EXPECT_EQ(list->GetRecords(), before);
  list->SetCurSel(1);
  EXPECT_TRUE(list->DeleteString(1));
  EXPECT_EQ(list->GetCurSel(), -1);
  EXPECT_EQ(list->GetCount(), 1);
}

TEST(MComboBox, SelectionByDataAndIndex) {
  RecordingDialog window;
  auto* combo = window.CreateControl<MComboBox>(119, MRect{0, 0, 200, 30});
  EXPECT_EQ(combo->GetCurData(), -1);
  combo->AddItem(L"Static", 1);
  combo->AddItem(L"Custom", 128);
  EXPECT_TRUE(combo->SelectData(128));
  EXPECT_EQ(combo->GetCurSel(), 1);
  EXPECT_FALSE(combo->SelectData(7));
  EXPECT_EQ(combo->GetCurData(), 128);
  EXPECT_TRUE(combo->DeleteItem(0));
  EXPECT_EQ(combo->GetCurSel(), 0);
  EXPECT_TRUE(combo->SetItemText(0, L"Per key"));
  EXPECT_EQ(combo->GetCurText(), L"Per key");
  combo->SetCurSel(5);
  EXPECT_EQ(combo->GetCurData(), -1);
}

TEST(MEdit, ReportsFocusTypingAndTheEndOfEditing) {
  RecordingDialog window;
  auto* edit = window.CreateControl<MEdit>(193, MRect{10, 10, 210, 40});
  auto* other = window.CreateControl<MEdit>(197, MRect{10, 60, 210, 90});
  edit->SetNumberOnly(true);
  edit->SetLimitText(5);
  PumpEvents();
  window.GetSafeHwnd()->activateWindow();
  QApplication::setActiveWindow(window.GetSafeHwnd());
  edit->SetFocus();
  PumpEvents();
  ASSERT_TRUE(edit->HasFocus());
  auto* field = edit->GetWidget()->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field, QStringLiteral("12a3456"));
  EXPECT_EQ(edit->GetEditText(), L"12345");  // digits only, at most five
  other->SetFocus();
  PumpEvents();
  std::vector<int> codes;
  for (const ControlEvent& event : window.events) {
    if (event.id == 193) codes.push_back(event.code);
  }
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(codes.front(), kNotifyFocusGained);
  EXPECT_EQ(codes[1], kNotifyEditChanged);
  EXPECT_EQ(codes.back(), kNotifyEditFinished);
  // Setting the text from code is no user change.
  const auto reported = window.events.size();
  edit->SetEditText(L"10");
  PumpEvents();
  EXPECT_EQ(window.events.size(), reported);
  EXPECT_EQ(field->text(), QStringLiteral("10"));
}

TEST(MenuWnd, AChoiceArrivesAsTheGivenMessageWithTheItemId) {
  RecordingDialog window;
  MenuWnd menu;
  ASSERT_TRUE(menu.Create(&window, 100, 100, 1825, L"img_menu.png", 140, 36));
  menu.AddMenu(L"Delete", 601);
  menu.AddMenu(L"Export", 602);
  menu.AddMenu(L"Rename", 605);
  menu.Show();
  PumpEvents();
  QWidget* popup = menu.GetPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->windowTitle(), QStringLiteral("Menu Window"));
  ClickWidget(popup, QPoint(50, 4 + 36 * 2 + 18));
  PumpUntil([&] { return !window.messages.empty(); }, 2s);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0].message, 1825u);
  EXPECT_EQ(window.messages[0].lparam, 605);
  EXPECT_EQ(menu.GetPopup(), nullptr);  // closed and gone
}

TEST(Tabs, TheMainTabsShowTheSelectedItemsPanel) {
  RecordingDialog window;
  auto* first = window.CreateControl<MTabLayout>(65, MRect{0, 100, 400, 300});
  auto* second = window.CreateControl<MTabLayout>(67, MRect{0, 100, 400, 300});
  auto* tabs = window.CreateControl<MTabCtrl>(64, MRect{0, 0, 400, 60});
  tabs->InsertItem(0, L"Home", 0, L"icon\\tab_home.png", first);
  tabs->InsertItem(1, L"Lighting", 1, L"icon\\tab_light.png", second);
  tabs->SetSelectItem(0);
  EXPECT_TRUE(first->IsVisible());
  EXPECT_FALSE(second->IsVisible());
  PumpEvents();
  ClickWidget(tabs->GetWidget(), QPoint(300, 30));
  EXPECT_EQ(window.events.back(), (ControlEvent{64, kNotifyClick, 1}));
  EXPECT_EQ(tabs->GetCurData(), 1);
  EXPECT_FALSE(first->IsVisible());
  EXPECT_TRUE(second->IsVisible());
  EXPECT_TRUE(tabs->SetCurData(0));
  EXPECT_TRUE(first->IsVisible());
  EXPECT_EQ(tabs->GetItemID(1), 1);
  EXPECT_EQ(tabs->GetItemID(2), -1);
}

TEST(CDeviceList, ModelsAreSelectedByDeviceTypeAndShowTheirState) {
  RecordingDialog window;
  auto* devices = window.CreateControl<CDeviceList>(74, MRect{0, 0, 900, 300});
  devices->AddDevice(L"Velmora K104", 101, L"k104_disconnected.png", L"k104_connected.png");
  devices->AddDevice(L"Velmora K87", 160, L"k87_disconnected.png", L"k87_connected.png");
  EXPECT_EQ(devices->GetCurDeviceType(), 0);
  EXPECT_TRUE(devices->SelectDevice(160));
  EXPECT_FALSE(devices->SelectDevice(999));
  EXPECT_EQ(devices->GetCurDeviceType(), 160);
  devices->SetDeviceState(101, 1, true);
  devices->SetDeviceBattery(101, 1, 80, false);
  EXPECT_TRUE(devices->IsDeviceConnected(101));
  EXPECT_EQ(devices->GetDeviceBattery(101, 1), 80);
  devices->ResetDeviceState();
  EXPECT_FALSE(devices->IsDeviceConnected(101));
  PumpEvents();
  // Two cards of 300 centred in 900: the first spans 138..438.
  ClickWidget(devices->GetWidget(), QPoint(200, 100));
  EXPECT_EQ(devices->GetCurDeviceType(), 101);
  EXPECT_EQ(window.events.back(), (ControlEvent{74, kNotifyClick, 101}));
}

TEST(CKeyTestCtrl, ListsAHeldKeyOnce) {
  RecordingDialog window;
  auto* keys = window.CreateControl<CKeyTestCtrl>(56, MRect{0, 0, 300, 100});
  keys->AddKey(L"A", 4);
  keys->AddKey(L"A", 4);
  keys->AddKey(L"Left button", 1);
  EXPECT_EQ(keys->GetKeyCount(), 2);
  keys->RemoveKey(4);
  ASSERT_EQ(keys->GetKeys().size(), 1u);
  EXPECT_EQ(keys->GetKeys()[0].first, 1);
  keys->ClearKeys();
  EXPECT_EQ(keys->GetKeyCount(), 0);
}

TEST(Skin, ControlsUseTheSkinPictureWhereItExistsAndTheirFlatLookElsewhere) {
  RecordingDialog window;
  auto* skinned = window.CreateControl<MButton>(33, MRect{0, 0, 100, 36}, L"");
  skinned->SetImage(L"img_button.png");
  auto* flat = window.CreateControl<MButton>(34, MRect{0, 50, 100, 86}, L"");
  flat->SetImage(L"no_such_picture.png");
  PumpEvents();
  const QImage with_skin = skinned->GetWidget()->grab().toImage();
  const QImage without = flat->GetWidget()->grab().toImage();
  // Both buttons are drawn; the shipped picture is a gradient, the flat face one colour.
  EXPECT_EQ(without.pixelColor(50, 3), without.pixelColor(50, 32));
  EXPECT_NE(with_skin.pixelColor(50, 3), with_skin.pixelColor(50, 32));
  EXPECT_EQ(without.pixelColor(50, 18), Flat().accent);
}

}  // namespace
}  // namespace quorvex
