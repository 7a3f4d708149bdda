// The music lighting service as the music page and quorvexctl use it: settings are
// stored in the profile's music row before the renderer takes them, a value out of
// range or a write that fails changes nothing, leaving the page queues task 13, and on
// the music page the worker's idle step paints the frame onto the keys.
#include "music/music_lighting.h"

#include <gtest/gtest.h>

#include "music/tone_capture.h"
#include "support/services_fixture.h"
#include "support/unwritable_database.h"

namespace quorvex::testing {
namespace {

class MusicLightingTest : public ServicesTest {
 protected:
  MusicLightingTest() { music_.Register(); }

  MusicLayerRecord StoredRow(int profile) {
    MusicLayerRecord row;
    EXPECT_TRUE(database_.ReadMusicLayer(profile, row));
    return row;
  }

  // Plays a tone (level 0: silence) into the renderer and draws `frames` frames on the
  // test's thread, as the renderer's thread does every 15 ms.
  void Play(double hz, float level, int frames) {
    music_.Renderer().Attach(std::make_shared<music::ToneCapture>(sim_.clock, hz, level));
    for (int i = 0; i < frames; ++i) {
      sim_.clock->Advance(music::kFramePeriod);
      music_.Renderer().RenderFrame();
    }
  }

  MusicLighting music_{runtime_, sim_.clock};
};

TEST_F(MusicLightingTest, AChangeIsStoredInItsColumnThenDrawn) {
  Connect();
  struct Case {
    MusicSetting setting;
    int value;
    int MusicLayerRecord::*column;
    int music::MusicSettings::*drawn;  // null: stored and shown only
  };
  const Case cases[] = {
      {MusicSetting::kForegroundPattern, 11, &MusicLayerRecord::foreground_mode,
       &music::MusicSettings::foreground},
      {MusicSetting::kAmplitude, 1000, &MusicLayerRecord::foreground_amplitude,
       &music::MusicSettings::amplitude},
      {MusicSetting::kBackgroundPattern, 0, &MusicLayerRecord::background_mode,
       &music::MusicSettings::background},
      {MusicSetting::kBackgroundBrightness, 35, &MusicLayerRecord::background_brightness,
       &music::MusicSettings::background_brightness},
      {MusicSetting::kBrightness, 7, &MusicLayerRecord::light_brightness, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.setting));
    const MusicLayerRecord before = StoredRow(2);
    ASSERT_EQ(music_.Change(2, c.setting, c.value), MusicChangeResult::kStored);
    MusicLayerRecord expected = before;
    expected.*c.column = c.value;
    const MusicLayerRecord after = StoredRow(2);
    EXPECT_EQ(after.*c.column, c.value);
    EXPECT_EQ(music::SettingsFromMusicLayer(after), music::SettingsFromMusicLayer(expected))
        << "the other columns stay";
    if (c.drawn != nullptr) {
      EXPECT_EQ(music_.Renderer().Settings().*c.drawn, c.value);
    }
  }
  EXPECT_EQ(StoredRow(1).foreground_mode, 4) << "another profile's row is left alone";
  EXPECT_TRUE(worker().Queue().Empty()) << "settings go to the renderer, not the keyboard";
}

TEST_F(MusicLightingTest, ValuesOutOfRangeAndMissingRowsChangeNothing) {
  Connect();
  const music::MusicSettings drawn = music_.Renderer().Settings();
  const MusicLayerRecord stored = StoredRow(1);
  struct Case {
    MusicSetting setting;
    int value;
  };
  const Case out_of_range[] = {
      {MusicSetting::kForegroundPattern, -1},     {MusicSetting::kForegroundPattern, 21},
      {MusicSetting::kAmplitude, 1001},           {MusicSetting::kBackgroundPattern, 100},
      {MusicSetting::kBackgroundBrightness, 101}, {MusicSetting::kBrightness, -5},
  };
  for (const Case& c : out_of_range) {
    EXPECT_EQ(music_.Change(1, c.setting, c.value), MusicChangeResult::kOutOfRange) << c.value;
  }
  EXPECT_EQ(music_.Change(99, MusicSetting::kAmplitude, 500), MusicChangeResult::kNotRead);
  EXPECT_FALSE(music_.LoadSettings(99));
  EXPECT_EQ(music_.Renderer().Settings(), drawn);
  EXPECT_EQ(music::SettingsFromMusicLayer(StoredRow(1)), music::SettingsFromMusicLayer(stored));
}

TEST_F(MusicLightingTest, AChangeTheDatabaseRefusesIsNotDrawn) {
  Connect();
  ASSERT_TRUE(music_.LoadSettings(1));
  const music::MusicSettings drawn = music_.Renderer().Settings();
  const std::wstring model = state().Model().keyboard.name;
  database_.CloseIfOpen();
  MakeReadOnly(ProfileDatabase::DatabaseFile(DataFolder(), model));
  ASSERT_TRUE(database_.OpenForDevice(DataFolder(), model));

  EXPECT_EQ(music_.Change(1, MusicSetting::kForegroundPattern, 2), MusicChangeResult::kWriteFailed);
  EXPECT_EQ(database_.LastError(), "attempt to write a readonly database");
  EXPECT_EQ(music_.Renderer().Settings(), drawn);
  EXPECT_EQ(StoredRow(1).foreground_mode, 4);
}

TEST_F(MusicLightingTest, LoadingAProfileHandsItsRowToTheRenderer) {
  Connect();
  const music::MusicSettings defaults = music_.Renderer().Settings();
  EXPECT_EQ(defaults.amplitude, 270) << "until a profile's settings are loaded";
  EXPECT_EQ(defaults.foreground, 17);
  const std::optional<MusicLayerRecord> row = music_.LoadSettings(1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->foreground_mode, 4);
  EXPECT_EQ(row->foreground_amplitude, 300);
  EXPECT_EQ(music_.Renderer().Settings(), (music::MusicSettings{300, 4, 0, 100}));
}

TEST_F(MusicLightingTest, LeavingThePageStopsTheDrawingAndPutsTheLightingBack) {
  Connect();
  music_.Enter();
  EXPECT_TRUE(music_.Renderer().Enabled());
  int restored = 0;
  music_.SetLightingRestore([&restored] { ++restored; });
  music_.Leave();
  EXPECT_FALSE(music_.Renderer().Enabled());
  EXPECT_EQ(restored, 1);
}

TEST_F(MusicLightingTest, TheWorkerPaintsOnlyOnTheMusicPage) {
  Connect();
  ASSERT_TRUE(music_.LoadSettings(1));
  Play(1000, 0.0f, 3);
  Settle();
  EXPECT_FALSE(music_.LastFrame()) << "not the music page";
  state().SetCurrentPage(kMusicPage);
  Settle();
  ASSERT_TRUE(music_.LastFrame());
  EXPECT_EQ(music_.LastFrame()->keys, 104) << "every key of the layout's grid";
  EXPECT_EQ(music_.LastFrame()->sent, ExchangeResult::kReplied) << "sent as a live frame";
}

}  // namespace
}  // namespace quorvex::testing
