#pragma once
// The keyboard's key function tables and a profile's key assignments: merging the
// tables the keyboard reports into the profile, and sending one stored assignment back.
// Key indices and key codes come from the layout tables (keyIndexByCode,
// keyCodeByIndex); the macro list the function codes refer to is read from the
// database when a function is decoded or encoded.

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "db/records.h"
#include "protocol/command_channel.h"

namespace quorvex {

class ProfileDatabase;

// What a merge of the keyboard's current tables wrote into the profile.
struct KeyFunctionsMerge {
  int layers_read = 0;
  // Every chunk of every layer was answered. Otherwise nothing was stored: a partial
  // read would put zeros, or another request's reply, into the profile.
  bool complete = true;
  // The records written, layer after layer (their function columns as decoded).
  std::vector<KeyMappingRecord> merged;
  // False when the database failed (LastError); the layers before the failing one are
  // stored.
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

// The records of one layer after the keyboard restored it from `table` (its reference
// table, or an empty span where it keeps none): every record of a key with a key index in
// the layout takes the entry's function, or nothing where the entry has none. The Fn key
// keeps its record. Only records that change are given.
[[nodiscard]] std::vector<KeyMappingRecord> RestoredLayer(
    ProfileDatabase& db, int profile_id, int layer, std::span<const uint8_t> table,
    const std::map<int, int>& key_code_by_index, std::span<const MacroRecord> macros);

// Command 0x08 for every layer below `layer_count`; when every layer was read completely,
// the changes of all layers are written to the profile in one transaction. Task 8 runs it on its
// own; the synchronisation of every profile-list reload runs it after the reference tables.
KeyFunctionsMerge ReadCurrentKeyFunctions(CommandChannel& channel, ProfileDatabase& db,
                                          int profile_id, int layer_count,
                                          const std::map<int, int>& key_code_by_index);

// Task 9: sends the stored function of `current_key` (a key code) on `layer` with
// command 0x10; for kAllKeys asks the keyboard to restore all its key functions (0x0F
// with 0x01). Sends nothing, and gives nothing, for any other key code of 0 or less,
// for a key without a key index in the layout (or one outside the keyboard's table),
// for a key without a stored record and when the macro list cannot be read. The reply
// is not used.
std::optional<ExchangeResult> WriteKeyFunction(CommandChannel& channel, ProfileDatabase& db,
                                               int profile_id, int current_key, int layer,
                                               const std::map<int, int>& key_index_by_code);

}  // namespace quorvex
