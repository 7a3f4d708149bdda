#include "sim/sim_state.h"

#include <algorithm>
#include <iterator>

namespace quorvex::sim {

namespace {

constexpr uint8_t kFnKey = 0xFF;

// Consumer usages put on F1..F12 of the Fn layer: media player, volume down, volume up,
// mute, stop, previous, play/pause, next, mail, browser home, calculator, search.
constexpr uint16_t kFnMedia[12] = {0x0183, 0x00EA, 0x00E9, 0x00E2, 0x00B7, 0x00B6,
                                   0x00CD, 0x00B5, 0x018A, 0x0223, 0x0192, 0x0221};

void SetEntry(KeyTable& table, std::size_t index, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
  uint8_t* entry = table.data() + 4 * index;
  entry[0] = b0;
  entry[1] = b1;
  entry[2] = b2;
  entry[3] = b3;
}

constexpr std::string_view kFlashFaultNames[] = {"none", "begin", "area", "data", "end", "leave"};
static_assert(std::size(kFlashFaultNames) == static_cast<std::size_t>(FlashFault::kLeave) + 1);

}  // namespace

std::string_view FlashFaultName(FlashFault fault) {
  const auto index = static_cast<std::size_t>(fault);
  return index < std::size(kFlashFaultNames) ? kFlashFaultNames[index] : kFlashFaultNames[0];
}

std::optional<FlashFault> FlashFaultNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kFlashFaultNames); ++i) {
    if (kFlashFaultNames[i] == name) return static_cast<FlashFault>(i);
  }
  return std::nullopt;
}

const std::vector<uint8_t>& DefaultKeyCodesByIndex() {
  // Row by row, left to right, as the keys sit on the board.
  static const std::vector<uint8_t> codes = {
      0x29, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,   0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47,
      0x48, 0x35, 0x1E, 0x1F, 0x20, 0x21, 0x22,   0x23, 0x24, 0x25, 0x26, 0x27, 0x2D, 0x2E, 0x2A,
      0x49, 0x4A, 0x4B, 0x53, 0x54, 0x55, 0x56,   0x2B, 0x14, 0x1A, 0x08, 0x15, 0x17, 0x1C, 0x18,
      0x0C, 0x12, 0x13, 0x2F, 0x30, 0x31, 0x4C,   0x4D, 0x4E, 0x5F, 0x60, 0x61, 0x57, 0x39, 0x04,
      0x16, 0x07, 0x09, 0x0A, 0x0B, 0x0D, 0x0E,   0x0F, 0x33, 0x34, 0x28, 0x5C, 0x5D, 0x5E, 0xE1,
      0x1D, 0x1B, 0x06, 0x19, 0x05, 0x11, 0x10,   0x36, 0x37, 0x38, 0xE5, 0x52, 0x59, 0x5A, 0x5B,
      0x58, 0xE0, 0xE3, 0xE2, 0x2C, 0xE6, kFnKey, 0x65, 0xE4, 0x50, 0x51, 0x4F, 0x62, 0x63,
  };
  return codes;
}

SimFactory MakeFactory(const std::vector<uint8_t>& key_codes_by_index) {
  SimFactory factory;
  const std::size_t keys = std::min(key_codes_by_index.size(), kKeyEntries);
  for (std::size_t i = 0; i < keys; ++i) {
    const uint8_t code = key_codes_by_index[i];
    if (code == 0 || code == kFnKey) continue;
    if (code >= 0xE0 && code <= 0xE7) {
      SetEntry(factory.key_tables[0], i, 0x20, static_cast<uint8_t>(1u << (code - 0xE0)), 0, 0);
    } else {
      SetEntry(factory.key_tables[0], i, 0x20, 0, code, 0);
    }
    if (code >= 0x3A && code <= 0x45) {
      const uint16_t usage = kFnMedia[code - 0x3A];
      SetEntry(factory.key_tables[1], i, 0x30, static_cast<uint8_t>(usage & 0xFF),
               static_cast<uint8_t>(usage >> 8), 0);
    }
  }
  factory.lighting[0].mode = 1;
  factory.lighting[1].mode = 0;
  return factory;
}

void RestoreFactoryMemory(SimState& state, const SimFactory& factory) {
  state.key_tables = factory.key_tables;
  state.lighting = factory.lighting;
  state.key_colours.fill(0);
  state.macros.fill(0);
}

SimState MakeDefaultState(const SimFactory& factory) {
  SimState state;
  RestoreFactoryMemory(state, factory);
  return state;
}

}  // namespace quorvex::sim
