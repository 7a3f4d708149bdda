#pragma once
// A sine tone as a capture, for tests and for trying the lighting without playing
// anything: 48 000 frames a second, two channels.

#include <memory>

#include "music/paced_capture.h"

namespace quorvex::music {

inline constexpr int kToneSampleRate = 48000;
inline constexpr int kToneChannels = 2;
inline constexpr double kToneMinHz = 1.0;
inline constexpr double kToneMaxHz = 20000.0;
inline constexpr float kToneDefaultLevel = 0.5f;

class ToneCapture final : public PacedCapture {
 public:
  // `hz` within kToneMinHz..kToneMaxHz (others are clamped); `level` the peak sample.
  ToneCapture(std::shared_ptr<Clock> clock, double hz, float level = kToneDefaultLevel);

 protected:
  CaptureStatus Restart() override;
  void Produce(float* out, std::size_t frames) override;
  void Skip(std::uint64_t frames) override { frame_ += frames; }

 private:
  double hz_;
  float level_;
  std::uint64_t frame_ = 0;
};

}  // namespace quorvex::music
