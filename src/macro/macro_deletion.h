#pragma once
// Deleting a macro and repairing the keys that played it. Keys name a macro on the
// keyboard by its position in the library, so a deletion also moves every later macro
// one position up: the keys of the active profile that play one of those must be
// written to the keyboard again once the new macro memory is there, or they would play
// their neighbour.

#include <map>
#include <vector>

#include "macro/macro_library.h"
#include "protocol/key_tables.h"

namespace quorvex {

class ProfileDatabase;

// A key of the active profile on one Fn layer.
struct KeyOnLayer {
  int layer = 0;
  int key_code = 0;
  friend bool operator==(const KeyOnLayer&, const KeyOnLayer&) = default;
};

struct KeyRepairContext {
  int active_profile = 0;
  const std::map<int, int>& key_index_by_code;  // layout
  // The keyboard's own key functions (read at the last synchronisation); layers 0 and
  // 1 are kept, later layers are empty (their keys then do nothing).
  const ReferenceKeyTables& defaults;
};

struct DeleteMacroResult {
  // kUnchanged, kNoSuchMacro, kStoreFailed: nothing changed.
  MacroStatus status = MacroStatus::kDone;
  int keys_reset = 0;  // over all profiles and layers
  // Keys of the active profile whose function code on the keyboard changes: the ones
  // reset and the ones that play a macro after the deleted one. Sent after the macro
  // memory (task 11), layer by layer.
  std::vector<KeyOnLayer> keys_to_send;
  bool send_macros = false;  // task 11 is due
};

// Deletes the macro and its events and gives every key of every profile and layer that
// played it the keyboard's default function of that key on the key's own layer, in one
// transaction. A macro id of 0 or less does nothing.
[[nodiscard]] DeleteMacroResult DeleteMacro(ProfileDatabase& db, int macro_id,
                                            const KeyRepairContext& context);

}  // namespace quorvex
