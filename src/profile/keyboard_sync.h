#pragma once
// The synchronisation every reload of the profile list runs with a connected keyboard:
// what the keyboard reports about itself goes into the active profile (its lighting,
// its current key functions) and into the kept sync state (device information,
// reference key tables). Nothing here touches the window: the caller shows the captions
// and posts the firmware offer.

#include <map>
#include <optional>

#include "controller/keyboard_sync_state.h"
#include "protocol/command_channel.h"
#include "protocol/device_information.h"
#include "protocol/version_captions.h"
#include "remap/key_table_merge.h"

namespace quorvex {

class ProfileDatabase;

// Puts the keyboard's lighting into a profile, as one change: its mode becomes the
// active mode of zone 0, and the (zone 0, mode) row, when the profile has one, takes the
// reported parameters. False when the database failed (nothing changed then).
[[nodiscard]] bool StoreLightingState(ProfileDatabase& db, int profile_id,
                                      const LightingState& state);

struct DeviceStateResult {
  bool information_read = false;  // command 0x05 was answered
  // What command 0x0A reported; its mode is the main window's new current lighting mode.
  // Nothing when it got no reply (then the current mode and the database stay).
  std::optional<LightingState> lighting;
  // The reported lighting went into the profile (true when there was none to store).
  bool lighting_stored = true;
  // From the stored firmware version, also when nothing was read.
  VersionCaptions captions;
};

// Commands 0x05 and 0x0A, then the version captions: updates `information` and the
// active profile's lighting (see StoreLightingState); the caller shows the captions,
// takes the new current lighting mode and posts the firmware offer when it is made.
[[nodiscard]] DeviceStateResult ReadDeviceInformation(CommandChannel& channel, ProfileDatabase& db,
                                                      int profile_id,
                                                      DeviceInformation& information);

struct SyncContext {
  int profile_id = 0;  // the active profile
  const std::map<int, int>& key_code_by_index;
  const std::map<int, int>& key_index_by_code;
};

struct SynchronisationResult {
  DeviceStateResult device;  // captions, offer, the keyboard's lighting
  KeyFunctionsMerge keys;    // what changed in the profile's key assignments

  // What the keyboard reported went into the profile.
  bool Stored() const { return device.lighting_stored && keys.stored; }
};

// ReadDeviceInformation, then ReadReferenceKeyTables and SyncProfileKeys for the layer
// count the keyboard reported (the stored one when it did not answer).
[[nodiscard]] SynchronisationResult Synchronise(CommandChannel& channel, ProfileDatabase& db,
                                                const SyncContext& context,
                                                KeyboardSyncState& state);

}  // namespace quorvex
