#pragma once
// The analysis that turns captured sound into 256 bar heights, once per drawn frame:
//
//   Decay();                       // bars *= 0.8
//   for each packet: TakePacket(); // into the sample history
//   Analyse();                     // window, FFT, weighting, levels, smoothing, follow
//
// Every fourth value of a packet's float data makes one history entry:
// s = mean of the four values * 2 * amplitude, for the first ceil(frames / 4) groups.
// The history holds 256 entries, each as a real and an imaginary part equal to s; its
// 512 floats are transformed as 512 real samples.

#include <array>

#include "music/analysis_tables.h"
#include "music/audio_capture.h"
#include "music/music_image.h"
#include "music/real_fft.h"

namespace quorvex::music {

using BarHeights = std::array<float, kBarCount>;

inline constexpr int kHistoryEntries = 256;
inline constexpr float kBarDecay = 0.8f;
inline constexpr int kSmoothingHalfWidth = 8;
inline constexpr float kShownBarFollow = 1.0f;
inline constexpr int kDefaultAmplitude = 270;  // until a profile's settings arrive

class SpectrumAnalyzer {
 public:
  SpectrumAnalyzer();

  void SetAmplitude(int amplitude) { amplitude_ = amplitude; }
  int Amplitude() const { return amplitude_; }
  void SetWindow(WindowChoice window) { window_ = window; }

  // Sets every bar and shown bar to `height` and empties the history.
  void Reset(float height = 0.0f);

  void Decay();
  // Adds the packet's samples to the history. A packet without data adds nothing.
  void TakePacket(const AudioPacket& packet);
  void Analyse();

  const BarHeights& Bars() const { return bars_; }
  const BarHeights& ShownBars() const { return shown_; }

 private:
  void PushSample(float s);
  void Smooth();

  int amplitude_ = kDefaultAmplitude;
  WindowChoice window_ = WindowChoice::kHann;
  BarHeights bars_{};
  BarHeights shown_{};
  // A ring: the oldest entry at history_start_, the newest just before it.
  std::array<float, kHistoryEntries> history_{};
  int history_start_ = 0;
  std::array<float, kFftSize> work_{};
  RealFft512 fft_;
};

}  // namespace quorvex::music
