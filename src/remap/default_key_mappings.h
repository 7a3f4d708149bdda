#pragma once
// The functions every key has before the user changes anything: on the standard layer
// the key's own function, on the Fn layers no key at all. A profile without key
// mappings gets these records for every key of the keyboard picture.

#include <span>
#include <vector>

#include "db/records.h"

namespace quorvex {

// The record of one key on one layer (0..3) of a profile; id 0, to be inserted.
[[nodiscard]] KeyMappingRecord DefaultKeyMapping(int profile, int fn_layer, const KeyLabel& key);

// Four records per key, layers 0 to 3, in the order of `keys`.
[[nodiscard]] std::vector<KeyMappingRecord> DefaultKeyMappings(int profile,
                                                               std::span<const KeyLabel> keys);

}  // namespace quorvex
