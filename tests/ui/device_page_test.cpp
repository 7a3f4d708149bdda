// The device page's firmware upgrade against the simulated keyboard: the offer the
// synchronisation makes for an older keyboard asks first and upgrades on consent; the
// button upgrades under the progress dialog; either way a message box says how it ended,
// a failure included, after which the keyboard waits in its bootloader.
#include "ui/pages/device_page.h"

#include <gtest/gtest.h>

#include "app/language_text.h"
#include "app/paths.h"
#include "app/settings_store.h"
#include "app/text_ids.h"
#include "controller/task_codes.h"
#include "message_box_answerer.h"
#include "protocol/version_captions.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"
#include "support/gui_support.h"
#include "support/scoped_language.h"
#include "support/temp_home.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_window_devices.h"
#include "ui/pages/main_window_pages.h"
#include "ui/update_process_dlg.h"
#include "ui/window_ids.h"
#include "window_simulator.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::MessageBoxAnswerer;
using testing::PumpUntil;

class DevicePageTest : public ::testing::Test {
 protected:
  DevicePageTest() {
    CreateFolderPath(DataFolder() / "db");
    (void)ReadLanguageSetting();
    window_.AttachDevices(manager_, database_);
    AddMainWindowPages(window_);
  }

  // Connected, with the profile list loaded and the keyboard synchronised as choosing
  // the model in the device list does.
  void CreateAndSynchronise() {
    ASSERT_TRUE(window_.CreateMainWindow());
    window_.ShowWindow(kShowWindow);
    ASSERT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));
    window_.Runtime()->GetWorker().QueueTask(kTaskModelChosen);
  }

  const uint16_t shipped_ = static_cast<uint16_t>(ShippedFirmwareVersion());
  testing::TempHome home_;
  // The shipped texts and firmware image, next to the test program.
  testing::ScopedLanguage language_{1033};
  std::shared_ptr<sim::Simulator> simulator_ = testing::WindowSimulator();
  DeviceManager manager_{std::make_shared<sim::SimHidBackend>(simulator_), SystemClock()};
  ProfileDatabase database_;
  KeyboardDlg window_;
};

TEST_F(DevicePageTest, AnOlderKeyboardIsOfferedTheUpgradeAndGetsItOnConsent) {
  ASSERT_NE(GetText(kTextFirmwareUpgraded), GetText(kTextFirmwareKeyboardNotBack))
      << "the language texts are read";
  simulator_->SetFirmwareVersion(shipped_ - 1);
  MessageBoxAnswerer boxes(kResultOk);
  CreateAndSynchronise();
  ASSERT_TRUE(PumpUntil([&] { return boxes.Messages().size() == 2; }, 30s));
  EXPECT_EQ(boxes.Messages()[0], GetText(kTextNewVersionFound) + L":" + VersionText(shipped_) +
                                     L", " + GetText(kTextUpdateNowQuestion));
  EXPECT_EQ(boxes.Messages()[1], GetText(kTextFirmwareUpgraded));
  EXPECT_EQ(simulator_->State().firmware_version, shipped_);
  EXPECT_FALSE(UpdateProgressOpen());
  // Back on the image's version, the synchronisation that follows offers nothing more.
  ASSERT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));
  const Worker& worker = window_.Runtime()->GetWorker();
  const long idle = worker.IdleCycles();
  ASSERT_TRUE(PumpUntil([&] { return worker.IdleCycles() > idle + 2; }, 10s));
  EXPECT_EQ(boxes.Messages().size(), 2u);
}

TEST_F(DevicePageTest, DecliningTheOfferSendsNothing) {
  simulator_->SetFirmwareVersion(shipped_ - 1);
  MessageBoxAnswerer boxes(kResultCancel);
  CreateAndSynchronise();
  ASSERT_TRUE(PumpUntil([&] { return boxes.Messages().size() == 1; }, 30s));
  const Worker& worker = window_.Runtime()->GetWorker();
  const long idle = worker.IdleCycles();
  ASSERT_TRUE(PumpUntil([&] { return worker.IdleCycles() > idle + 2; }, 10s));
  EXPECT_EQ(boxes.Messages().size(), 1u);
  EXPECT_EQ(simulator_->State().firmware_version, shipped_ - 1);
  EXPECT_FALSE(simulator_->State().in_bootloader);
}

// The application's version, the keyboard's firmware and whether a newer firmware is
// shipped each have their own caption: the first on the settings page, the others on the
// device page.
TEST_F(DevicePageTest, TheVersionCaptionsEachHaveTheirPlace) {
  simulator_->SetFirmwareVersion(shipped_ - 1);
  MessageBoxAnswerer boxes(kResultCancel);
  CreateAndSynchronise();
  ASSERT_TRUE(PumpUntil([&] { return boxes.Messages().size() == 1; }, 30s));
  const VersionCaptions older = MakeVersionCaptions(shipped_ - 1);
  const auto title = [&](unsigned id) { return window_.GetControl(id)->GetTitle(); };
  EXPECT_EQ(title(kIdFirmwareVersionCaption), older.firmware_caption);
  EXPECT_EQ(title(kIdFirmwareUpdateCaption), older.update_caption);
  EXPECT_EQ(title(kIdApplicationVersionCaption), GetText(kTextSoftwareVersion) + L": 1.0.0");
  EXPECT_NE(older.update_caption, MakeVersionCaptions(shipped_).update_caption);
}

// Without a keyboard, before any answered, the captions show version 0 and the shipped
// firmware is offered all the same.
TEST_F(DevicePageTest, WithoutAKeyboardTheStoredVersionIsShownAndOffered) {
  simulator_->Unplug(sim::SimConnection::kWired);
  MessageBoxAnswerer boxes(kResultCancel);
  ASSERT_TRUE(window_.CreateMainWindow());
  window_.ShowWindow(kShowWindow);
  window_.Runtime()->GetWorker().QueueTask(kTaskModelChosen);
  ASSERT_TRUE(PumpUntil([&] { return boxes.Messages().size() == 1; }, 30s));
  EXPECT_EQ(window_.GetControl(kIdFirmwareVersionCaption)->GetTitle(),
            MakeVersionCaptions(0).firmware_caption);
  EXPECT_FALSE(window_.IsConnected());
}

// The factory reset asks first. Cancelled, nothing changes; without a keyboard only the
// background settings are cleared; with the keyboard the database is made anew with the
// default profiles and the keyboard is told to restore its factory settings.
TEST_F(DevicePageTest, TheFactoryResetAsksThenResetsWhatThereIs) {
  CreateAndSynchronise();
  Worker& worker = window_.Runtime()->GetWorker();
  const auto settle = [&] {
    const long idle = worker.IdleCycles();
    return PumpUntil([&] { return worker.IdleCycles() > idle + 2; }, 10s);
  };
  ASSERT_TRUE(settle());
  const auto profiles = [&] {
    std::vector<ProfileRecord> records;
    return database_.ReadAllProfiles(records);
  };
  const auto resets_sent = [&] {
    const auto traffic = simulator_->Traffic();
    return std::count_if(traffic.begin(), traffic.end(), [](const sim::SimTraffic& t) {
      return t.direction == 'W' && t.payload[1] == 0x0F && t.payload[2] == 0xFF;
    });
  };
  ProfileRecord extra;
  extra.name = L"Extra";
  ASSERT_GT(database_.InsertProfile(extra), 0);
  ASSERT_EQ(profiles(), 4);
  const auto reset = [&](int answer) {
    WriteSettingString(kSettingThemeBackground, L"mine.png");
    MessageBoxAnswerer boxes(answer);
    window_.OnMessage(kIdFactoryReset, kNotifyClick, 0, 0);
    EXPECT_EQ(boxes.Messages(), std::vector<std::wstring>{GetText(kTextFactoryResetQuestion)});
    EXPECT_FALSE(window_.GetControl(kIdOverlay)->IsVisible()) << "the mask goes with the box";
  };

  reset(kResultCancel);
  EXPECT_EQ(ReadSettingString(kSettingThemeBackground), L"mine.png");
  EXPECT_EQ(profiles(), 4);

  reset(kResultOk);
  ASSERT_TRUE(PumpUntil([&] { return profiles() == 3 && worker.Queue().Empty(); }, 20s));
  EXPECT_EQ(ReadSettingString(kSettingThemeBackground), L"");
  EXPECT_EQ(resets_sent(), 1);
  EXPECT_TRUE(PumpUntil([&] { return window_.IsWindowEnabled(); }, 10s)) << "the window again";

  simulator_->Unplug(sim::SimConnection::kWired);
  ASSERT_TRUE(PumpUntil([&] { return !window_.IsConnected(); }, 10s));
  ASSERT_TRUE(settle());
  ASSERT_GT(database_.InsertProfile(extra), 0);
  reset(kResultOk);
  EXPECT_EQ(ReadSettingString(kSettingThemeBackground), L"");
  EXPECT_EQ(profiles(), 4) << "the database is kept";
  EXPECT_EQ(resets_sent(), 1);
}

TEST_F(DevicePageTest, TheButtonUpgradesAndAFailureSaysWhatToDo) {
  CreateAndSynchronise();
  ASSERT_TRUE(window_.SelectPage(kPageDevice));
  MControl* button = window_.GetControl(kIdFirmwareUpgrade);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetTitle(), GetText(kTextFirmwareUpgradeButton));

  // The bootloader vanishes midway: the keyboard stays in it, and the user is told.
  simulator_->SetFlashFault(sim::FlashFault::kData);
  {
    MessageBoxAnswerer boxes(kResultOk);
    window_.OnMessage(kIdFirmwareUpgrade, kNotifyClick, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !boxes.Messages().empty(); }, 30s));
    EXPECT_EQ(boxes.Messages().front(), GetText(kTextFirmwareInterrupted));
  }
  EXPECT_TRUE(simulator_->State().in_bootloader);
  EXPECT_FALSE(UpdateProgressOpen());

  // Plugged in again it is a bootloader; the button finishes the upgrade.
  simulator_->Plug(sim::SimConnection::kWired);
  {
    MessageBoxAnswerer boxes(kResultOk);
    window_.OnMessage(kIdFirmwareUpgrade, kNotifyClick, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !boxes.Messages().empty(); }, 30s));
    EXPECT_EQ(boxes.Messages().front(), GetText(kTextFirmwareUpgraded));
  }
  EXPECT_FALSE(simulator_->State().in_bootloader);
  EXPECT_EQ(simulator_->State().firmware_version, shipped_);
  EXPECT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));
}

}  // namespace
}  // namespace quorvex
