// Workflow target of the keyboard's replies (slower; device_replies_fuzz.cpp is the fast
// parser target of the same replies): whatever bytes come back, a synchronisation and
// the key writes after it must neither crash nor read or write outside a table, and must
// finish. The input is a run of 65-byte records, one per exchange
// (common/replay_channel.h). Seeds: make_reply_seeds.py.
//
// The database (default profiles of the shipped layout, a few lighting rows and macros)
// is made once and put back before every input (common/fuzz_database.h).
#include <cstdint>
#include <cstdlib>

#include "common/fuzz_database.h"
#include "common/replay_channel.h"
#include "common/shipped_data.h"
#include "model/keyboard_layout.h"
#include "profile/keyboard_sync.h"
#include "protocol/key_tables.h"
#include "remap/key_table_merge.h"

namespace {

struct Fixture {
  quorvex::KeyboardLayout layout = quorvex::fuzz::ShippedLayout();
  int profile = 0;
  quorvex::fuzz::FuzzDatabase database{
      "keyboard-replies", [this](quorvex::ProfileDatabase& db) {
        if (!db.CreateDefaultProfiles(L"Profile", quorvex::KeyLabelsOf(layout))) std::abort();
        profile = db.ReadActiveProfile();
        for (int mode : {1, 3, 14, 128}) {
          quorvex::LightRecord row;
          row.profile = profile;
          row.mode = mode;
          if (db.InsertLightRow(row) <= 0) std::abort();
        }
        if (db.InsertMacro(L"one") <= 0 || db.InsertMacro(L"two") <= 0) std::abort();
      }};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  quorvex::ProfileDatabase& db = fixture.database.Restore();
  quorvex::fuzz::ReplayChannel channel(data, size);
  quorvex::KeyboardSyncState state;
  const auto result = quorvex::Synchronise(
      channel, db, {fixture.profile, fixture.layout.keyCodeByIndex, fixture.layout.keyIndexByCode},
      state);
  if (result.keys.layers_read > quorvex::kKeyLayers) std::abort();
  for (int key : {quorvex::kAllKeys, 0x04, 0xFF}) {
    for (int layer = 0; layer < quorvex::kKeyLayers; ++layer) {
      (void)quorvex::WriteKeyFunction(channel, db, fixture.profile, key, layer,
                                      fixture.layout.keyIndexByCode);
    }
  }
  return 0;
}
