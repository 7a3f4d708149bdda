// The whole main window with the simulated keyboard attached, walked as a user walks it:
// every page through its tab and the settings panel (each saved as a screenshot, the
// ones the README shows), the rules of leaving a page, and every control of the
// dispatch tables reaching a handler. CTest runs it once more on a screen scaled by 2.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <string>

#include "app/paths.h"
#include "app/settings_store.h"
#include "controller/controller_runtime.h"
#include "controller/task_codes.h"
#include "main/hid_setup.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"
#include "support/gui_support.h"
#include "support/scoped_language.h"
#include "support/temp_home.h"
#include "ui/keyboard_dlg.h"
#include "ui/pages/main_window_pages.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"
#include "window_simulator.h"
#include "worker_settle.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::PumpEvents;
using testing::PumpUntil;

class MainWindowTourTest : public ::testing::Test {
 protected:
  MainWindowTourTest() {
    CreateFolderPath(DataFolder() / "db");
    (void)ReadLanguageSetting();
    window_.AttachDevices(manager_, database_);
    AddMainWindowPages(window_);
  }

  void SetUp() override {
    ASSERT_TRUE(window_.CreateMainWindow());
    window_.ShowWindow(kShowWindow);
    worker().QueueTask(kTaskModelChosen);
    ASSERT_TRUE(PumpUntil(
        [&] {
          return window_.IsConnected() && state().SyncState().information_read &&
                 worker().Queue().Empty();
        },
        20s));
    ASSERT_TRUE(testing::SettleWorker(window_));
  }

  // A click on the tab at `index` of the strip, as the user makes it.
  void ChooseTab(int index) {
    auto* tabs = window_.GetControl<MTabCtrl>(kIdMainTabs);
    QWidget* strip = tabs->GetWidget();
    const int width = strip->width() / tabs->GetItemCount();
    testing::ClickWidget(strip, QPoint(index * width + width / 2, strip->height() / 2));
    EXPECT_EQ(tabs->GetSelectItem(), index);
    EXPECT_TRUE(testing::SettleWorker(window_));
    PumpEvents(50ms);
  }
  // The window at its size in device pixels; on a scaled screen (the test runs again
  // with QT_SCALE_FACTOR=2) the picture is named for the scale.
  void Screenshot(const std::string& name) {
    QWidget* view = window_.GetSafeHwnd();
    const qreal ratio = view->devicePixelRatioF();
    std::string file_name = "page_" + name;
    if (ratio != 1.0) file_name.append("@").append(std::to_string(qRound(ratio))).append("x");
    const auto file = testing::ScreenshotPath(file_name);
    ASSERT_TRUE(testing::SaveScreenshot(view, file));
    EXPECT_EQ(QImage(QString::fromStdString(file.string())).size(), QSize(1400, 788) * ratio)
        << name;
  }

  ControllerState& state() { return window_.Runtime()->State(); }
  Worker& worker() { return window_.Runtime()->GetWorker(); }

  testing::TempHome home_;
  testing::ScopedLanguage language_{1033};
  std::shared_ptr<sim::Simulator> simulator_ = [] {
    sim::SimOptions options;
    options.key_codes_by_index = SimulatedKeyOrder(options.vendor_id, options.wired_product_id);
    return testing::WindowSimulator(options);
  }();
  DeviceManager manager_{std::make_shared<sim::SimHidBackend>(simulator_), SystemClock()};
  ProfileDatabase database_;
  KeyboardDlg window_;
};

TEST_F(MainWindowTourTest, EveryPageThroughItsTabAndTheSettings) {
  const struct {
    int tab;
    int page;
    const char* name;
  } tabs[] = {
      {0, kPageHome, "home"},     {1, kPageLighting, "lighting"}, {2, kPageKeys, "keys"},
      {3, kPageMacros, "macros"}, {4, kPageMusic, "music"},       {5, kPageDevice, "device"},
  };
  for (const auto& tab : tabs) {
    SCOPED_TRACE(tab.name);
    ChooseTab(tab.tab);
    EXPECT_EQ(window_.GetCurrentPage(), tab.page);
    EXPECT_EQ(state().CurrentPage(), tab.page) << "the page the worker sees";
    // The home page shows the device list, the macro page its editor in place of the
    // keyboard.
    EXPECT_EQ(window_.GetControl(kIdKeyboard)->IsVisible(),
              tab.page != kPageHome && tab.page != kPageMacros);
    EXPECT_EQ(window_.GetControl(kPanelHome)->IsVisible(), tab.page == kPageHome);
    Screenshot(tab.name);
  }

  EXPECT_EQ(window_.OnMessage(kIdSettingsButton, kNotifyClick, 0, 0), 1);
  PumpEvents(50ms);
  EXPECT_TRUE(window_.IsSettingsPanelShown());
  Screenshot("settings");
  EXPECT_EQ(window_.OnMessage(kIdSettingsBack, kNotifyClick, 0, 0), 1);
  PumpEvents(50ms);
  EXPECT_FALSE(window_.IsSettingsPanelShown());
  EXPECT_EQ(window_.GetCurrentPage(), kPageDevice) << "back where the user was";
}

// Leaving the music page gives the keyboard its lighting mode back (task 13); leaving
// the key page ends the key test and empties its list.
TEST_F(MainWindowTourTest, WhatLeavingAPageEnds) {
  ChooseTab(4);
  ASSERT_EQ(window_.GetCurrentPage(), kPageMusic);
  worker().SetPaused(true);
  testing::ClickWidget(window_.GetControl(kIdMainTabs)->GetWidget(), QPoint(10, 10));
  ASSERT_EQ(window_.GetCurrentPage(), kPageHome);
  const std::vector<int> queued = worker().Queue().Snapshot();
  EXPECT_NE(std::find(queued.begin(), queued.end(), kTaskSendLightingMode), queued.end());
  worker().SetPaused(false);
  ASSERT_TRUE(testing::SettleWorker(window_));

  ChooseTab(2);
  ASSERT_EQ(window_.GetCurrentPage(), kPageKeys);
  auto* key_test = window_.GetControl<CKeyTestCtrl>(kIdKeyTest);
  key_test->AddKey(L"A", 0x04);
  ChooseTab(3);
  EXPECT_EQ(key_test->GetKeyCount(), 0);
}

// Every control of the dispatch tables has its handler on the window the application
// builds; an id no table lists, and a click-only control given another event, are not
// handled.
TEST_F(MainWindowTourTest, EveryDispatchedControlReachesItsHandler) {
  const unsigned any_event[] = {64, 52, 57, 119, 134, 138, 139, 140, 88, 108, 170, 181, 193, 197};
  const unsigned clicks[] = {
      38,  39,  40,  41,  215, 42,  234, 43,  235, 236, 74,  53,  54,  49,  60,  55,  58,  59,
      81,  82,  84,  85,  86,  87,  109, 110, 116, 118, 122, 124, 126, 127, 128, 129, 131, 141,
      142, 143, 144, 145, 146, 147, 148, 149, 150, 152, 155, 161, 157, 159, 163, 171, 172, 182,
      183, 184, 187, 189, 190, 191, 196, 198, 200, 201, 206, 213, 218, 223, 224, 227, 228, 232};
  for (const unsigned id : any_event) EXPECT_TRUE(window_.HasControlRoute(id)) << id;
  for (const unsigned id : clicks) EXPECT_TRUE(window_.HasControlRoute(id)) << id;

  EXPECT_EQ(window_.OnMessage(9999, kNotifyClick, 0, 0), 0);
  EXPECT_EQ(window_.OnMessage(kIdSettingsButton, kNotifyEditChanged, 0, 0), 0);
  EXPECT_FALSE(window_.IsSettingsPanelShown());
  // The repeat count is applied when editing ends; its other events are swallowed.
  EXPECT_EQ(window_.OnMessage(kIdRepeatCount, kNotifyEditChanged, 0, 0), 1);
}

}  // namespace
}  // namespace quorvex
