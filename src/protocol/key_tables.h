#pragma once
// The keyboard's key function tables: per key layer 128 entries of 4 bytes (a
// KeyFunctionCode), entry i for key index i. The reference tables (command 0x07) are
// kept in memory to restore a layer; the current tables (command 0x08) are merged into
// the active profile; one key's function is written with command 0x10, and command
// 0x0F with 0x01 restores every key. Synchronise is the whole read that a profile
// reload runs.
//
// Key indices and key codes come from the layout tables (keyIndexByCode,
// keyCodeByIndex); the macro list the function codes refer to is read from the
// database when a function runs. Nothing here touches the window.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "db/records.h"
#include "protocol/command_channel.h"
#include "protocol/device_information.h"
#include "remap/key_function_codec.h"

namespace quorvex {

class ProfileDatabase;

inline constexpr uint8_t kCommandWriteKeyFunction = 0x10;

inline constexpr int kKeyLayers = 4;  // Fn layers 0 to 3
inline constexpr std::size_t kKeyTableEntries = 128;
inline constexpr std::size_t kKeyFunctionBytes = sizeof(KeyFunctionCode);
inline constexpr std::size_t kKeyTableChunkBytes = 56;  // reply bytes 8 to 63
inline constexpr std::size_t kKeyTableChunks = 10;
inline constexpr std::size_t kKeyTableBytes = kKeyTableChunks * kKeyTableChunkBytes;  // 560
inline constexpr std::size_t kReferenceTableBytes = 600;

static_assert(kKeyTableEntries * kKeyFunctionBytes <= kKeyTableBytes, "the keys fit the table");
static_assert(kKeyTableBytes <= kReferenceTableBytes);
static_assert(8 + kKeyTableChunkBytes == kCommandPayloadSize, "a chunk fills the reply's tail");

// The selection of the key view that stands for every key (the restore-all button).
inline constexpr int kAllKeys = -1;

using KeyTable = std::array<uint8_t, kKeyTableBytes>;
// One buffer per layer; only layers 0 and 1 are filled from the keyboard, the others
// stay zero (their entries are skipped when a layer is restored).
using ReferenceKeyTables = std::array<std::array<uint8_t, kReferenceTableBytes>, kKeyLayers>;

enum class KeyTableKind : uint8_t {
  kReference = 0x07,  // the keyboard's own defaults
  kCurrent = 0x08,    // what the keys do now
};

// ---- Requests (bytes not set are 0)

// One 56-byte chunk (0..9) of a layer's table.
constexpr CommandPayload KeyTableChunkRequest(KeyTableKind kind, int layer, int chunk) {
  const std::size_t offset = kKeyTableChunkBytes * static_cast<std::size_t>(chunk);
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = static_cast<uint8_t>(kind);
  request[2] = 0x3A;
  request[3] = static_cast<uint8_t>(offset & 0xFF);
  request[4] = static_cast<uint8_t>(offset >> 8);
  request[6] = static_cast<uint8_t>(layer);
  return request;
}

// One key's function, at byte offset 4 x key index of the layer's table.
constexpr CommandPayload WriteKeyFunctionRequest(int key_index, int layer,
                                                 const KeyFunctionCode& code) {
  const std::size_t offset = kKeyFunctionBytes * static_cast<std::size_t>(key_index);
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = kCommandWriteKeyFunction;
  request[2] = 0x07;
  request[3] = static_cast<uint8_t>(offset & 0xFF);
  request[4] = static_cast<uint8_t>(offset >> 8);
  request[6] = static_cast<uint8_t>(layer);
  request[8] = code.b0;
  request[9] = code.b1;
  request[10] = code.b2;
  request[11] = code.b3;
  return request;
}

constexpr CommandPayload RestoreKeyFunctionsRequest() {
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = kCommandRestore;
  request[2] = kRestoreKeyFunctions;
  request[4] = kRestoreMarker;
  return request;
}

static_assert(WriteKeyFunctionRequest(40, 0, {})[3] == 0xA0 &&
                  WriteKeyFunctionRequest(40, 0, {})[4] == 0x00,
              "key index 40 sits at byte offset 160");
static_assert(KeyTableChunkRequest(KeyTableKind::kCurrent, 0, 9)[3] == 0xF8 &&
                  KeyTableChunkRequest(KeyTableKind::kCurrent, 0, 9)[4] == 0x01,
              "the last chunk starts at 504");

// ---- Reading

// The layers worth reading for a reported layer count: the keyboard's key layers, at
// most the four a profile has.
[[nodiscard]] int LayersToRead(int layer_count);

// One layer's table in ten chunks; a chunk without a reply reads as zeros. Nothing when
// no keyboard can take commands.
[[nodiscard]] std::optional<KeyTable> ReadKeyTable(CommandChannel& channel, KeyTableKind kind,
                                                   int layer);

// Command 0x07 for every layer below `layer_count`. `tables` is cleared first; layers
// 0 and 1 go into it, later layers are read and dropped. Gives the layers read.
int ReadReferenceKeyTables(CommandChannel& channel, int layer_count, ReferenceKeyTables& tables);

// What a merge of the keyboard's current tables wrote into the profile.
struct KeyFunctionsMerge {
  int layers_read = 0;
  // The records written, layer after layer (their function columns as decoded).
  std::vector<KeyMappingRecord> merged;
  // False when the database failed; the layers before the failing one are stored.
  bool stored = true;

  bool LayerChanged(int layer) const;
};

// The records of one layer that a key table changes: for every key index with a key
// code above 0 in the layout whose entry does not start with 0, the profile's record of
// that key with the entry decoded into it, when it decodes to a function (category
// above 0). Keys without a record, and entries past the end of `table`, are left out.
// Also what restoring a layer from its reference table writes.
[[nodiscard]] std::vector<KeyMappingRecord> MergeKeyTable(
    ProfileDatabase& db, int profile_id, int layer, std::span<const uint8_t> table,
    const std::map<int, int>& key_code_by_index, std::span<const MacroRecord> macros);

// Command 0x08 for every layer below `layer_count`; each layer's changes are written to
// the profile in one batch (UpdateKeyMappings). Once the database fails nothing more is
// stored. Task 8 runs it on its own and then refreshes the key view from the database.
KeyFunctionsMerge ReadCurrentKeyFunctions(CommandChannel& channel, ProfileDatabase& db,
                                          int profile_id, int layer_count,
                                          const std::map<int, int>& key_code_by_index);

// ---- Writing (task 9)

// Sends the stored function of `current_key` (a key code) on `layer` with command 0x10;
// for kAllKeys asks the keyboard to restore all its key functions (0x0F with 0x01).
// Sends nothing, and gives nothing, for any other key code of 0 or less, for a key
// without a key index in the layout (or one outside the keyboard's table), for a key
// without a stored record and when the macro list cannot be read. The reply is not used.
std::optional<ExchangeResult> WriteKeyFunction(CommandChannel& channel, ProfileDatabase& db,
                                               int profile_id, int current_key, int layer,
                                               const std::map<int, int>& key_index_by_code);

// ---- Synchronisation (run by every reload of the profile list)

// What the main window keeps between synchronisations.
struct KeyboardSyncState {
  DeviceInformation information;
  ReferenceKeyTables reference_tables{};
};

struct SyncContext {
  int profile_id = 0;  // the active profile
  const std::map<int, int>& key_code_by_index;
};

struct SynchronisationResult {
  DeviceStateResult device;  // captions, offer, the keyboard's lighting
  KeyFunctionsMerge keys;    // what changed in the profile's key assignments

  // What the keyboard reported went into the profile.
  bool Stored() const { return device.lighting_stored && keys.stored; }
};

// ReadDeviceInformation, then ReadReferenceKeyTables and ReadCurrentKeyFunctions for
// the layer count the keyboard reported (the stored one when it did not answer).
[[nodiscard]] SynchronisationResult Synchronise(CommandChannel& channel, ProfileDatabase& db,
                                                const SyncContext& context,
                                                KeyboardSyncState& state);

}  // namespace quorvex
