// The music page's glue: entering it loads the current profile's music settings into the
// controls and starts the drawing, a control change is stored in the profile's row,
// the page says when no sound server answers, and leaving it stops the drawing.
#include "ui/pages/music_page.h"

#include <gtest/gtest.h>

#include "app/language_text.h"
#include "app/paths.h"
#include "app/settings_store.h"
#include "app/text_ids.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"
#include "support/gui_support.h"
#include "support/temp_home.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_window_devices.h"
#include "ui/pages/main_window_pages.h"
#include "ui/widgets/widgets.h"
#include "window_simulator.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;
using testing::PumpUntil;

// A sound server that never answers.
class NoSoundServer final : public music::AudioCapture {
 public:
  void Open() override { SetStatus(music::CaptureStatus::kNoSoundServer); }
  void Close() override { SetStatus(music::CaptureStatus::kClosed); }
  music::DrainResult Drain(const music::PacketSink&) override {
    return music::DrainResult::kNoCapture;
  }
  std::vector<music::CaptureDevice> Devices() const override { return {}; }
};

class MusicPageTest : public ::testing::Test {
 protected:
  MusicPageTest() {
    CreateFolderPath(DataFolder() / "db");
    (void)ReadLanguageSetting();
    window_.AttachDevices(manager_, database_);
    window_.Devices()->SetMusicSource(std::make_shared<NoSoundServer>());
    AddMainWindowPages(window_);
  }

  MusicLayerRecord StoredRow() {
    MusicLayerRecord row;
    EXPECT_TRUE(database_.ReadMusicLayer(window_.Runtime()->State().CurrentProfile(), row));
    return row;
  }

  testing::TempHome home_;
  std::shared_ptr<sim::Simulator> simulator_ = testing::WindowSimulator();
  DeviceManager manager_{std::make_shared<sim::SimHidBackend>(simulator_), SystemClock()};
  ProfileDatabase database_;
  KeyboardDlg window_;
};

TEST_F(MusicPageTest, ThePageShowsStoresAndDrawsTheProfilesMusicSettings) {
  ASSERT_TRUE(window_.CreateMainWindow());
  window_.ShowWindow(kShowWindow);
  ASSERT_TRUE(PumpUntil([&] { return window_.IsConnected(); }, 10s));
  // Choosing the model in the device list loads its profiles.
  EXPECT_EQ(window_.OnMessage(kIdDeviceList, kNotifyClick, 101, 0), 1);
  MusicLayerRecord row;
  ASSERT_TRUE(PumpUntil([&] { return database_.ReadMusicLayer(1, row); }, 10s));
  MusicLighting& music = window_.Devices()->Music();
  ASSERT_TRUE(music.Renderer().Running()) << "started with the worker";
  EXPECT_FALSE(music.Renderer().Enabled());

  ASSERT_TRUE(window_.SelectPage(kPageMusic));
  auto* foreground = window_.GetControl<MComboBox>(kIdMusicForeground);
  auto* background = window_.GetControl<MComboBox>(kIdMusicBackground);
  auto* amplitude = window_.GetControl<MSlider>(kIdMusicAmplitude);
  ASSERT_TRUE(foreground && background && amplitude);
  EXPECT_EQ(foreground->GetItemCount(), 11);
  EXPECT_EQ(background->GetItemCount(), 12);
  EXPECT_EQ(background->GetItemData(5), 11) << "blue before green";
  // A new profile's row: foreground 4, amplitude 300, background 0 at 100.
  EXPECT_EQ(foreground->GetCurData(), 4);
  EXPECT_EQ(background->GetCurData(), 0);
  EXPECT_EQ(amplitude->GetProgress(), 30);
  EXPECT_EQ(window_.GetControl<MSlider>(kIdMusicBackgroundBrightness)->GetProgress(), 100);
  EXPECT_TRUE(music.Renderer().Enabled());
  EXPECT_EQ(music.Renderer().Settings(), (music::MusicSettings{300, 4, 0, 100}));

  // No sound server: the page says so.
  auto* sound_state = window_.GetControl<MText>(kIdMusicSoundState);
  EXPECT_TRUE(PumpUntil([&] { return sound_state->IsVisible(); }, 5s));
  EXPECT_EQ(sound_state->GetTitle(), GetText(kTextNoSoundServer));

  // The controls store their column and the renderer draws it.
  EXPECT_EQ(window_.OnMessage(kIdMusicForeground, kNotifyClick, 7, 0), 1);
  amplitude->SetProgress(55);
  EXPECT_EQ(window_.OnMessage(kIdMusicAmplitude, kNotifyClick, 55, 0), 1);
  EXPECT_EQ(window_.OnMessage(kIdMusicBackground, kNotifyClick, 11, 0), 1);
  row = StoredRow();
  EXPECT_EQ(row.foreground_mode, 7);
  EXPECT_EQ(row.foreground_amplitude, 550);
  EXPECT_EQ(row.background_mode, 11);
  EXPECT_EQ(music.Renderer().Settings(), (music::MusicSettings{550, 7, 11, 100}));

  ASSERT_TRUE(window_.SelectPage(kPageLighting));
  EXPECT_FALSE(music.Renderer().Enabled());
  window_.DestroyWindow();
  EXPECT_FALSE(music.Renderer().Running());
}

}  // namespace
}  // namespace quorvex
