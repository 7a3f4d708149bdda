#pragma once
// The keyboard's key function tables: per key layer 128 entries of 4 bytes (a
// KeyFunctionCode), entry i for key index i. The reference tables (command 0x07) hold
// the keyboard's own defaults, the current tables (command 0x08) what the keys do now;
// one key's function is written with command 0x10, and command 0x0F with 0x01 restores
// every key. Requests, replies and plain results only: what the tables mean for a
// profile is the key functions' business (remap/).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "protocol/command_channel.h"
#include "protocol/device_information.h"
#include "protocol/key_function_code.h"

namespace quorvex {

inline constexpr uint8_t kCommandWriteKeyFunction = 0x10;

inline constexpr int kKeyLayers = 4;  // Fn layers 0 to 3
inline constexpr std::size_t kKeyTableEntries = 128;
inline constexpr std::size_t kKeyFunctionBytes = sizeof(KeyFunctionCode);
inline constexpr std::size_t kKeyTableChunkBytes = 56;  // reply bytes 8 to 63
inline constexpr std::size_t kKeyTableChunks = 10;
inline constexpr std::size_t kKeyTableBytes = kKeyTableChunks * kKeyTableChunkBytes;  // 560
inline constexpr std::size_t kReferenceTableBytes = 600;

static_assert(kKeyTableEntries * kKeyFunctionBytes <= kKeyTableBytes, "the keys fit the table");
static_assert(kKeyTableBytes <= kReferenceTableBytes);
static_assert(8 + kKeyTableChunkBytes == kCommandPayloadSize, "a chunk fills the reply's tail");

// The keyboard keeps reference tables for its first layers only; later layers' defaults
// are not used to restore keys.
inline constexpr int kReferenceTableLayers = 2;
static_assert(kReferenceTableLayers <= kKeyLayers);

// The selection of the key view that stands for every key (the restore-all button).
inline constexpr int kAllKeys = -1;

using KeyTable = std::array<uint8_t, kKeyTableBytes>;
// One buffer per layer; only the first kReferenceTableLayers are filled from the
// keyboard, the others stay zero (their entries are skipped when a layer is restored).
using ReferenceKeyTables = std::array<std::array<uint8_t, kReferenceTableBytes>, kKeyLayers>;

enum class KeyTableKind : uint8_t {
  kReference = 0x07,  // the keyboard's own defaults
  kCurrent = 0x08,    // what the keys do now
};

// ---- Requests (bytes not set are 0)

// One 56-byte chunk (0..9) of a layer's table.
constexpr CommandPayload KeyTableChunkRequest(KeyTableKind kind, int layer, int chunk) {
  const std::size_t offset = kKeyTableChunkBytes * static_cast<std::size_t>(chunk);
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = static_cast<uint8_t>(kind);
  request[2] = 0x3A;
  request[3] = static_cast<uint8_t>(offset & 0xFF);
  request[4] = static_cast<uint8_t>(offset >> 8);
  request[6] = static_cast<uint8_t>(layer);
  return request;
}

// One key's function, at byte offset 4 x key index of the layer's table.
constexpr CommandPayload WriteKeyFunctionRequest(int key_index, int layer,
                                                 const KeyFunctionCode& code) {
  const std::size_t offset = kKeyFunctionBytes * static_cast<std::size_t>(key_index);
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = kCommandWriteKeyFunction;
  request[2] = 0x07;
  request[3] = static_cast<uint8_t>(offset & 0xFF);
  request[4] = static_cast<uint8_t>(offset >> 8);
  request[6] = static_cast<uint8_t>(layer);
  request[8] = code.b0;
  request[9] = code.b1;
  request[10] = code.b2;
  request[11] = code.b3;
  return request;
}

constexpr CommandPayload RestoreKeyFunctionsRequest() {
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = kCommandRestore;
  request[2] = kRestoreKeyFunctions;
  request[4] = kRestoreMarker;
  return request;
}

static_assert(WriteKeyFunctionRequest(40, 0, {})[3] == 0xA0 &&
                  WriteKeyFunctionRequest(40, 0, {})[4] == 0x00,
              "key index 40 sits at byte offset 160");
static_assert(KeyTableChunkRequest(KeyTableKind::kCurrent, 0, 9)[3] == 0xF8 &&
                  KeyTableChunkRequest(KeyTableKind::kCurrent, 0, 9)[4] == 0x01,
              "the last chunk starts at 504");

// ---- Reading

// The layers worth reading for a reported layer count: the keyboard's key layers, at
// most the four a profile has.
[[nodiscard]] int LayersToRead(int layer_count);

enum class TableRead {
  kComplete,    // every chunk was answered
  kIncomplete,  // some chunk got no reply; it reads as zeros
  kNoDevice,    // no keyboard can take commands; the read stopped
};

// One layer's table in ten chunks (`table` is cleared first).
[[nodiscard]] TableRead ReadKeyTable(CommandChannel& channel, KeyTableKind kind, int layer,
                                     KeyTable& table);

// Command 0x07 for every layer below `layer_count`; the first kReferenceTableLayers
// layers go into `tables`, later layers are read and dropped. All or nothing: unless
// every chunk of every layer was answered, `tables` ends cleared and the result is 0.
// Gives the layers read.
int ReadReferenceKeyTables(CommandChannel& channel, int layer_count, ReferenceKeyTables& tables);

// ---- Writing (task 9)

// Command 0x10: `code` becomes the function of key index `key_index` (0 to 127) on
// `layer`. The reply is not used.
[[nodiscard]] ExchangeResult SendKeyFunction(CommandChannel& channel, int key_index, int layer,
                                             const KeyFunctionCode& code);

// Command 0x0F with 0x01: the keyboard restores all its key functions.
[[nodiscard]] ExchangeResult RestoreKeyFunctions(CommandChannel& channel);

}  // namespace quorvex
