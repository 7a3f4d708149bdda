#include "protocol/key_tables.h"

#include <algorithm>

namespace quorvex {

namespace {

constexpr std::size_t kChunkDataAt = 8;

}  // namespace

int LayersToRead(int layer_count) {
  return std::clamp(layer_count, 0, kKeyLayers);
}

std::optional<KeyTable> ReadKeyTable(CommandChannel& channel, KeyTableKind kind, int layer) {
  KeyTable table{};
  for (std::size_t chunk = 0; chunk < kKeyTableChunks; ++chunk) {
    CommandPayload payload = KeyTableChunkRequest(kind, layer, static_cast<int>(chunk));
    const ExchangeResult result = channel.Exchange(payload);
    if (result == ExchangeResult::kNoDevice) return std::nullopt;
    if (result != ExchangeResult::kReplied) continue;  // this chunk stays zero
    std::copy_n(payload.begin() + kChunkDataAt, kKeyTableChunkBytes,
                table.begin() + static_cast<std::ptrdiff_t>(chunk * kKeyTableChunkBytes));
  }
  return table;
}

int ReadReferenceKeyTables(CommandChannel& channel, int layer_count, ReferenceKeyTables& tables) {
  for (auto& table : tables) table.fill(0);
  int layers_read = 0;
  for (int layer = 0; layer < LayersToRead(layer_count); ++layer) {
    const auto table = ReadKeyTable(channel, KeyTableKind::kReference, layer);
    if (!table) break;
    ++layers_read;
    if (layer < kReferenceTableLayers)
      std::copy(table->begin(), table->end(), tables[layer].begin());
  }
  return layers_read;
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
