// Fast parser target of the keyboard's replies to the lighting commands
// (lighting_replies_fuzz.cpp is the slower workflow target that also stores what it read
// in a database and runs the mode commands): whatever comes back, reading the per-key
// colour table chunk by chunk, decoding it against the shipped layout's colour indices
// and against indices the layout never holds, and the key colour and live-frame commands
// must neither crash nor read or write outside a table, and must finish. The input is a
// run of 65-byte records, one per exchange (common/replay_channel.h); it has the format
// of lighting_replies' seeds (make_lighting_seeds.py).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <vector>

#include "common/replay_channel.h"
#include "common/shipped_data.h"
#include "lighting/lighting_jobs.h"
#include "model/keyboard_layout.h"
#include "protocol/lighting_commands.h"

namespace {

struct Fixture {
  Fixture() {
    // Indices the layout never holds: negative, past the table, past the live frame.
    odd_indices = layout.colorIndexByCode;
    odd_indices[0x70] = -3;
    odd_indices[0x71] = 127;
    odd_indices[0x72] = 139;
    odd_indices[0x73] = 140;
    odd_indices[0x74] = 100000;
  }
  quorvex::KeyboardLayout layout = quorvex::fuzz::ShippedLayout();
  std::map<int, int> odd_indices;
};

void CheckColours(const std::vector<quorvex::KeyColour>& keys) {
  if (keys.size() > quorvex::kKeyColourEntries) std::abort();
  for (const auto& key : keys) {
    if (key.colour > quorvex::kColourMask) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Fixture fixture;
  quorvex::fuzz::ReplayChannel channel(data, size);

  const quorvex::KeyColourTableRead table = quorvex::ReadKeyColours(channel);
  if (table.chunks_read < 0 || table.chunks_read > static_cast<int>(quorvex::kKeyColourChunks)) {
    std::abort();
  }
  std::vector<quorvex::KeyColour> sent =
      quorvex::KeyColoursFromTable(table.table, fixture.layout.keyCodeByIndex);
  CheckColours(sent);
  CheckColours(quorvex::KeyColoursFromTable(table.table, fixture.odd_indices));
  // The same reply bytes as a table of any length.
  CheckColours(
      quorvex::KeyColoursFromTable(std::span<const uint8_t>(data, size), fixture.odd_indices));

  for (const auto& [code, index] : fixture.odd_indices) sent.push_back({code, 0xFFFFFF});
  (void)quorvex::RunKeyColourTask(channel, {.key_colours = sent}, fixture.odd_indices);
  quorvex::LiveFrameMark mark;
  (void)quorvex::SendLiveFrame(channel, mark, sent, fixture.odd_indices);
  return 0;
}
