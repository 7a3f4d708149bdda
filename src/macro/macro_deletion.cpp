#include "macro/macro_deletion.h"

#include <algorithm>
#include <optional>
#include <span>

#include "app/trace.h"
#include "db/profile_database.h"
#include "remap/key_function_category.h"
#include "remap/key_function_codec.h"

namespace quorvex {

namespace {

std::optional<std::size_t> PositionOf(std::span<const MacroRecord> macros, int macro_id) {
  const auto found = std::ranges::find(macros, macro_id, &MacroRecord::id);
  if (found == macros.end()) return std::nullopt;
  return static_cast<std::size_t>(found - macros.begin());
}

// The keyboard's default function of the key on `layer`; nothing for a key without a
// slot in the key table.
std::optional<KeyFunctionCode> DefaultFunction(const KeyRepairContext& context, int layer,
                                               int key_code) {
  const auto index = context.key_index_by_code.find(key_code);
  if (index == context.key_index_by_code.end() || index->second < 0 ||
      static_cast<std::size_t>(index->second) >= kKeyTableEntries || layer < 0 ||
      layer >= kKeyLayers) {
    return std::nullopt;
  }
  const auto& table = context.defaults[static_cast<std::size_t>(layer)];
  const std::size_t at = kKeyFunctionBytes * static_cast<std::size_t>(index->second);
  return KeyFunctionCode::FromBytes(std::span(table).subspan(at, kKeyFunctionBytes));
}

bool SameFunction(const KeyMappingRecord& a, const KeyMappingRecord& b) {
  return a.function_type == b.function_type && a.function_value == b.function_value &&
         a.function_value2 == b.function_value2 && a.function_value3 == b.function_value3 &&
         a.function_text == b.function_text;
}

// Writes the records in one batch and reads them back, the batch itself telling
// nothing about rows it could not write.
bool StoreMappings(ProfileDatabase& db, const std::vector<KeyMappingRecord>& records) {
  db.UpdateKeyMappings(records);
  return std::ranges::all_of(records, [&db](const KeyMappingRecord& record) {
    KeyMappingRecord stored;
    return db.ReadKeyMapping(record.profile, record.fn_layer, record.key_code, stored) &&
           SameFunction(stored, record);
  });
}

}  // namespace

DeleteMacroResult DeleteMacro(ProfileDatabase& db, int macro_id, const KeyRepairContext& context) {
  DeleteMacroResult result;
  if (macro_id <= 0) {
    result.status = MacroStatus::kUnchanged;
    return result;
  }
  std::vector<MacroRecord> before;
  db.ReadAllMacros(before);
  const std::optional<std::size_t> old_position = PositionOf(before, macro_id);
  if (!db.DeleteMacro(macro_id)) {
    result.status = MacroStatus::kStoreFailed;
    return result;
  }
  result.send_macros = true;

  std::vector<MacroRecord> after;
  db.ReadAllMacros(after);
  std::vector<KeyMappingRecord> mappings;
  db.ReadAllMappings(mappings);
  std::vector<KeyMappingRecord> repaired;
  for (const KeyMappingRecord& mapping : mappings) {
    if (mapping.function_type != kFunctionMacro) continue;
    const bool active = mapping.profile == context.active_profile;
    if (mapping.function_value != macro_id) {
      // A later macro moved up one position under this key.
      const auto position = PositionOf(after, mapping.function_value);
      if (active && old_position && position && *position >= *old_position) {
        result.keys_to_send.push_back({mapping.fn_layer, mapping.key_code});
      }
      continue;
    }
    const auto code = DefaultFunction(context, mapping.fn_layer, mapping.key_code);
    if (!code) continue;
    KeyMappingRecord record = mapping;
    DecodeKeyFunction(*code, after, record);
    // An empty default leaves no function, and no name of the deleted macro either.
    if (record.function_type == kFunctionNone) record.function_text.clear();
    repaired.push_back(std::move(record));
    if (active) result.keys_to_send.push_back({mapping.fn_layer, mapping.key_code});
  }
  if (!repaired.empty()) {
    if (StoreMappings(db, repaired)) {
      result.keys_reset = static_cast<int>(repaired.size());
    } else {
      Trace("DeleteMacro: keys of macro %d not reset\n", macro_id);
      result.keys_not_reset = true;
    }
  }
  std::ranges::sort(result.keys_to_send, {},
                    [](const KeyOnLayer& k) { return std::pair(k.layer, k.key_code); });
  return result;
}

}  // namespace quorvex
