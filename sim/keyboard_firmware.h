#pragma once
// The keyboard's command handling (class 0x06 and the enter-bootloader packet), from
// the device side. Every reply is the request with the reply data filled in.

#include <optional>

#include "sim/packets.h"
#include "sim/sim_state.h"

namespace quorvex::sim {

// The frame buffer of the live per-key colour stream: chunks (0x20) fill `building`,
// the last chunk (0x06) shows it.
struct SimLiveFrame {
  std::array<uint8_t, kKeyColourBytes> building{};
  std::array<uint8_t, kKeyColourBytes> shown{};
  int frames_shown = 0;
};

struct KeyboardResponse {
  std::optional<Payload> reply;
  bool state_changed = false;     // something the state file keeps changed
  bool enter_bootloader = false;  // restart into the bootloader (no reply)
};

KeyboardResponse HandleKeyboardReport(SimState& state, SimLiveFrame& live,
                                      const SimFactory& factory, const Payload& request);

// Hue, saturation and value bytes (hue 0..255 standing for 0..360 degrees) to red,
// green and blue: the keyboard takes colours as HSV and reports them as RGB.
std::array<uint8_t, 3> HsvToRgb(uint8_t hue, uint8_t saturation, uint8_t value);

}  // namespace quorvex::sim
