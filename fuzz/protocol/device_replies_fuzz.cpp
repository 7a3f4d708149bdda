// Fast parser target of the keyboard's replies; keyboard_replies_fuzz.cpp is the slower
// workflow target that runs the same replies through the synchronisation and the
// profile database. Whatever bytes come back, reading the device information, the
// lighting state and the reference and current key tables, and decoding every entry of
// the tables, must neither crash nor read outside a reply or a table. The input is a run
// of 65-byte records, one per exchange (common/replay_channel.h); it has the format of
// keyboard_replies' seeds (make_reply_seeds.py writes both).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "common/replay_channel.h"
#include "common/shipped_data.h"
#include "protocol/device_information.h"
#include "protocol/key_tables.h"
#include "remap/key_function_category.h"
#include "remap/key_function_codec.h"

namespace {

// The macro list that macro entries point into by position.
const std::vector<quorvex::MacroRecord>& Macros() {
  static const std::vector<quorvex::MacroRecord> macros = [] {
    std::vector<quorvex::MacroRecord> list(3);
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i].id = static_cast<int>(10 + i);
      list[i].name = L"macro";
    }
    return list;
  }();
  return macros;
}

void DecodeTable(std::span<const uint8_t> table) {
  for (std::size_t entry = 0; entry < quorvex::kKeyTableEntries; ++entry) {
    const auto code = quorvex::KeyFunctionCode::FromBytes(
        table.subspan(entry * quorvex::kKeyFunctionBytes, quorvex::kKeyFunctionBytes));
    quorvex::KeyMappingRecord record;
    quorvex::DecodeKeyFunction(code, Macros(), record);
    if (record.function_type < quorvex::kFunctionNone ||
        record.function_type > quorvex::kFunctionKeyboard) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The names of decoded functions come from the language files of the source tree.
  quorvex::fuzz::UseShippedData();
  quorvex::fuzz::ReplayChannel channel(data, size);
  quorvex::DeviceInformation information;
  (void)quorvex::ReadDeviceState(channel, information);
  const int layers = quorvex::LayersToRead(information.LayerCount());
  if (layers < 0 || layers > quorvex::kKeyLayers) std::abort();

  quorvex::ReferenceKeyTables reference;
  const int reference_layers =
      quorvex::ReadReferenceKeyTables(channel, information.LayerCount(), reference);
  if (reference_layers != 0 && reference_layers != layers) std::abort();
  for (int layer = 0; layer < quorvex::kReferenceTableLayers; ++layer) {
    DecodeTable(reference[static_cast<std::size_t>(layer)]);
  }

  for (int layer = 0; layer < layers; ++layer) {
    quorvex::KeyTable table;
    const quorvex::TableRead read =
        quorvex::ReadKeyTable(channel, quorvex::KeyTableKind::kCurrent, layer, table);
    if (read == quorvex::TableRead::kNoDevice) break;
    DecodeTable(table);
  }
  return 0;
}
