#pragma once
// hidapi's functions answered by the simulated keyboard, the way the hidraw backend
// answers them (reports of interfaces without report ids come without an id byte).
// HidApiBackend(SimulatedHidApi(simulator)) runs the production HID code against the
// simulator.

#include <memory>

#include "device/hidapi_backend.h"
#include "sim/simulator.h"

namespace quorvex::sim {

HidApiFunctions SimulatedHidApi(const std::shared_ptr<Simulator>& simulator);

}  // namespace quorvex::sim
