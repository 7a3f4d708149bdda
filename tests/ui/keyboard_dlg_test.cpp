// The main window: the order of its set-up and its orderly end, the routing of control
// events and window messages (one route each), its pages and page switching, and how it
// looks.
#include "ui/keyboard_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <thread>

#include "app/settings_store.h"
#include "app/start_up.h"
#include "support/gui_support.h"
#include "support/temp_home.h"
#include "ui/pages/main_window_pages.h"
#include "ui/update_process_dlg.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::PumpEvents;
using testing::PumpUntil;
using Step = KeyboardDlg::InitStep;
using End = KeyboardDlg::DestroyStep;

// A page of its own that notes what the window asks of it.
class RecordingPage final : public MainWindowPage {
 public:
  RecordingPage(int page_id, std::vector<std::string>& log) : page_id_(page_id), log_(log) {}
  int PageId() const override { return page_id_; }
  void RegisterRoutes(KeyboardDlg&) override { Note("routes"); }
  void Build(KeyboardDlg& window) override {
    Note(window.GetControl(kIdMainTabs) != nullptr ? "build" : "build, no frame");
  }
  void RefreshTexts(KeyboardDlg&) override { Note("texts"); }
  void Shown(KeyboardDlg& window, int previous) override {
    Note("shown after " + std::to_string(previous) + ", current " +
         std::to_string(window.GetCurrentPage()));
  }
  void Left(KeyboardDlg&, int next) override { Note("left for " + std::to_string(next)); }

 private:
  void Note(const std::string& what) { log_.push_back(std::to_string(page_id_) + " " + what); }
  int page_id_;
  std::vector<std::string>& log_;
};

class KeyboardDlgTest : public ::testing::Test {
 protected:
  KeyboardDlgTest() : program_(testing::TestDataFolder() / "ui" / "1033.lan") {
    AddMainWindowPages(window_);
  }

  void CreateAndShow() {
    ASSERT_TRUE(window_.CreateMainWindow());
    window_.ShowWindow(kShowWindow);
    PumpEvents(20ms);
  }

  testing::TempHome home_;
  testing::TestProgramFolder program_;
  KeyboardDlg window_;
};

TEST_F(KeyboardDlgTest, SetUpRunsItsStepsInOrderWithTheTimerBeforeTheWorker) {
  std::vector<std::string> order;
  // Registered out of order: the window runs them in its own order.
  window_.AddInitStep(Step::kStartWorker, [&] {
    order.push_back("worker, timer " + std::to_string(window_.GetMTimer()));
  });
  window_.AddInitStep(Step::kDeviceCatalogue, [&] { order.push_back("device catalogue"); });
  window_.AddInitStep(Step::kTrayIcon, [&] {
    // The frame and the pages exist by then.
    order.push_back(window_.GetControl(kIdKeyboard) != nullptr ? "tray icon" : "tray, no frame");
  });
  window_.AddInitStep(Step::kDeviceMessageTarget, [&] {
    order.push_back("device target, timer " + std::to_string(window_.GetMTimer()));
  });
  window_.AddInitStep(Step::kFunctionCatalogue, [&] { order.push_back("function catalogue"); });
  window_.AddPage(std::make_unique<RecordingPage>(5, order));
  ASSERT_TRUE(window_.CreateMainWindow());
  const std::vector<std::string> expected = {"5 routes",         "5 build",
                                             "tray icon",        "function catalogue",
                                             "device catalogue", "device target, timer 0",
                                             "worker, timer 16"};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(window_.GetWindowName(), L"Quorvex");
  EXPECT_EQ(window_.GetClientRect(), (MRect{0, 0, 1400, 788}));
}

TEST_F(KeyboardDlgTest, OrderlyEndStopsTheWorkerThenTheTrayThenEmptiesTheDeviceLists) {
  std::vector<std::string> order;
  window_.AddDestroyStep(End::kClearDeviceLists, [&] { order.push_back("device lists"); });
  window_.AddDestroyStep(End::kRemoveTrayIcon, [&] { order.push_back("tray icon"); });
  window_.AddDestroyStep(End::kStopWorker, [&] { order.push_back("worker"); });
  CreateAndShow();
  auto* devices = window_.GetControl<CDeviceList>(kIdDeviceList);
  devices->AddDevice(L"Velmora K104", 101, L"k104_disconnected.png", L"k104_connected.png");
  window_.DestroyWindow();
  window_.DestroyWindow();  // runs once
  EXPECT_EQ(order, (std::vector<std::string>{"worker", "tray icon", "device lists"}));
  EXPECT_EQ(devices->GetDeviceCount(), 0);
  EXPECT_TRUE(window_.IsDestroyed());
}

TEST_F(KeyboardDlgTest, TheCloseButtonEndsTheWindowInOrderUntilAPageTakesItOver) {
  bool stopped = false;
  window_.AddDestroyStep(End::kStopWorker, [&] { stopped = true; });
  CreateAndShow();
  EXPECT_EQ(window_.OnMessage(kIdCloseButton, kNotifyClick, 0, 0), 1);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(window_.IsDestroyed());
}

TEST_F(KeyboardDlgTest, ControlEventsGoToTheHandlersRegisteredForThem) {
  std::vector<std::pair<unsigned, int>> calls;
  auto handler = [&calls](LResult result) {
    return [&calls, result](unsigned id, int code, LParam) {
      calls.emplace_back(id, code);
      return result;
    };
  };
  window_.RouteClick(kIdAddProfile, handler(7));
  window_.RouteControl(kIdProfileList, handler(1));
  window_.RouteControlEvent(kIdRepeatCount, kNotifyEditFinished, handler(1), 1);
  window_.RouteControlEvent(kIdPalette, kNotifyPaletteColor, handler(1));
  CreateAndShow();

  struct Case {
    unsigned id;
    int code;
    LResult result;
    bool handled;
  };
  const Case cases[] = {
      {kIdAddProfile, kNotifyClick, 7, true},
      {kIdAddProfile, kNotifyKeyEvent, 0, false},    // not a click on a click-only id
      {kIdProfileList, kNotifyItemButton, 1, true},  // any event type
      {kIdProfileList, kNotifyEditFinished, 1, true},
      {kIdRepeatCount, kNotifyEditFinished, 1, true},
      {kIdRepeatCount, kNotifyClick, 1, false},  // swallowed
      {kIdPalette, kNotifyPaletteColor, 1, true},
      {kIdPalette, kNotifyClick, 0, false},
      {kIdNoAction, kNotifyClick, 1, false},  // the frame's own: nothing, 1
      {kIdNoAction, kNotifyEditChanged, 0, false},
      {kIdSkinsButton, kNotifyClick, 0, false},  // no action
      {999, kNotifyClick, 0, false},             // unknown id
  };
  for (const Case& c : cases) {
    calls.clear();
    EXPECT_EQ(window_.OnMessage(c.id, c.code, 0, 0), c.result) << c.id << "/" << c.code;
    EXPECT_EQ(calls.size(), c.handled ? 1u : 0u) << c.id << "/" << c.code;
    if (c.handled && !calls.empty()) {
      EXPECT_EQ(calls[0], std::make_pair(c.id, c.code));
    }
  }
  // A real click on the add button takes the same road.
  calls.clear();
  testing::ClickWidget(window_.GetControl(kIdProfileList)->GetWidget(), QPoint(5, 5));
  testing::ClickWidget(window_.GetControl(kIdAddProfile)->GetWidget());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_pair(kIdAddProfile, kNotifyClick));
}

TEST_F(KeyboardDlgTest, WindowMessagesGoToTheirHandlersAndTheRestToTheDefault) {
  std::vector<std::pair<WParam, LParam>> links;
  bool on_gui_thread = false;
  window_.RouteWindowMessage(kMsgLinkNotification,
                             [&](WParam w, LParam l) -> std::optional<LResult> {
                               links.emplace_back(w, l);
                               on_gui_thread = window_.OnGuiThread();
                               return 1;
                             });
  std::vector<std::string> page_log;
  window_.AddPage(std::make_unique<RecordingPage>(5, page_log));
  CreateAndShow();

  page_log.clear();
  EXPECT_EQ(window_.OnWindowMessage(kMsgLibraryIdle, 0, 0), 1);
  EXPECT_EQ(window_.OnWindowMessage(kMsgLibraryCommand, 0, 5), 0);  // only 610 quits
  EXPECT_EQ(window_.OnWindowMessage(kMsgLanguageChanged, 0, 0), 0);
  EXPECT_EQ(page_log, (std::vector<std::string>{"5 texts"}));
  EXPECT_EQ(window_.OnWindowMessage(4242, 1, 2), 0);  // unknown: the default
  EXPECT_FALSE(window_.IsDestroyed());

  // A message shared by its wParam: each wParam reaches its own handler, the others
  // the route of the whole message.
  window_.RouteWindowMessageFor(kMsgUpdateOffer, 1, [](WParam, LParam) { return 11; });
  EXPECT_EQ(window_.OnWindowMessage(kMsgUpdateOffer, 2, 1), 0);
  window_.RouteWindowMessage(kMsgUpdateOffer, [](WParam, LParam) { return 22; });
  EXPECT_EQ(window_.OnWindowMessage(kMsgUpdateOffer, 1, 1), 11);
  EXPECT_EQ(window_.OnWindowMessage(kMsgUpdateOffer, 2, 1), 22);

  // Other threads post; the handler runs on the GUI thread.
  std::thread([&] { window_.PostMessage(kMsgLinkNotification, 0, 1); }).join();
  ASSERT_TRUE(PumpUntil([&] { return !links.empty(); }, 5s));
  EXPECT_EQ(links[0], (std::pair<WParam, LParam>{0, 1}));
  EXPECT_TRUE(on_gui_thread);

  // A handler that declines passes the message on: here WM_CLOSE's default ends the window.
  window_.RouteWindowMessage(kMessageClose, [](WParam, LParam) { return std::nullopt; });
  window_.OnWindowMessage(kMessageClose, kResultCancel, 0);
  EXPECT_TRUE(window_.IsDestroyed());
}

TEST_F(KeyboardDlgTest, DownloadProgressMessagesReachTheOpenProgressDialog) {
  CreateAndShow();
  std::wstring text;
  const int result = UpdateProcessDlg::Run(&window_, [&] {
    std::thread([&] {
      window_.PostMessage(kMsgDownloadProgress, 0, 40);
      window_.PostMessage(kMsgDownloadProgress, 0, 100);
    }).join();
    QTimer::singleShot(0, [&] {
      auto* dialog =
          dynamic_cast<UpdateProcessDlg*>(MWindow::FindWindow(UpdateProcessDlg::kWindowName));
      ASSERT_NE(dialog, nullptr);
      PumpUntil([&] { return dialog->GetProgress() == 100; }, 5s);
      text = dialog->GetProgressText();
      EndUpdateProgress(kResultOk);
    });
  });
  EXPECT_EQ(result, kResultOk);
  EXPECT_EQ(text, L"Progress: 100%");
  EXPECT_EQ(window_.OnWindowMessage(kMsgDownloadProgress, 0, 50), 1);  // no dialog: still 1
}

// A control id, a message or a page id has one handler in the whole window; replacing
// one silently would leave a page without its events.
TEST_F(KeyboardDlgTest, ASecondRouteOrPageForTheSameIdIsAMistake) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int first = 0;
  ASSERT_TRUE(window_.RouteClick(kIdAddProfile, [&first](unsigned, int, LParam) {
    ++first;
    return 1;
  }));
  const auto second = [](unsigned, int, LParam) -> LResult { return 2; };
  const auto second_message = [](WParam, LParam) -> std::optional<LResult> { return 2; };
  std::vector<std::string> log;
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(window_.RouteClick(kIdAddProfile, second)), "one route");
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(window_.RouteControl(kIdCloseButton, second)), "one route");
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(window_.RouteWindowMessage(kMsgLibraryIdle, second_message)),
                     "one route");
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(window_.AddPage(std::make_unique<RecordingPage>(kPageKeys, log))),
                     "one page");

  // The first ones stay.
  EXPECT_EQ(window_.OnMessage(kIdAddProfile, kNotifyClick, 0, 0), 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(window_.OnWindowMessage(kMsgLibraryIdle, 0, 0), 1);
  EXPECT_TRUE(log.empty());
  // Taking a control over is said so.
  window_.RemoveControlRoute(kIdAddProfile);
  EXPECT_TRUE(window_.RouteClick(kIdAddProfile, second));
  EXPECT_EQ(window_.OnMessage(kIdAddProfile, kNotifyClick, 0, 0), 2);
}

TEST_F(KeyboardDlgTest, APageIsToldWhenItIsShownAndWhenItIsLeft) {
  KeyboardDlg window;  // with pages of its own only
  std::vector<std::string> log;
  window.AddPage(std::make_unique<RecordingPage>(kPageLighting, log));
  window.AddPage(std::make_unique<RecordingPage>(kPageKeys, log));
  ASSERT_TRUE(window.CreateMainWindow());
  log.clear();
  ASSERT_TRUE(window.SelectPage(kPageLighting));
  ASSERT_TRUE(window.SelectPage(kPageKeys));
  ASSERT_TRUE(window.SelectPage(kPageHome));
  const std::vector<std::string> expected = {
      "1 shown after 0, current 1",
      "1 left for 3",
      "3 shown after 1, current 3",
      "3 left for 0",
  };
  EXPECT_EQ(log, expected);
  EXPECT_EQ(window.LastMainPage(), kPageKeys);
}

TEST_F(KeyboardDlgTest, PagesShowTheirPartOfTheFrame) {
  std::vector<std::pair<int, int>> changes;
  window_.AddPageListener([&](int from, int to) { changes.emplace_back(from, to); });
  CreateAndShow();
  auto* tabs = window_.GetControl<MTabCtrl>(kIdMainTabs);
  auto* keyboard = window_.GetControl<KeyboardCtrl>(kIdKeyboard);
  auto* key_test = window_.GetControl(kIdKeyTest);
  EXPECT_EQ(window_.GetCurrentPage(), kPageHome);
  EXPECT_FALSE(tabs->IsVisible());
  EXPECT_FALSE(keyboard->IsVisible());
  EXPECT_TRUE(window_.GetControl(kPanelHome)->IsVisible());
  ASSERT_EQ(tabs->GetItemCount(), 6);
  const LParam page_of_tab[] = {0, 1, 3, 4, 2, 6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tabs->GetItemID(i), page_of_tab[i]);
  EXPECT_EQ(tabs->GetItemText(2), L"Keys");

  struct Case {
    int tab;
    int page;
    bool view;
    bool key_test;
    int mode;
    unsigned panel;
  };
  const Case cases[] = {
      {2, kPageKeys, true, true, KeyboardCtrl::kModeKeyPage, kPanelKeys},
      {1, kPageLighting, true, false, KeyboardCtrl::kModeDisplay, kPanelLighting},
      {4, kPageMusic, true, false, KeyboardCtrl::kModeSelect, kPanelMusic},
      {3, kPageMacros, false, false, KeyboardCtrl::kModeSelect, kPanelMacros},
      {5, kPageDevice, true, false, KeyboardCtrl::kModeDisplay, kPanelDevice},
  };
  int previous = kPageHome;
  for (const Case& c : cases) {
    tabs->SetSelectItem(c.tab);
    EXPECT_EQ(window_.OnMessage(kIdMainTabs, kNotifyClick, c.tab, 0), 1);
    EXPECT_EQ(window_.GetCurrentPage(), c.page);
    EXPECT_EQ(window_.GetCurrentTabIndex(), c.tab);
    EXPECT_TRUE(tabs->IsVisible());
    EXPECT_EQ(keyboard->IsVisible(), c.view) << c.page;
    EXPECT_EQ(key_test->IsVisible(), c.key_test) << c.page;
    EXPECT_EQ(keyboard->GetKeyboardCtrlMode(), c.mode) << c.page;
    EXPECT_TRUE(window_.GetControl(c.panel)->IsVisible()) << c.page;
    EXPECT_FALSE(window_.GetControl(kPanelHome)->IsVisible()) << c.page;
    EXPECT_EQ(changes.back(), std::make_pair(previous, c.page));
    previous = c.page;
  }

  // The settings panel covers the page; going back without a keyboard returns home.
  EXPECT_EQ(window_.OnMessage(kIdSettingsButton, kNotifyClick, 0, 0), 1);
  EXPECT_TRUE(window_.GetControl(kPanelSettings)->IsVisible());
  EXPECT_FALSE(tabs->IsVisible());
  EXPECT_FALSE(keyboard->IsVisible());
  EXPECT_EQ(window_.OnMessage(kIdSettingsBack, kNotifyClick, 0, 0), 1);
  EXPECT_FALSE(window_.GetControl(kPanelSettings)->IsVisible());
  EXPECT_EQ(window_.GetCurrentPage(), kPageHome);
  EXPECT_TRUE(window_.GetControl(kPanelHome)->IsVisible());

  // With a keyboard connected the page that was current comes back.
  window_.SetConnected(true);
  ASSERT_TRUE(window_.SelectPage(kPageKeys));
  window_.ShowSettingsPanel(true);
  EXPECT_FALSE(key_test->IsVisible());
  window_.ShowSettingsPanel(false);
  EXPECT_EQ(window_.GetCurrentPage(), kPageKeys);
  EXPECT_TRUE(key_test->IsVisible());
}

TEST_F(KeyboardDlgTest, ClosingTheShownMainWindowEndsTheApplicationLoop) {
  CreateAndShow();
  window_.ShowWithCommand(kShowNormal);
  PumpEvents(20ms);
  QTimer::singleShot(0, [this] { window_.OnMessage(kIdCloseButton, kNotifyClick, 0, 0); });
  EXPECT_EQ(testing::RunApplicationLoop(10s, 1), 0);
  EXPECT_TRUE(window_.IsDestroyed());
}

TEST_F(KeyboardDlgTest, CloseTooltipFollowsTheExitMode) {
  CreateAndShow();
  EXPECT_EQ(window_.GetControl(kIdCloseButton)->GetTooltip(), L"Quit");
  WriteSettingString(kSettingExitMode, L"1");
  window_.RefreshTexts();
  EXPECT_EQ(window_.GetControl(kIdCloseButton)->GetTooltip(), L"Hide to the tray");
}

// A small ANSI block so the screenshot shows the keyboard view as the pages will.
void AddSampleKeys(KeyboardCtrl& keyboard) {
  keyboard.SetRect(370, 100, 1220, 430);
  keyboard.SetKeyboardImage(L"keyboard\\kb_bkg.png");
  keyboard.SetWidthAndHeight(850, 330);
  keyboard.SetKeyboardColor(0xFBFFFF);
  const wchar_t* rows[] = {L"`1234567890-=", L"QWERTYUIOP[]\\", L"ASDFGHJKL;'", L"ZXCVBNM,./"};
  const double offsets[] = {0, 1.5, 1.75, 2.25};
  int code = 4;
  for (int row = 0; row < 4; ++row) {
    const std::wstring keys = rows[row];
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const int left = 12 + static_cast<int>((offsets[row] + i) * 43);
      const int top = 10 + 43 + row * 43;
      const std::wstring label(1, keys[i]);
      keyboard.AddKeyItem(label, label, code++, left, top, left + 39, top + 39, L"", 0x604E3A);
    }
  }
  keyboard.AddKeyItem(L"Esc", L"Esc", 0x29, 12, 10, 51, 49, L"", 0x604E3A);
  keyboard.AddKeyItem(L"Space", L"Space", 0x2C, 12 + 4 * 43, 10 + 5 * 43, 12 + 10 * 43 - 4,
                      10 + 6 * 43 - 4, L"", 0x604E3A);
  keyboard.SetLightModeColor(0, 0x604E3A);
  keyboard.SetKeyItemInfo(4 + 13 + 2, L"Macro 1", 3, L"Macro 1");
}

TEST_F(KeyboardDlgTest, ScreenshotsOfTheMainWindow) {
  CreateAndShow();
  auto* devices = window_.GetControl<CDeviceList>(kIdDeviceList);
  devices->AddDevice(L"Velmora K104", 101, L"k104_disconnected.png", L"k104_connected.png");
  devices->AddDevice(L"Velmora K87", 160, L"k87_disconnected.png", L"k87_connected.png");
  devices->SetDeviceState(101, 0, true);
  devices->SetDeviceBattery(101, 0, 76, false);
  devices->SelectDevice(101);
  auto* battery = window_.GetControl<BatteryCtrl>(kIdBattery);
  battery->SetBattery(76);
  auto* profiles = window_.GetControl<ProfileList>(kIdProfileList);
  for (int i = 1; i <= 3; ++i) {
    profiles->AddItem(L"Profile " + std::to_wstring(i), i, L"icon\\icon_profile.png");
  }
  profiles->SetSelectItem(0);
  PumpEvents(50ms);
  const auto home = testing::ScreenshotPath("main_window_home");
  ASSERT_TRUE(testing::SaveScreenshot(window_.GetSafeHwnd(), home));

  auto* keyboard = window_.GetControl<KeyboardCtrl>(kIdKeyboard);
  AddSampleKeys(*keyboard);
  window_.SetConnected(true);
  ASSERT_TRUE(window_.SelectPage(kPageKeys));
  keyboard->SetCurrentKey(4);
  auto* key_test = window_.GetControl<CKeyTestCtrl>(kIdKeyTest);
  key_test->AddKey(L"A", 4);
  key_test->AddKey(L"Left Ctrl", 0xE0);
  PumpEvents(50ms);
  const auto keys = testing::ScreenshotPath("main_window_keys");
  ASSERT_TRUE(testing::SaveScreenshot(window_.GetSafeHwnd(), keys));
  const QImage picture(QString::fromStdString(keys.string()));
  EXPECT_EQ(picture.size(), QSize(1400, 788));
}

}  // namespace
}  // namespace quorvex
