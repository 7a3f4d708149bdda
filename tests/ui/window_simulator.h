#pragma once
// The simulated keyboard of the window tests: on the system clock, as the window's own
// waits are real, and with the firmware version that ships, so that the firmware offer
// (a modal question) comes up only in the tests about it.

#include <memory>

#include "device/clock.h"
#include "protocol/version_captions.h"
#include "sim/simulator.h"

namespace quorvex::testing {

inline std::shared_ptr<sim::Simulator> WindowSimulator(sim::SimOptions options = {}) {
  options.clock = SystemClock();
  auto simulator = std::make_shared<sim::Simulator>(std::move(options));
  simulator->SetFirmwareVersion(static_cast<uint16_t>(ShippedFirmwareVersion()));
  return simulator;
}

}  // namespace quorvex::testing
