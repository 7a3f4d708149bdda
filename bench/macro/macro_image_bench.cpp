// Building the macro memory image of a full library (32 macros, 984 events) and its 68
// chunk requests. Task 11 does this once per library change before 68 exchanges of at
// least 12 ms each; the build should stay far below one exchange.
#include <benchmark/benchmark.h>

#include <vector>

#include "macro/macro_image_events.h"

namespace {

std::vector<std::vector<quorvex::MacroEventRecord>> FullLibrary() {
  std::vector<std::vector<quorvex::MacroEventRecord>> macros(quorvex::kMacroImageSlots);
  for (std::size_t i = 0; i < quorvex::kMacroImageEvents; ++i) {
    quorvex::MacroEventRecord event;
    event.type = i % 5 == 4 ? quorvex::kMacroEventPause : quorvex::kMacroEventKeyDown + int(i % 2);
    event.value = 0x41 + static_cast<int>(i % 26);
    event.delay = 10;
    event.text = L"\u2193  A";
    macros[i % quorvex::kMacroImageSlots].push_back(event);
  }
  return macros;
}

void BM_BuildFullMacroImage(benchmark::State& state) {
  const auto macros = FullLibrary();
  for (auto _ : state) {
    const quorvex::MacroImage image = quorvex::BuildLibraryImage(macros);
    for (std::size_t chunk = 0; chunk < quorvex::MacroChunkCount(image.length); ++chunk) {
      benchmark::DoNotOptimize(quorvex::MacroChunkRequest(image, chunk));
    }
  }
}
BENCHMARK(BM_BuildFullMacroImage);

}  // namespace

BENCHMARK_MAIN();
