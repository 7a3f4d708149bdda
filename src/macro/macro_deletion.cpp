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

}  // namespace

DeleteMacroResult DeleteMacro(ProfileDatabase& db, int macro_id, const KeyRepairContext& context) {
  DeleteMacroResult result;
  if (macro_id <= 0) {
    result.status = MacroStatus::kUnchanged;
    return result;
  }
  // The macro goes together with the repair of its keys, or not at all: a key left
  // naming a deleted macro would play whatever macro moves into its position.
  const bool stored = db.Atomically([&] {
    result = {};
    std::vector<MacroRecord> before;
    if (db.ReadAllMacros(before) < 0) return false;
    const std::optional<std::size_t> old_position = PositionOf(before, macro_id);
    if (!old_position) {
      result.status = MacroStatus::kNoSuchMacro;
      return false;
    }
    if (!db.DeleteMacro(macro_id)) return false;
    std::vector<MacroRecord> after;
    std::vector<KeyMappingRecord> mappings;
    if (db.ReadAllMacros(after) < 0 || db.ReadAllMappings(mappings) < 0) return false;
    std::vector<KeyMappingRecord> repaired;
    for (const KeyMappingRecord& mapping : mappings) {
      if (mapping.function_type != kFunctionMacro) continue;
      const bool active = mapping.profile == context.active_profile;
      if (mapping.function_value != macro_id) {
        // A later macro moved up one position under this key.
        const auto position = PositionOf(after, mapping.function_value);
        if (active && position && *position >= *old_position) {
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
    if (!repaired.empty() && !db.UpdateKeyMappings(repaired)) return false;
    result.keys_reset = static_cast<int>(repaired.size());
    return true;
  });
  if (!stored) {
    if (result.status != MacroStatus::kNoSuchMacro) {
      Trace("DeleteMacro: macro %d not deleted: %s\n", macro_id, db.LastError().c_str());
      result.status = MacroStatus::kStoreFailed;
    }
    result.keys_to_send.clear();
    result.keys_reset = 0;
    return result;
  }
  result.send_macros = true;
  std::ranges::sort(result.keys_to_send, {},
                    [](const KeyOnLayer& k) { return std::pair(k.layer, k.key_code); });
  return result;
}

}  // namespace quorvex
