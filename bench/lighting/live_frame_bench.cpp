// The host's share of one live frame: the music view sends one on every idle pass of the
// worker (every 15 ms), so building the 420-byte table from the key view and the seven
// chunk requests must cost next to nothing beside the 7 reports' wire time. The channel
// here answers at once and sleeps for no pause.
#include <benchmark/benchmark.h>

#include <vector>

#include "model/keyboard_layout.h"
#include "protocol/lighting_commands.h"

namespace {

class InstantChannel final : public quorvex::CommandChannel {
 public:
  quorvex::ExchangeResult Exchange(quorvex::CommandPayload&) override {
    return quorvex::ExchangeResult::kReplied;
  }
  quorvex::ExchangeResult Stream(quorvex::CommandPayload& payload) override {
    benchmark::DoNotOptimize(payload.data());
    return quorvex::ExchangeResult::kReplied;
  }
  void Pause(std::chrono::milliseconds) override {}
};

void BM_LiveFrame(benchmark::State& state) {
  const quorvex::KeyboardLayout layout =
      quorvex::LoadKeyboardLayout(quorvex::KeyboardLayoutPath(0x1209, 0x0001));
  if (!layout.usable) {
    state.SkipWithError("no shipped layout");
    return;
  }
  std::vector<quorvex::KeyColour> keys;
  for (const quorvex::KeyItem& key : layout.keys) {
    keys.push_back({key.code, static_cast<quorvex::ColourValue>(key.code * 0x010203)});
  }
  InstantChannel channel;
  quorvex::LiveFrameMark mark;
  for (auto _ : state) {
    benchmark::DoNotOptimize(quorvex::SendLiveFrame(channel, mark, keys, layout.colorIndexByCode));
  }
}
BENCHMARK(BM_LiveFrame);

}  // namespace

BENCHMARK_MAIN();
