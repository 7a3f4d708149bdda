// Workflow target of the keyboard's replies to the lighting commands: whatever comes
// back, reading the per-key colour table, storing it, and the mode, key colour and
// live-frame commands must neither crash nor read or write outside a table, and must
// finish. The input is a run of 65-byte records, one per exchange
// (common/replay_channel.h). Seeds: make_lighting_seeds.py.
//
// The database (default profiles and light modes of the shipped layout) is made once and
// put back before every input (common/fuzz_database.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <vector>

#include "common/fuzz_database.h"
#include "common/replay_channel.h"
#include "common/shipped_data.h"
#include "lighting/custom_lighting.h"
#include "lighting/light_modes.h"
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
  int profile = 0;
  quorvex::fuzz::FuzzDatabase database{
      "lighting-replies", [this](quorvex::ProfileDatabase& db) {
        if (!db.CreateDefaultProfiles(L"Profile", quorvex::KeyLabelsOf(layout))) std::abort();
        profile = db.ReadActiveProfile();
        if (quorvex::EnsureDefaultModes(db, profile) != quorvex::LightingResult::kDone)
          std::abort();
      }};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  quorvex::ProfileDatabase& db = fixture.database.Restore();
  quorvex::fuzz::ReplayChannel channel(data, size);

  const quorvex::KeyColoursRead read = quorvex::RunReadKeyColoursTask(
      db, channel, {.profile_id = fixture.profile}, fixture.layout.keyCodeByIndex);
  if (read.chunks_read < 0 || read.chunks_read > static_cast<int>(quorvex::kKeyColourChunks)) {
    std::abort();
  }
  if (read.keys.size() > quorvex::kKeyColourEntries) std::abort();

  // The same reply bytes as a table of any length, against indices of every kind.
  const std::span<const uint8_t> bytes(data, size);
  const auto keys = quorvex::KeyColoursFromTable(bytes, fixture.odd_indices);
  for (const auto& key : keys) {
    if (key.colour > quorvex::kColourMask) std::abort();
  }

  std::vector<quorvex::KeyColour> sent(read.keys.begin(), read.keys.end());
  for (const auto& [code, index] : fixture.odd_indices) sent.push_back({code, 0xFFFFFF});
  (void)quorvex::RunKeyColourTask(channel, {.profile_id = fixture.profile, .key_colours = sent},
                                  fixture.odd_indices);
  quorvex::LiveFrameMark mark;
  (void)quorvex::SendLiveFrame(channel, mark, sent, fixture.odd_indices);
  for (int zone : {0, 1}) {
    (void)quorvex::RunLightingModeTask(db, channel,
                                       {.profile_id = fixture.profile, .zone = zone, .mode = 3});
  }
  (void)quorvex::RunCustomModeTask(db, channel, {.profile_id = fixture.profile});
  return 0;
}
