// The music renderer's cost per frame: one analysis (a 15 ms packet of a 1 kHz tone, the
// transform, levels and smoothing) and one frame (both patterns and the bars, 256 x 64)
// for each pattern. A frame should cost under 0.3 ms, 2 % of the 15 ms period. The
// packet is made once, so the tone's own making is not counted.
//
// Beside it, the 512-point real transform alone: ours, FFTW with a measured plan and
// kissfft, on the same random input. Ours should take at most twice FFTW's time.
#include <benchmark/benchmark.h>
#include <fftw3.h>
#include <kiss_fftr.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "device/clock.h"
#include "music/music_renderer.h"
#include "music/real_fft.h"
#include "music/tone_capture.h"

namespace {

using quorvex::music::kFftSize;

// Hands the same 15 ms of a 1 kHz tone (48 kHz stereo) to every drain.
class RepeatingCapture final : public quorvex::music::AudioCapture {
 public:
  RepeatingCapture() {
    auto clock = std::make_shared<quorvex::VirtualClock>();
    quorvex::music::ToneCapture tone(clock, 1000.0);
    tone.Open();
    clock->Advance(quorvex::music::kFramePeriod);
    tone.Drain([&](const quorvex::music::AudioPacket& p) {
      samples_.insert(samples_.end(), p.samples, p.samples + p.frames * p.channels);
    });
  }
  void Open() override {}
  void Close() override {}
  quorvex::music::DrainResult Drain(const quorvex::music::PacketSink& sink) override {
    sink({samples_.data(), samples_.size() / 2, 2});
    return quorvex::music::DrainResult::kDrained;
  }
  std::vector<quorvex::music::CaptureDevice> Devices() const override { return {}; }

 private:
  std::vector<float> samples_;
};

void BM_AnalysisAndFrame(benchmark::State& state) {
  const int pattern = static_cast<int>(state.range(0));
  quorvex::music::MusicRenderer renderer(std::make_shared<quorvex::VirtualClock>());
  renderer.Attach(std::make_shared<RepeatingCapture>());
  // The pattern under test paints both the bars and what lies behind them.
  renderer.ApplySettings({300, pattern, pattern, 50});
  for (auto _ : state) {
    renderer.RenderFrame();
    benchmark::DoNotOptimize(renderer.FrontImage().pixels.data());
  }
}
BENCHMARK(BM_AnalysisAndFrame)
    ->DenseRange(0, quorvex::music::kPatternCount - 1)
    ->Unit(benchmark::kMicrosecond);

std::array<float, kFftSize> RandomInput() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
  std::array<float, kFftSize> input{};
  for (float& x : input) x = sample(random);
  return input;
}

void BM_OurRealFft(benchmark::State& state) {
  const std::array<float, kFftSize> input = RandomInput();
  quorvex::music::RealFft512 fft;
  std::array<float, kFftSize> data{};
  for (auto _ : state) {
    data = input;
    fft.Transform(data);
    benchmark::DoNotOptimize(data.data());
  }
}
BENCHMARK(BM_OurRealFft);

void BM_FftwMeasuredPlan(benchmark::State& state) {
  const std::array<float, kFftSize> input = RandomInput();
  float* in = fftwf_alloc_real(kFftSize);
  fftwf_complex* out = fftwf_alloc_complex(kFftSize / 2 + 1);
  const fftwf_plan plan = fftwf_plan_dft_r2c_1d(kFftSize, in, out, FFTW_MEASURE);
  for (auto _ : state) {
    std::copy(input.begin(), input.end(), in);
    fftwf_execute(plan);
    benchmark::DoNotOptimize(out);
  }
  fftwf_destroy_plan(plan);
  fftwf_free(out);
  fftwf_free(in);
}
BENCHMARK(BM_FftwMeasuredPlan);

void BM_KissFft(benchmark::State& state) {
  const std::array<float, kFftSize> input = RandomInput();
  const kiss_fftr_cfg config = kiss_fftr_alloc(kFftSize, 0, nullptr, nullptr);
  std::array<float, kFftSize> in{};
  std::array<kiss_fft_cpx, kFftSize / 2 + 1> out{};
  for (auto _ : state) {
    in = input;
    kiss_fftr(config, in.data(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  kiss_fftr_free(config);
}
BENCHMARK(BM_KissFft);

}  // namespace

BENCHMARK_MAIN();
