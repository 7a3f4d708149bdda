#include "music/music_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "model/keyboard_layout.h"
#include "music/key_sampling.h"
#include "music/tone_capture.h"
#include "support/child_process.h"

namespace quorvex::music {
namespace {

using std::chrono::milliseconds;

// Plays back packets queued by the test, counting opens and closes.
class ScriptedCapture final : public AudioCapture {
 public:
  void Open() override {
    ++opens;
    SetStatus(CaptureStatus::kCapturing);
  }
  void Close() override {
    ++closes;
    SetStatus(CaptureStatus::kClosed);
  }
  DrainResult Drain(const PacketSink& sink) override {
    if (Status() != CaptureStatus::kCapturing) return DrainResult::kNoCapture;
    for (const AudioPacket& p : packets) sink(p);
    packets.clear();
    return DrainResult::kDrained;
  }
  std::vector<CaptureDevice> Devices() const override { return {}; }

  std::vector<AudioPacket> packets;
  int opens = 0, closes = 0;
};

// Renders frames on the test thread over a tone (or silence, at level 0) that moves
// with a virtual clock.
struct DrivenRenderer {
  explicit DrivenRenderer(double hz, float level) {
    renderer.Attach(std::make_shared<ToneCapture>(clock, hz, level));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock->Advance(kFramePeriod);
      renderer.RenderFrame();
    }
  }
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  MusicRenderer renderer{clock};
};

TEST(MusicRendererTest, SilenceOverBackgroundZeroLeavesTheKeysDark) {
  DrivenRenderer driven(1000.0, 0.0f);
  driven.renderer.ApplySettings({300, 6, 0, 100});
  driven.Frames(3);
  for (Colour c : driven.renderer.FrontImage().pixels) ASSERT_EQ(c, 0u);

  const KeyboardLayout layout = LoadKeyboardLayout(KeyboardLayoutPath(0x1209, 0x0001));
  ASSERT_TRUE(layout.usable) << "the shipped layout beside the test";
  const std::vector<KeySample> keys = SampleKeyColours(
      driven.renderer.FrontImage(), layout, ComputeSamplePoints(layout.gridRows, layout.gridCols));
  ASSERT_FALSE(keys.empty());
  for (const KeySample& key : keys) EXPECT_EQ(key.colour, 0u) << "key " << key.key_code;
}

TEST(MusicRendererTest, SilenceShowsTheBackgroundPattern) {
  DrivenRenderer driven(1000.0, 0.0f);
  driven.renderer.ApplySettings({300, 6, 7, 50});
  driven.Frames(2);
  auto background = std::make_unique<MusicImage>();
  FillPattern(7, 50, 0, *background);
  EXPECT_EQ(driven.renderer.FrontImage().pixels, background->pixels);
}

TEST(MusicRendererTest, AToneRaisesItsBarsInTheForeground) {
  DrivenRenderer driven(1000.0, 0.25f);
  driven.renderer.ApplySettings({300, 6, 0, 100});
  driven.Frames(10);
  const MusicImage& image = driven.renderer.FrontImage();
  for (int x = 40; x <= 47; ++x) EXPECT_EQ(image.At(x, 40), 0xFEFEFEu) << "column " << x;
  for (int x = 150; x < kImageWidth; x += 15) EXPECT_EQ(image.At(x, 60), 0u) << "column " << x;
}

TEST(MusicRendererTest, FramesAlternateImagesAndTurnTheHue) {
  DrivenRenderer driven(1000.0, 0.0f);
  // Background pattern 5 is the hue itself, so each frame shows the hue it was drawn
  // with: 0, 5, 10, ... and 360 wraps to 0.
  driven.renderer.ApplySettings({300, 6, 5, 100});
  std::vector<const MusicImage*> fronts;
  std::vector<Colour> colours;
  for (int frame = 0; frame < 73; ++frame) {
    driven.Frames(1);
    fronts.push_back(&driven.renderer.FrontImage());
    colours.push_back(driven.renderer.FrontImage().At(100, 30));
  }
  EXPECT_NE(fronts[0], fronts[1]);
  EXPECT_EQ(fronts[0], fronts[2]);
  EXPECT_EQ(colours[0], HsvColour(0, 255, 255));
  EXPECT_EQ(colours[1], HsvColour(5, 255, 255));
  EXPECT_EQ(colours[71], HsvColour(355, 255, 255));
  EXPECT_EQ(colours[72], HsvColour(0, 255, 255));
  EXPECT_EQ(driven.renderer.FramesDrawn(), 73u);
}

TEST(MusicRendererTest, APacketWithoutDataStopsTheCaptureUntilReopened) {
  auto capture = std::make_shared<ScriptedCapture>();
  MusicRenderer renderer(std::make_shared<VirtualClock>());
  renderer.Attach(capture);
  const std::vector<float> sound(960, 0.5f);
  capture->packets = {{sound.data(), 480, 2}, {nullptr, 480, 2}, {sound.data(), 480, 2}};
  renderer.RenderFrame();
  EXPECT_EQ(capture->closes, 1);
  EXPECT_EQ(renderer.CaptureState(), CaptureStatus::kClosed);

  renderer.ReopenCapture();
  EXPECT_EQ(renderer.CaptureState(), CaptureStatus::kCapturing);
}

// Time that moves to each wait's deadline at once, noting how long each wait was, and
// lets a notification through within a millisecond of real time.
class RecordingClock final : public Clock {
 public:
  TimePoint Now() const override { return virtual_.Now(); }
  void SleepFor(Duration duration) override { virtual_.Advance(duration); }
  void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                 TimePoint deadline) override {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      waits_.push_back(std::chrono::duration_cast<milliseconds>(deadline - Now()));
    }
    virtual_.Advance(deadline - Now());
    condition.wait_for(lock, milliseconds(1));
  }
  std::vector<milliseconds> Waits() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return waits_;
  }

 private:
  VirtualClock virtual_;
  mutable std::mutex mutex_;
  std::vector<milliseconds> waits_;
};

TEST(MusicRendererTest, TheThreadDrawsEvery15MillisecondsOnlyWhileEnabled) {
  auto clock = std::make_shared<RecordingClock>();
  MusicRenderer renderer(clock);
  renderer.Start(std::make_shared<ScriptedCapture>());
  EXPECT_TRUE(renderer.Running());
  EXPECT_FALSE(renderer.Enabled());
  ASSERT_TRUE(testing::WaitFor([&] { return clock->Waits().size() >= 3; }, milliseconds(5000)));
  EXPECT_EQ(renderer.FramesDrawn(), 0u);
  for (milliseconds wait : clock->Waits()) EXPECT_EQ(wait, milliseconds(500));

  renderer.SetEnabled(true);
  ASSERT_TRUE(testing::WaitFor([&] { return renderer.FramesDrawn() >= 5; }, milliseconds(5000)));
  renderer.SetEnabled(false);
  renderer.Stop();
  EXPECT_FALSE(renderer.Running());
  const std::vector<milliseconds> waits = clock->Waits();
  const auto frame_waits = std::count(waits.begin(), waits.end(), milliseconds(15));
  EXPECT_GE(frame_waits, 4);
  for (milliseconds wait : waits) {
    EXPECT_TRUE(wait == milliseconds(15) || wait == milliseconds(500)) << wait.count();
  }
}

}  // namespace
}  // namespace quorvex::music
