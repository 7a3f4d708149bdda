#pragma once
// What the simulated keyboard remembers: its connections, its firmware identity, its
// memory (key tables, lighting, per-key colours, macros) and the faults switched on.
// This is the part that a state file keeps between runs.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvex::sim {

inline constexpr int kLayers = 4;                   // Fn layers with a key table
inline constexpr std::size_t kKeyTableBytes = 560;  // 10 chunks of 56; keys use the first 512
inline constexpr std::size_t kKeyEntries = 128;
inline constexpr int kLightingZones = 2;
inline constexpr std::size_t kKeyColourBytes = 420;  // 140 keys, red, green, blue
inline constexpr std::size_t kMacroMemoryBytes = 4000;

using KeyTable = std::array<uint8_t, kKeyTableBytes>;

// One lighting zone as the keyboard holds it: the mode and parameters of the last 0x16
// and 0x0B commands. The colour arrives as hue, saturation and value.
struct SimLighting {
  uint8_t mode = 0;
  uint8_t brightness = 4;
  uint8_t speed = 2;
  uint8_t direction = 0;
  uint8_t single_colour = 0;  // 0: colourful
  uint8_t colour_index = 0;
  uint8_t hue = 0;
  uint8_t saturation = 255;
  uint8_t value = 255;
  friend bool operator==(const SimLighting&, const SimLighting&) = default;
};

// The step of the next firmware upgrade at which the bootloader vanishes as if its cable
// were pulled: the packet of that step (for data, the first report past the middle of
// the area) never arrives, and the keyboard stays in its bootloader for the next plug.
enum class FlashFault : uint8_t { kNone, kBegin, kArea, kData, kEnd, kLeave };

// "none", "begin", "area", "data", "end", "leave": the names the state file and the
// `sim flash-fault` command use.
std::string_view FlashFaultName(FlashFault fault);
std::optional<FlashFault> FlashFaultNamed(std::string_view name);

struct SimFaults {
  int latency_ms = 0;  // every reply comes this much later
  int late_ms = 0;     // the next `late_count` replies come this much later still
  int late_count = 0;
  int drop_count = 0;                          // the next replies that are lost
  bool bootloader_silent = false;              // the bootloader takes nothing and answers nothing
  FlashFault flash_fault = FlashFault::kNone;  // cleared when it strikes
  friend bool operator==(const SimFaults&, const SimFaults&) = default;
};

struct SimState {
  // Connections.
  bool wired_plugged = true;
  bool receiver_plugged = false;
  bool second_plugged = false;
  bool linked = true;  // the keyboard's radio link to the receiver
  int battery = 100;
  bool charging = false;

  // Firmware.
  uint16_t firmware_version = 99;
  int layer_count = 2;
  bool in_bootloader = false;

  // Memory.
  std::array<KeyTable, kLayers> key_tables{};
  std::array<SimLighting, kLightingZones> lighting{};
  std::array<uint8_t, kKeyColourBytes> key_colours{};
  std::array<uint8_t, kMacroMemoryBytes> macros{};

  SimFaults faults;

  friend bool operator==(const SimState&, const SimState&) = default;
};

// What the keyboard returns to on a factory reset, and its first state.
struct SimFactory {
  std::array<KeyTable, kLayers> key_tables{};
  std::array<SimLighting, kLightingZones> lighting{};
};

// Factory tables for a board whose key table index i holds key code
// `key_codes_by_index[i]` (0: no key): layer 0 sends each key's own code, layer 1
// puts media functions on F1 to F12, layers 2 and 3 are empty.
SimFactory MakeFactory(const std::vector<uint8_t>& key_codes_by_index);

// A fresh keyboard: factory memory, default connections and firmware identity.
SimState MakeDefaultState(const SimFactory& factory);

// Restores the memory a factory reset restores (key tables, lighting, per-key colours,
// macros); connections, firmware and faults stay.
void RestoreFactoryMemory(SimState& state, const SimFactory& factory);

// The key table order of the built-in 104-key board (right GUI replaced by Fn, 0xFF).
const std::vector<uint8_t>& DefaultKeyCodesByIndex();

}  // namespace quorvex::sim
