#include "remap/default_key_mappings.h"

#include "remap/key_function_category.h"

namespace quorvex {

namespace {
constexpr int kLayerCount = 4;
constexpr int kStandardLayer = 0;
}  // namespace

KeyMappingRecord DefaultKeyMapping(int profile, int fn_layer, const KeyLabel& key) {
  KeyMappingRecord record;
  record.profile = profile;
  record.fn_layer = fn_layer;
  record.key_code = key.code;
  record.layout_value = key.code;
  record.layout_text = key.name;
  record.function_type = kFunctionKey;
  if (fn_layer == kStandardLayer) {
    record.function_value = key.code;
    record.function_text = key.name;
  }
  return record;
}

std::vector<KeyMappingRecord> DefaultKeyMappings(int profile, std::span<const KeyLabel> keys) {
  std::vector<KeyMappingRecord> records;
  records.reserve(keys.size() * kLayerCount);
  for (const KeyLabel& key : keys) {
    for (int layer = 0; layer < kLayerCount; ++layer) {
      records.push_back(DefaultKeyMapping(profile, layer, key));
    }
  }
  return records;
}

}  // namespace quorvex
