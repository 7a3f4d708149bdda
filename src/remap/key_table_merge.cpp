#include "remap/key_table_merge.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "app/trace.h"
#include "db/profile_database.h"
#include "model/key_code_table.h"
#include "protocol/key_tables.h"
#include "remap/key_function_category.h"
#include "remap/key_function_codec.h"

namespace quorvex {

namespace {

std::optional<std::vector<MacroRecord>> ReadMacroList(ProfileDatabase& db) {
  std::vector<MacroRecord> macros;
  if (db.ReadAllMacros(macros) < 0) return std::nullopt;
  return macros;
}

// The layer's rows by key code, the first row of a code where there are several (as
// ReadKeyMapping gives it): one scan of the table instead of one per key.
std::map<int, KeyMappingRecord> LayerRowsByCode(ProfileDatabase& db, int profile_id, int layer) {
  std::vector<KeyMappingRecord> rows;
  std::map<int, KeyMappingRecord> by_code;
  if (db.ReadLayerMappings(profile_id, layer, rows) <= 0) return by_code;
  for (KeyMappingRecord& row : rows) by_code.try_emplace(row.key_code, std::move(row));
  return by_code;
}

}  // namespace

bool KeyFunctionsMerge::LayerChanged(int layer) const {
  return std::ranges::any_of(merged,
                             [layer](const KeyMappingRecord& r) { return r.fn_layer == layer; });
}

std::vector<KeyMappingRecord> MergeKeyTable(ProfileDatabase& db, int profile_id, int layer,
                                            std::span<const uint8_t> table,
                                            const std::map<int, int>& key_code_by_index,
                                            std::span<const MacroRecord> macros) {
  std::vector<KeyMappingRecord> changed;
  const std::map<int, KeyMappingRecord> stored = LayerRowsByCode(db, profile_id, layer);
  const std::size_t entries = std::min(kKeyTableEntries, table.size() / kKeyFunctionBytes);
  for (std::size_t index = 0; index < entries; ++index) {
    const auto code = key_code_by_index.find(static_cast<int>(index));
    if (code == key_code_by_index.end() || code->second <= 0) continue;
    const auto entry = table.subspan(index * kKeyFunctionBytes, kKeyFunctionBytes);
    // An entry that starts with 0 carries no function; the stored one stays.
    if (entry[0] == 0) continue;
    const auto row = stored.find(code->second);
    if (row == stored.end()) continue;
    KeyMappingRecord record = row->second;
    DecodeKeyFunction(KeyFunctionCode::FromBytes(entry), macros, record);
    if (record.function_type > 0) changed.push_back(std::move(record));
  }
  return changed;
}

std::vector<KeyMappingRecord> RestoredLayer(ProfileDatabase& db, int profile_id, int layer,
                                            std::span<const uint8_t> table,
                                            const std::map<int, int>& key_code_by_index,
                                            std::span<const MacroRecord> macros) {
  std::vector<KeyMappingRecord> changed;
  const std::map<int, KeyMappingRecord> stored = LayerRowsByCode(db, profile_id, layer);
  for (const auto& [index, code] : key_code_by_index) {
    if (code <= 0 || code == kFnKeyCode || index < 0 ||
        static_cast<std::size_t>(index) >= kKeyTableEntries) {
      continue;
    }
    const auto row = stored.find(code);
    if (row == stored.end()) continue;
    KeyMappingRecord record = row->second;
    const KeyMappingRecord before = record;
    const std::size_t offset = static_cast<std::size_t>(index) * kKeyFunctionBytes;
    if (offset + kKeyFunctionBytes <= table.size() && table[offset] != 0) {
      DecodeKeyFunction(KeyFunctionCode::FromBytes(table.subspan(offset, kKeyFunctionBytes)),
                        macros, record);
    }
    if (record.function_type <= 0 || offset + kKeyFunctionBytes > table.size() ||
        table[offset] == 0) {
      record.function_type = kFunctionKey;
      record.function_value = 0;
      record.function_value2 = 0;
      record.function_value3 = 0;
      record.function_text.clear();
    }
    if (record.function_type != before.function_type ||
        record.function_value != before.function_value ||
        record.function_value2 != before.function_value2 ||
        record.function_value3 != before.function_value3 ||
        record.function_text != before.function_text) {
      changed.push_back(std::move(record));
    }
  }
  return changed;
}

KeyFunctionsMerge ReadCurrentKeyFunctions(CommandChannel& channel, ProfileDatabase& db,
                                          int profile_id, int layer_count,
                                          const std::map<int, int>& key_code_by_index) {
  KeyFunctionsMerge merge;
  const int layers = LayersToRead(layer_count);
  if (layers == 0) return merge;
  std::vector<KeyTable> tables;
  for (int layer = 0; layer < layers; ++layer) {
    KeyTable table;
    const TableRead read = ReadKeyTable(channel, KeyTableKind::kCurrent, layer, table);
    if (read == TableRead::kNoDevice) {
      merge.complete = false;
      break;
    }
    ++merge.layers_read;
    if (read != TableRead::kComplete) merge.complete = false;
    tables.push_back(table);
  }
  if (!merge.complete) return merge;
  const std::optional<std::vector<MacroRecord>> macros = ReadMacroList(db);
  if (!macros) {
    merge.stored = false;
    return merge;
  }
  std::vector<KeyMappingRecord> changed;
  for (int layer = 0; layer < layers; ++layer) {
    std::vector<KeyMappingRecord> layer_changes = MergeKeyTable(
        db, profile_id, layer, tables[static_cast<std::size_t>(layer)], key_code_by_index, *macros);
    changed.insert(changed.end(), std::make_move_iterator(layer_changes.begin()),
                   std::make_move_iterator(layer_changes.end()));
  }
  if (!changed.empty() && !db.UpdateKeyMappings(changed)) {
    merge.stored = false;
    return merge;
  }
  merge.merged = std::move(changed);
  return merge;
}

std::optional<ExchangeResult> WriteKeyFunction(CommandChannel& channel, ProfileDatabase& db,
                                               int profile_id, int current_key, int layer,
                                               const std::map<int, int>& key_index_by_code) {
  if (current_key == kAllKeys) return RestoreKeyFunctions(channel);
  if (current_key <= 0) return std::nullopt;
  const auto index = key_index_by_code.find(current_key);
  if (index == key_index_by_code.end() || index->second < 0 ||
      static_cast<std::size_t>(index->second) >= kKeyTableEntries) {
    return std::nullopt;
  }
  KeyMappingRecord record;
  if (!db.ReadKeyMapping(profile_id, layer, current_key, record)) {
    Trace("WriteKeyFunction: no record of key %d on layer %d\n", current_key, layer);
    return std::nullopt;
  }
  const std::optional<std::vector<MacroRecord>> macros = ReadMacroList(db);
  if (!macros) return std::nullopt;
  return SendKeyFunction(channel, index->second, layer, EncodeKeyFunction(record, *macros));
}

}  // namespace quorvex
