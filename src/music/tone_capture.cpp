#include "music/tone_capture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvex::music {

ToneCapture::ToneCapture(std::shared_ptr<Clock> clock, double hz, float level)
    : PacedCapture(std::move(clock), kToneSampleRate, kToneChannels),
      hz_(std::clamp(hz, kToneMinHz, kToneMaxHz)),
      level_(level) {}

CaptureStatus ToneCapture::Restart() {
  frame_ = 0;
  return CaptureStatus::kCapturing;
}

void ToneCapture::Produce(float* out, std::size_t frames) {
  for (std::size_t i = 0; i < frames; ++i, ++frame_) {
    // The phase in turns, kept small so that hours of tone stay exact.
    const double turns = std::fmod(static_cast<double>(frame_) * hz_ / kToneSampleRate, 1.0);
    const auto sample = static_cast<float>(level_ * std::sin(2.0 * std::numbers::pi * turns));
    for (int c = 0; c < kToneChannels; ++c) *out++ = sample;
  }
}

}  // namespace quorvex::music
