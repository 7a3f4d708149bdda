#include "protocol/key_tables.h"

#include <algorithm>

namespace quorvex {

namespace {

constexpr std::size_t kChunkDataAt = 8;

}  // namespace

int LayersToRead(int layer_count) {
  return std::clamp(layer_count, 0, kKeyLayers);
}

TableRead ReadKeyTable(CommandChannel& channel, KeyTableKind kind, int layer, KeyTable& table) {
  table.fill(0);
  TableRead read = TableRead::kComplete;
  for (std::size_t chunk = 0; chunk < kKeyTableChunks; ++chunk) {
    CommandPayload payload = KeyTableChunkRequest(kind, layer, static_cast<int>(chunk));
    const ExchangeResult result = channel.Exchange(payload);
    if (result == ExchangeResult::kNoDevice) return TableRead::kNoDevice;
    if (result != ExchangeResult::kReplied) {
      read = TableRead::kIncomplete;
      continue;
    }
    std::copy_n(payload.begin() + kChunkDataAt, kKeyTableChunkBytes,
                table.begin() + static_cast<std::ptrdiff_t>(chunk * kKeyTableChunkBytes));
  }
  return read;
}

int ReadReferenceKeyTables(CommandChannel& channel, int layer_count, ReferenceKeyTables& tables) {
  for (auto& table : tables) table.fill(0);
  ReferenceKeyTables read_tables{};
  const int layers = LayersToRead(layer_count);
  bool complete = true;
  for (int layer = 0; layer < layers; ++layer) {
    KeyTable table;
    const TableRead read = ReadKeyTable(channel, KeyTableKind::kReference, layer, table);
    if (read == TableRead::kNoDevice) return 0;
    // The remaining layers are still read, so the keyboard sees the same requests.
    if (read != TableRead::kComplete) complete = false;
    if (layer < kReferenceTableLayers)
      std::copy(table.begin(), table.end(), read_tables[layer].begin());
  }
  if (!complete) return 0;
  tables = read_tables;
  return layers;
}

ExchangeResult SendKeyFunction(CommandChannel& channel, int key_index, int layer,
                               const KeyFunctionCode& code) {
  CommandPayload payload = WriteKeyFunctionRequest(key_index, layer, code);
  return channel.Exchange(payload);
}

ExchangeResult RestoreKeyFunctions(CommandChannel& channel) {
  CommandPayload payload = RestoreKeyFunctionsRequest();
  return channel.Exchange(payload);
}

}  // namespace quorvex
