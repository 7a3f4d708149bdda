#include "music/spectrum_analyzer.h"

#include <algorithm>
#include <cmath>

namespace quorvex::music {

namespace {

constexpr int kLevelBins = 64;  // bins 0..63 drive the bars
constexpr int kBarsPerBin = kBarCount / kLevelBins;
constexpr int kSamplesPerEntry = 4;

}  // namespace

SpectrumAnalyzer::SpectrumAnalyzer() = default;

void SpectrumAnalyzer::Reset(float height) {
  bars_.fill(height);
  shown_.fill(height);
  history_.fill(0.0f);
  history_start_ = 0;
}

void SpectrumAnalyzer::Decay() {
  for (float& bar : bars_) bar *= kBarDecay;
}

void SpectrumAnalyzer::PushSample(float s) {
  // Writing over the oldest entry makes it the newest.
  history_[history_start_] = s;
  history_start_ = (history_start_ + 1) % kHistoryEntries;
}

void SpectrumAnalyzer::TakePacket(const AudioPacket& packet) {
  if (packet.samples == nullptr || packet.channels < 1) return;
  // The groups of four run over the first `frames` floats of the packet whatever its
  // channel count; a last group that would reach past the packet's data counts the
  // missing values as 0.
  const std::size_t available = packet.frames * static_cast<std::size_t>(packet.channels);
  const std::size_t groups = (packet.frames + kSamplesPerEntry - 1) / kSamplesPerEntry;
  const float gain = 2.0f * static_cast<float>(amplitude_);
  for (std::size_t k = 0; k < groups; ++k) {
    const std::size_t first = k * kSamplesPerEntry;
    float sum = 0.0f;
    if (first + kSamplesPerEntry <= available) {
      sum = packet.samples[first] + packet.samples[first + 1] + packet.samples[first + 2] +
            packet.samples[first + 3];
    } else {
      for (std::size_t i = first; i < available; ++i) sum += packet.samples[i];
    }
    PushSample(sum / kSamplesPerEntry * gain);
  }
}

void SpectrumAnalyzer::Analyse() {
  // History, oldest first, each entry as (s, s).
  for (int i = 0; i < kHistoryEntries; ++i) {
    const float s = history_[(history_start_ + i) % kHistoryEntries];
    work_[2 * i] = s;
    work_[2 * i + 1] = s;
  }
  if (const AnalysisTable* window = WindowTable(window_)) {
    for (int i = 0; i < kTableSize; ++i) work_[i] *= (*window)[i];
  }

  fft_.Transform(work_);

  // Element 0 (DC) takes bin 1's real part; element 1 (Nyquist) stays and pairs with
  // it as "bin 0" below.
  work_[0] = work_[2];
  const AnalysisTable& weighting = WeightingTable();
  for (int i = 0; i < kTableSize; ++i) work_[i] *= weighting[i];

  for (int k = 0; k < kLevelBins; ++k) {
    const float re = work_[2 * k], im = work_[2 * k + 1];
    const float m = std::sqrt(re * re + im * im);
    const float level = std::min(0.5f * std::log10(1.1f * m) + 0.9f * m, 1.0f);
    for (int i = kBarsPerBin * k; i < kBarsPerBin * (k + 1); ++i) {
      // A level that is not a number (never from finite samples) leaves the bar.
      if (level > bars_[i]) bars_[i] = level;
      if (!(bars_[i] >= 0.0f)) bars_[i] = 0.0f;
    }
  }

  Smooth();
  for (int i = 0; i < kBarCount; ++i) shown_[i] += (bars_[i] - shown_[i]) * kShownBarFollow;
}

// In place and in order, so that each mean already sees the bars smoothed before it.
void SpectrumAnalyzer::Smooth() {
  constexpr int h = kSmoothingHalfWidth;
  constexpr int last = kBarCount - 1;
  for (int i = 0; i < h; ++i) {
    float left = 0.0f, right = 0.0f;
    for (int j = 0; j <= i + h; ++j) left += bars_[j];
    bars_[i] = left / static_cast<float>(i + h + 1);
    for (int j = last - h - i; j <= last; ++j) right += bars_[j];
    bars_[last - i] = right / static_cast<float>(i + h + 1);
  }
  for (int i = h; i <= last - h; ++i) {
    float sum = bars_[i];
    for (int j = 1; j <= h; ++j) sum += bars_[i - j] + bars_[i + j];
    bars_[i] = sum / static_cast<float>(2 * h + 1);
  }
}

}  // namespace quorvex::music
