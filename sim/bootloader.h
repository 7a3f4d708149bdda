#pragma once
// The keyboard's bootloader from the device side: begin, set area (big-endian start and
// length), that many bytes of raw data reports, end, leave. Command packets are
// answered with their echo; data reports get no answer.

#include <optional>
#include <vector>

#include "sim/packets.h"
#include "sim/sim_state.h"

namespace quorvex::sim {

class SimBootloader {
 public:
  struct Response {
    std::optional<Payload> reply;
    bool leave = false;  // the host asked to start the application
  };

  // Back to waiting for "begin", as after a restart.
  void Reset();
  // Takes one report; data reports are written into `flash` (addresses as in the set
  // area packet; bytes outside the flash are dropped).
  Response Handle(const Payload& report, std::vector<uint8_t>& flash);
  // True when `report` is the one at which `fault` strikes: the packet of that step,
  // or for kData the first data report past the middle of the open area.
  bool FaultStrikes(FlashFault fault, const Payload& report) const;

 private:
  enum class Stage { kIdle, kBegun, kReceiving };
  Stage stage_ = Stage::kIdle;
  std::size_t start_ = 0;
  std::size_t length_ = 0;
  std::size_t received_ = 0;
};

}  // namespace quorvex::sim
