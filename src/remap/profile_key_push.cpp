#include "remap/profile_key_push.h"

#include <vector>

#include "app/trace.h"
#include "db/profile_database.h"
#include "model/key_code_table.h"
#include "protocol/key_tables.h"
#include "remap/key_function_codec.h"

namespace quorvex {

namespace {

// The keyboard leaves an entry that starts with 0 without a function; a stored function
// of kind 0x20 with no key and no modifiers does nothing either.
bool DoesNothing(const KeyFunctionCode& code) {
  return code.b0 == 0 || (code.b0 == 0x20 && code.b1 == 0 && code.b2 == 0 && code.b3 == 0);
}

bool SameFunction(const KeyFunctionCode& a, const KeyFunctionCode& b) {
  if (DoesNothing(a) || DoesNothing(b)) return DoesNothing(a) && DoesNothing(b);
  return a.Bytes() == b.Bytes();
}

KeyPush::Result FromTableRead(TableRead read) {
  return read == TableRead::kNoDevice ? KeyPush::Result::kNoDevice : KeyPush::Result::kNoReply;
}

}  // namespace

KeyPush PushProfileKeys(CommandChannel& channel, ProfileDatabase& db, int profile_id,
                        int layer_count, const std::map<int, int>& key_index_by_code) {
  KeyPush push;
  std::vector<MacroRecord> macros;
  if (db.ReadAllMacros(macros) < 0) {
    push.result = KeyPush::Result::kStoreFailed;
    return push;
  }
  for (int layer = 0; layer < LayersToRead(layer_count); ++layer) {
    std::vector<KeyMappingRecord> records;
    if (db.ReadLayerMappings(profile_id, layer, records) < 0) {
      push.result = KeyPush::Result::kStoreFailed;
      return push;
    }
    if (records.empty()) continue;
    KeyTable table;
    const TableRead read = ReadKeyTable(channel, KeyTableKind::kCurrent, layer, table);
    if (read != TableRead::kComplete) {
      push.result = FromTableRead(read);
      return push;
    }
    for (const KeyMappingRecord& record : records) {
      if (record.key_code == kFnKeyCode) continue;
      const auto index = key_index_by_code.find(record.key_code);
      if (index == key_index_by_code.end() || index->second < 0 ||
          static_cast<std::size_t>(index->second) >= kKeyTableEntries) {
        continue;
      }
      const KeyFunctionCode stored = EncodeKeyFunction(record, macros);
      const auto entry = std::span<const uint8_t>(table).subspan(
          static_cast<std::size_t>(index->second) * kKeyFunctionBytes, kKeyFunctionBytes);
      if (SameFunction(stored, KeyFunctionCode::FromBytes(entry))) continue;
      const ExchangeResult sent = SendKeyFunction(channel, index->second, layer, stored);
      if (sent != ExchangeResult::kReplied) {
        push.result = sent == ExchangeResult::kNoDevice ? KeyPush::Result::kNoDevice
                                                        : KeyPush::Result::kNoReply;
        return push;
      }
      ++push.written;
    }
  }
  Trace("PushProfileKeys: profile %d, %d keys written\n", profile_id, push.written);
  return push;
}

KeyFunctionsMerge SyncProfileKeys(CommandChannel& channel, ProfileDatabase& db, int profile_id,
                                  int layer_count, const std::map<int, int>& key_code_by_index,
                                  const std::map<int, int>& key_index_by_code) {
  const int held = db.ReadKeyboardProfile();
  if (held != 0 && held != profile_id) {
    const KeyPush push = PushProfileKeys(channel, db, profile_id, layer_count, key_index_by_code);
    if (push.result != KeyPush::Result::kDone) {
      KeyFunctionsMerge merge;
      merge.complete = false;
      merge.stored = push.result != KeyPush::Result::kStoreFailed;
      return merge;
    }
  }
  KeyFunctionsMerge merge =
      ReadCurrentKeyFunctions(channel, db, profile_id, layer_count, key_code_by_index);
  if (merge.complete && merge.stored && held != profile_id &&
      !db.StoreKeyboardProfile(profile_id)) {
    merge.stored = false;
  }
  return merge;
}

}  // namespace quorvex
