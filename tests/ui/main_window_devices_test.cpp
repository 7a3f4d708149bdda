// The main window with its keyboard side attached: the worker starts with the window,
// the device list and the connection look follow the simulated keyboard, a model chosen
// in the list is selected, and the orderly end stops the worker.
#include "ui/main_window_devices.h"

#include <gtest/gtest.h>

#include "app/paths.h"
#include "app/settings_store.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"
#include "support/gui_support.h"
#include "support/hid_fault.h"
#include "support/temp_home.h"
#include "ui/keyboard_dlg.h"
#include "ui/pages/main_window_pages.h"
#include "ui/wait_dlg.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"
#include "window_simulator.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::PumpUntil;

class MainWindowDevicesTest : public ::testing::Test {
 protected:
  MainWindowDevicesTest() {
    CreateFolderPath(DataFolder() / "db");
    (void)ReadLanguageSetting();
    window_.AttachDevices(manager_, database_);
    AddMainWindowPages(window_);
  }

  void CreateAndShow() {
    ASSERT_TRUE(window_.CreateMainWindow());
    window_.ShowWindow(kShowWindow);
  }
  ControllerState& state() { return window_.Runtime()->State(); }

  testing::TempHome home_;
  std::shared_ptr<sim::Simulator> simulator_ = testing::WindowSimulator();
  std::shared_ptr<testing::FaultBackend> backend_ =
      std::make_shared<testing::FaultBackend>(std::make_shared<sim::SimHidBackend>(simulator_));
  DeviceManager manager_{backend_, SystemClock()};
  ProfileDatabase database_;
  KeyboardDlg window_;
};

TEST_F(MainWindowDevicesTest, TheWindowFollowsTheKeyboard) {
  ASSERT_NE(window_.Runtime(), nullptr);
  EXPECT_TRUE(window_.HasMessageRoute(kMessageLinkNotification));
  EXPECT_TRUE(window_.HasControlRoute(kIdDeviceList));
  CreateAndShow();
  ASSERT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));

  auto* devices = window_.GetControl<CDeviceList>(kIdDeviceList);
  ASSERT_NE(devices, nullptr);
  EXPECT_EQ(devices->GetDeviceCount(), 2);
  EXPECT_EQ(devices->GetCurDeviceType(), 101);
  EXPECT_TRUE(devices->IsDeviceConnected(101));
  // The start-up task notes the keyboard connected before it applies the model, whose
  // layout the keyboard picture then shows.
  auto* keyboard = window_.GetControl<KeyboardCtrl>(kIdKeyboard);
  EXPECT_TRUE(PumpUntil([&] { return keyboard->GetKeyCount() == 104; }, 5s))
      << "the model's layout, " << keyboard->GetKeyCount() << " keys";
  EXPECT_TRUE(window_.GetControl(kIdBattery)->IsVisible());

  // Pulling the cable: the worker sees the removal and the window goes to its
  // disconnected look on the home page.
  ASSERT_TRUE(window_.SelectPage(kPageLighting));
  EXPECT_EQ(state().CurrentPage(), kPageLighting) << "the page the worker sees";
  simulator_->Unplug(sim::SimConnection::kWired);
  ASSERT_TRUE(PumpUntil([&] { return !window_.IsConnected(); }, 10s));
  EXPECT_TRUE(PumpUntil([&] { return !window_.GetControl(kIdBattery)->IsVisible(); }, 5s));
  EXPECT_TRUE(PumpUntil([&] { return window_.GetCurrentPage() == kPageHome; }, 5s));
  EXPECT_FALSE(devices->IsDeviceConnected(101));

  simulator_->Plug(sim::SimConnection::kWired);
  ASSERT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));
  EXPECT_TRUE(devices->IsDeviceConnected(101));

  // Another model chosen in the list: it becomes the selected model, with its layout,
  // and shows as not connected (only the first model is plugged in).
  EXPECT_EQ(window_.OnMessage(kIdDeviceList, kNotifyClick, 160, 0), 1);
  EXPECT_EQ(ReadDeviceTypeSetting(), 160);
  ASSERT_TRUE(PumpUntil(
      [&] { return manager_.SelectedDeviceType() == 160 && keyboard->GetKeyCount() == 87; }, 10s));
  EXPECT_TRUE(PumpUntil([&] { return !window_.IsConnected(); }, 5s));

  // The orderly end stops the worker.
  window_.DestroyWindow();
  EXPECT_TRUE(window_.Runtime()->GetWorker().HasExited());
  EXPECT_FALSE(MainWindowDevices::WorkerAbandoned());
}

TEST_F(MainWindowDevicesTest, TheReceiverLinkAndTheLinkMessage) {
  simulator_->Unplug(sim::SimConnection::kWired);
  simulator_->Plug(sim::SimConnection::kReceiver);
  CreateAndShow();
  ASSERT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));
  // The worker's poll reads the receiver's reports.
  simulator_->SetLinked(false);
  EXPECT_TRUE(PumpUntil([&] { return !window_.IsConnected(); }, 10s));
  simulator_->SetLinked(true);
  EXPECT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));

  // A link change reported in place of a reply reaches the window as message 1715,
  // which has the worker enumerate again.
  const int enumerations = backend_->Enumerations();
  window_.PostMessage(kMessageLinkNotification, 0, 1);
  EXPECT_TRUE(PumpUntil([&] { return backend_->Enumerations() > enumerations; }, 10s));
  EXPECT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));
}

}  // namespace
}  // namespace quorvex
