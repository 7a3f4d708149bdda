// One command exchange through the device manager against the simulated keyboard with
// no reply latency, beside a bare write and read on the same simulated interface. The
// exchange should cost its 2 ms wait and little more than the bare round trip.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/paths.h"
#include "device/catalogue.h"
#include "device/device_manager.h"
#include "protocol/command_exchange.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"

namespace {

constexpr char kWiredPath[] = "sim/wired-command";

std::shared_ptr<quorvex::sim::SimHidBackend> SimulatedBackend() {
  quorvex::sim::SimOptions options;
  options.clock = quorvex::SystemClock();
  options.traffic_limit = 1000;
  return std::make_shared<quorvex::sim::SimHidBackend>(
      std::make_shared<quorvex::sim::Simulator>(options));
}

void BM_BareWriteRead(benchmark::State& state) {
  const auto backend = SimulatedBackend();
  const std::unique_ptr<quorvex::HidDevice> device = backend->Open(kWiredPath);
  if (!device) {
    state.SkipWithError("no simulated interface");
    return;
  }
  uint8_t report[65] = {0, quorvex::kClassKeyboard, 0x05};
  uint8_t reply[65];
  for (auto _ : state) {
    if (device->Write(report, sizeof report) <= 0 ||
        device->ReadTimeout(reply, sizeof reply, 100) <= 0) {
      state.SkipWithError("no reply");
      break;
    }
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_BareWriteRead)->Unit(benchmark::kMicrosecond);

void BM_Exchange(benchmark::State& state) {
  quorvex::DeviceManager manager(SimulatedBackend(), quorvex::SystemClock());
  manager.SetCatalogue(quorvex::LoadCatalogueFile(quorvex::ShippedDataFolder()));
  manager.Enumerate();
  manager.SetSelectedDeviceType(101);
  quorvex::CommandExchange exchange(manager);
  if (manager.ActiveDevice() == nullptr) {
    state.SkipWithError("no active interface (config.xml beside the benchmark?)");
    return;
  }
  for (auto _ : state) {
    quorvex::CommandPayload payload{};
    payload[0] = quorvex::kClassKeyboard;
    payload[1] = 0x05;
    if (exchange.Exchange(payload) != quorvex::ExchangeResult::kReplied) {
      state.SkipWithError("no reply");
      break;
    }
    benchmark::DoNotOptimize(payload);
  }
}
BENCHMARK(BM_Exchange)->Unit(benchmark::kMicrosecond);

// The wait alone, to tell the exchange's own cost from the sleep's overshoot.
void BM_TwoMillisecondPause(benchmark::State& state) {
  const std::shared_ptr<quorvex::Clock> clock = quorvex::SystemClock();
  for (auto _ : state) clock->SleepFor(std::chrono::milliseconds(quorvex::kExchangeReplyWaitMs));
}
BENCHMARK(BM_TwoMillisecondPause)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
