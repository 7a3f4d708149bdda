// The lighting page's glue, in the main window against the simulated keyboard: the mode
// list, a mode chosen, the R field clamped, the switch, the zone tabs and the per-key
// mode's controls reach the lighting service and come back into the controls.
#include "ui/pages/lighting_page.h"

#include <gtest/gtest.h>

#include "app/paths.h"
#include "app/settings_store.h"
#include "controller/task_codes.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"
#include "support/gui_support.h"
#include "support/temp_home.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_window_devices.h"
#include "ui/pages/main_window_pages.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"
#include "window_simulator.h"
#include "worker_settle.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::PumpUntil;

class LightingPageTest : public ::testing::Test {
 protected:
  LightingPageTest() {
    CreateFolderPath(DataFolder() / "db");
    (void)ReadLanguageSetting();
    window_.AttachDevices(manager_, database_);
    AddMainWindowPages(window_);
  }

  void SetUp() override {
    ASSERT_TRUE(window_.CreateMainWindow());
    window_.ShowWindow(kShowWindow);
    // The model chosen in the device list loads the profile list (and with it the default
    // profiles); the page is used once that and the connection are done.
    window_.Runtime()->GetWorker().QueueTask(kTaskModelChosen);
    ASSERT_TRUE(
        PumpUntil([&] { return Get<ProfileList>(kIdProfileList)->GetItemCount() == 3; }, 10s));
    ASSERT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));
    ASSERT_TRUE(PumpUntil([&] { return database_.ReadActiveProfile() > 0; }, 10s));
    ASSERT_TRUE(testing::SettleWorker(window_));
    ASSERT_TRUE(window_.SelectPage(kPageLighting));
  }
  void TearDown() override { window_.DestroyWindow(); }

  sim::SimLighting Zone(int zone) { return simulator_->State().lighting.at(zone); }
  template <class Control>
  Control* Get(unsigned id) {
    return window_.GetControl<Control>(id);
  }
  bool Visible(unsigned id) { return window_.GetControl(id)->IsVisible(); }
  void Click(unsigned id, int code = kNotifyClick) { window_.OnMessage(id, code, 0, 0); }

  testing::TempHome home_;
  std::shared_ptr<sim::Simulator> simulator_ = testing::WindowSimulator();
  DeviceManager manager_{std::make_shared<sim::SimHidBackend>(simulator_), SystemClock()};
  ProfileDatabase database_;
  KeyboardDlg window_;
};

TEST_F(LightingPageTest, TheControlsDriveTheServiceAndShowWhatItStored) {
  auto* selector = Get<MComboBox>(kIdLightMode);
  ASSERT_EQ(selector->GetItemCount(), 15) << "zone 0's default modes, the per-key one last";
  EXPECT_EQ(selector->GetCurData(), 1);
  EXPECT_TRUE(Visible(kIdBrightness));
  EXPECT_FALSE(Visible(kIdDirectionFirst)) << "no default mode offers a direction";
  EXPECT_FALSE(Visible(kIdCustomMode));

  // A mode chosen in the selector reaches the keyboard.
  ASSERT_TRUE(selector->SelectData(5));
  Click(kIdLightMode);
  EXPECT_TRUE(PumpUntil([&] { return Zone(0).mode == 5; }, 5s));

  // The R field: 300 reads as 255 and the field says so; the colour is stored.
  Get<MEdit>(kIdRedField)->SetEditText(L"300");
  Get<MEdit>(kIdGreenField)->SetEditText(L"0");
  Get<MEdit>(kIdBlueField)->SetEditText(L"x");
  Click(kIdRedField, kNotifyEditChanged);
  EXPECT_EQ(Get<MEdit>(kIdRedField)->GetEditText(), L"255");
  EXPECT_EQ(Get<MEdit>(kIdBlueField)->GetEditText(), L"x") << "letters count as 0 and stay";
  EXPECT_FALSE(Get<CCheckButton>(kIdColorful)->GetCheck());
  EXPECT_TRUE(PumpUntil([&] { return Zone(0).single_colour == 1 && Zone(0).value == 255; }, 5s));

  // The switch: off sends mode 0, on the active mode again.
  Get<CSwitchButton>(kIdLightSwitch)->SetCheck(false);
  Click(kIdLightSwitch);
  EXPECT_TRUE(PumpUntil([&] { return Zone(0).mode == 0; }, 5s));
  Get<CSwitchButton>(kIdLightSwitch)->SetCheck(true);
  Click(kIdLightSwitch);
  EXPECT_TRUE(PumpUntil([&] { return Zone(0).mode == 5; }, 5s));

  // Zone 1: its own modes, mode 0 selected, no key-selection switch.
  Get<TabCtrlEx>(kIdLightZones)->SetSelectItem(1);
  Click(kIdLightZones);
  EXPECT_EQ(selector->GetItemCount(), 5);
  EXPECT_EQ(selector->GetCurData(), 0);
  EXPECT_FALSE(Visible(kIdKeySelectSwitch));
  Get<TabCtrlEx>(kIdLightZones)->SetSelectItem(0);
  Click(kIdLightZones);

  // The per-key mode: its selector, selection mode on the view, and the keyboard's
  // colours read back.
  ASSERT_TRUE(selector->SelectData(kPerKeyLightingMode));
  Click(kIdLightMode);
  EXPECT_TRUE(Visible(kIdCustomMode));
  auto* keyboard = Get<KeyboardCtrl>(kIdKeyboard);
  EXPECT_EQ(keyboard->GetKeyboardCtrlMode(), KeyboardCtrl::kModeSelect);
  EXPECT_TRUE(keyboard->GetPerKeyColoring());
  EXPECT_TRUE(PumpUntil([&] { return Zone(0).mode == 0x0E; }, 5s));
  LightingService& lighting = window_.Devices()->Lighting();
  ASSERT_TRUE(PumpUntil([&] { return lighting.LastKeyColoursRead().has_value(); }, 5s));

  // A checked key takes the palette's colour on the view and on the keyboard.
  keyboard->SetKeyCheck(0x04, true);
  keyboard->SetCurrentKey(0x04);
  Click(kIdKeyboard);
  EXPECT_TRUE(Get<MEdit>(kIdRedField)->IsEnabled());
  Get<CColorButton>(kIdPresetColorFirst + 2)->SetCheck(true);
  Click(kIdPresetColorFirst + 2);  // green
  EXPECT_EQ(keyboard->GetKeyValor(0x04), 0x00FF00u);
  const auto entry =
      3 * static_cast<std::size_t>(window_.Runtime()->State().Layout()->colorIndexByCode.at(0x04));
  EXPECT_TRUE(PumpUntil(
      [&] {
        const auto colours = simulator_->State().key_colours;
        return colours[entry] == 0 && colours[entry + 1] == 0xFF && colours[entry + 2] == 0;
      },
      5s))
      << "key A's entry in the keyboard's table";
}

}  // namespace
}  // namespace quorvex
