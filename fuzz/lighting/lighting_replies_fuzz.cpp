// Workflow target of the keyboard's replies to the lighting commands (slower;
// lighting_table_fuzz.cpp is the fast parser target of the colour table and the key
// colour and live-frame commands): whatever comes back, reading the per-key colour
// table and storing it in the database, and the mode commands that read and write the
// stored rows, must neither crash nor read or write outside a table, and must finish.
// The input is a run of 65-byte records, one per exchange (common/replay_channel.h).
// Seeds: make_lighting_seeds.py.
//
// The database (default profiles and light modes of the shipped layout) is made once and
// put back before every input (common/fuzz_database.h).
#include <cstdint>
#include <cstdlib>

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
  quorvex::KeyboardLayout layout = quorvex::fuzz::ShippedLayout();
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

  for (int zone : {0, 1}) {
    (void)quorvex::RunLightingModeTask(db, channel,
                                       {.profile_id = fixture.profile, .zone = zone, .mode = 3});
  }
  (void)quorvex::RunCustomModeTask(db, channel, {.profile_id = fixture.profile});
  return 0;
}
