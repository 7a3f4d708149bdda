#include "music/spectrum_analyzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "device/clock.h"
#include "music/tone_capture.h"

namespace quorvex::music {
namespace {

// One frame of the analysis over whatever `capture` collected in 15 ms.
void AnalyseFrame(SpectrumAnalyzer& analyzer, ToneCapture& capture, VirtualClock& clock) {
  clock.Advance(std::chrono::milliseconds(15));
  analyzer.Decay();
  ASSERT_EQ(capture.Drain([&](const AudioPacket& p) { analyzer.TakePacket(p); }),
            DrainResult::kDrained);
  analyzer.Analyse();
}

float MaxBar(const BarHeights& bars, int first = 0, int last = kBarCount - 1) {
  return *std::max_element(bars.begin() + first, bars.begin() + last + 1);
}

TEST(SpectrumAnalyzerTest, SilenceDecaysTheBarsByFourFifthsAFrame) {
  SpectrumAnalyzer analyzer;
  analyzer.Reset(1.0f);
  float expected = 1.0f;
  for (int frame = 1; frame <= 6; ++frame) {
    analyzer.Decay();
    analyzer.Analyse();
    expected *= 0.8f;
    for (int i = 0; i < kBarCount; ++i) {
      ASSERT_NEAR(analyzer.Bars()[i], expected, 1e-5) << "frame " << frame << " bar " << i;
      ASSERT_EQ(analyzer.ShownBars()[i], analyzer.Bars()[i]);
    }
  }
}

TEST(SpectrumAnalyzerTest, SilenceAfterSoundFadesOut) {
  auto clock = std::make_shared<VirtualClock>();
  ToneCapture tone(clock, 1000.0);
  tone.Open();
  SpectrumAnalyzer analyzer;
  for (int frame = 0; frame < 10; ++frame) AnalyseFrame(analyzer, tone, *clock);
  ASSERT_GT(MaxBar(analyzer.Bars()), 0.5f);

  // 1024 silent frames fill the whole history with zeros.
  const std::vector<float> silence(1024, 0.0f);
  float previous = MaxBar(analyzer.Bars());
  for (int frame = 0; frame < 30; ++frame) {
    analyzer.Decay();
    analyzer.TakePacket({silence.data(), silence.size(), 1});
    analyzer.Analyse();
    const float now = MaxBar(analyzer.Bars());
    EXPECT_LE(now, previous * 0.8f + 1e-6f) << "frame " << frame;
    previous = now;
  }
  EXPECT_LT(previous, 0.01f);
}

// With 48 000 stereo frames a second, every four floats (two frames) make one history
// entry and the entries are transformed as pairs: bin k is k * 93.75 Hz, and bin k
// drives bars 4k..4k+3.
TEST(SpectrumAnalyzerTest, AToneLightsTheBarsOfItsBinAndNotTheFarOnes) {
  struct Case {
    double hz;
    int first_lit_bar, last_lit_bar;  // bins 10..11 and 32
    int far_from, far_to;
  };
  const Case cases[] = {
      {1000.0, 40, 47, 140, 255},
      {3000.0, 128, 131, 0, 40},
  };
  for (const Case& c : cases) {
    auto clock = std::make_shared<VirtualClock>();
    ToneCapture tone(clock, c.hz, 0.25f);
    tone.Open();
    SpectrumAnalyzer analyzer;
    analyzer.SetAmplitude(300);
    for (int frame = 0; frame < 10; ++frame) AnalyseFrame(analyzer, tone, *clock);
    const BarHeights& bars = analyzer.Bars();
    for (int i = c.first_lit_bar; i <= c.last_lit_bar; ++i) {
      EXPECT_GT(bars[i], 0.5f) << c.hz << " Hz, bar " << i;
    }
    EXPECT_LT(MaxBar(bars, c.far_from, c.far_to), 0.1f) << c.hz << " Hz";
  }
}

// A mono packet of 5 frames makes two entries; the second group of four reaches past
// the packet's data and counts the missing values as 0, as an 8-frame packet padded
// with zeros (which also makes two entries) does.
TEST(SpectrumAnalyzerTest, AShortLastGroupReadsNothingPastThePacket) {
  const auto five = std::make_unique<float[]>(5);
  const float values[5] = {50.0f, -25.0f, 75.0f, 10.0f, 90.0f};
  std::copy(values, values + 5, five.get());
  const std::vector<float> padded = {50.0f, -25.0f, 75.0f, 10.0f, 90.0f, 0.0f, 0.0f, 0.0f};

  SpectrumAnalyzer exact, reference;
  exact.TakePacket({five.get(), 5, 1});
  reference.TakePacket({padded.data(), 8, 1});
  exact.Analyse();
  reference.Analyse();
  EXPECT_EQ(exact.Bars(), reference.Bars());
  EXPECT_GT(MaxBar(exact.Bars()), 0.0f);
}

TEST(SpectrumAnalyzerTest, APacketWithoutDataAddsNothing) {
  SpectrumAnalyzer analyzer;
  analyzer.TakePacket({nullptr, 480, 2});
  analyzer.Analyse();
  EXPECT_EQ(MaxBar(analyzer.Bars()), 0.0f);
}

}  // namespace
}  // namespace quorvex::music
