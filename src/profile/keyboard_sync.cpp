#include "profile/keyboard_sync.h"

#include "app/trace.h"
#include "db/profile_database.h"
#include "protocol/key_tables.h"
#include "remap/profile_key_push.h"

namespace quorvex {

namespace {

// The lighting state always describes zone 0, the key backlight.
constexpr int kBacklightZone = 0;

}  // namespace

bool StoreLightingState(ProfileDatabase& db, int profile_id, const LightingState& state) {
  return db.Atomically([&] {
    if (!db.SelectLightMode(profile_id, kBacklightZone, state.mode)) return false;
    LightRecord record;
    if (!db.ReadLightRow(profile_id, kBacklightZone, state.mode, record)) return true;
    record.brightness = state.brightness;
    record.speed = state.speed;
    record.direction = state.direction;
    record.colorful = state.colorful;
    record.color_index = state.color_index;
    record.color_value = state.color_value;
    // The keyboard reports the main zone's lighting, so the main zone's row takes it,
    // whichever zone the lighting page shows.
    return db.UpdateLightRow(kBacklightZone, state.mode, record);
  });
}

DeviceStateResult ReadDeviceInformation(CommandChannel& channel, ProfileDatabase& db,
                                        int profile_id, DeviceInformation& information) {
  const DeviceReport report = ReadDeviceState(channel, information);
  DeviceStateResult result;
  result.information_read = report.information_read;
  result.lighting = report.lighting;
  if (result.lighting) {
    result.lighting_stored = StoreLightingState(db, profile_id, *result.lighting);
  }
  result.captions = MakeVersionCaptions(information.firmware_version);
  Trace("ReadDeviceInformation: firmware %d, %d layers%s\n", information.firmware_version,
        information.LayerCount(), result.information_read ? "" : " (stored)");
  return result;
}

SynchronisationResult Synchronise(CommandChannel& channel, ProfileDatabase& db,
                                  const SyncContext& context, KeyboardSyncState& state) {
  SynchronisationResult result;
  result.device = ReadDeviceInformation(channel, db, context.profile_id, state.information);
  state.information_read = result.device.information_read;
  const int layer_count = state.information.LayerCount();
  state.reference_layers = ReadReferenceKeyTables(channel, layer_count, state.reference_tables);
  if (!state.information_read) {
    // The layer count is a stored one that may be out of date: giving the keyboard the
    // profile's keys on those layers only, or reading them back, could leave a layer
    // the keyboard has out while noting that it holds the profile.
    result.keys.complete = false;
    return result;
  }
  result.keys = SyncProfileKeys(channel, db, context.profile_id, layer_count,
                                context.key_code_by_index, context.key_index_by_code);
  return result;
}

}  // namespace quorvex
