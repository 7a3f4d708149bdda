// A full 28 KiB transfer (448 data reports) to the simulated bootloader with no reply
// latency. Goal: no more than the transfer's fixed pauses (kTransferPauses) plus 5 %;
// the counter over_pauses_pct shows the margin. The same transfer without pauses shows
// what the reports themselves cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "device/clock.h"
#include "device/hid_backend.h"
#include "firmware/firmware_transfer.h"
#include "protocol/firmware_image.h"
#include "sim/firmware_image.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"

namespace {

using quorvex::Clock;

// A clock whose pauses take no time, for the cost of the reports alone.
class NoPauseClock final : public Clock {
 public:
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
  void SleepFor(Duration) override {}
  void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                 TimePoint deadline) override {
    quorvex::SystemClock()->WaitUntil(lock, condition, deadline);
  }
};

// Transfers the shipped-size image again and again; with `real_pauses` the counter
// over_pauses_pct gives the average time beyond kTransferPauses.
void RunTransfers(benchmark::State& state, Clock& pauses, bool real_pauses) {
  quorvex::sim::SimOptions options;
  options.clock = quorvex::SystemClock();  // replies with no latency, real read waits
  options.traffic_limit = 1000;
  const auto simulator = std::make_shared<quorvex::sim::Simulator>(options);
  const auto backend = std::make_shared<quorvex::sim::SimHidBackend>(simulator);
  const std::vector<uint8_t> image = quorvex::sim::BuildFirmwareImage(100);
  const quorvex::FirmwareImageCheck check = quorvex::CheckFirmwareImage(image);
  const auto area = quorvex::TransferredArea(image, check);
  if (area.size() != quorvex::kMcuUserAreaLength) {
    state.SkipWithError("the image does not fill the user area");
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    simulator->EnterBootloader();
    auto bootloader = quorvex::FindBootloader(*backend, options.bootloader_vendor_id,
                                              options.bootloader_product_id);
    quorvex::ProgressReporter progress({});
    state.ResumeTiming();
    const auto started = std::chrono::steady_clock::now();
    if (!bootloader) {
      state.SkipWithError("no simulated bootloader");
      break;
    }
    const quorvex::TransferResult result =
        quorvex::TransferApplicationArea(*bootloader, area, pauses, progress);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!result.ok) {
      state.SkipWithError(result.detail.c_str());
      break;
    }
  }
  const double fixed = std::chrono::duration<double>(quorvex::kTransferPauses).count();
  if (real_pauses && state.iterations() > 0) {
    const double average = seconds / static_cast<double>(state.iterations());
    state.counters["over_pauses_pct"] = 100.0 * (average - fixed) / fixed;
  }
}

void BM_FullTransfer(benchmark::State& state) {
  RunTransfers(state, *quorvex::SystemClock(), true);
}
BENCHMARK(BM_FullTransfer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FullTransferWithoutPauses(benchmark::State& state) {
  NoPauseClock clock;
  RunTransfers(state, clock, false);
}
BENCHMARK(BM_FullTransferWithoutPauses)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
