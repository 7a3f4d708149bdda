#include "cli/sim_session.h"

#include "main/hid_setup.h"
#include "sim/simulator.h"

namespace quorvex::cli {

std::optional<InputProblem> OpenSimulator(const GlobalOptions& global,
                                          std::shared_ptr<sim::Simulator>& simulator) {
  if (!global.simulate) {
    return BadUsage("sim commands change the simulated keyboard only; add --simulate");
  }
  // The same simulator the keyboard commands and quorvex --simulate attach.
  HidOptions options;
  options.simulate = true;
  if (global.sim_state) options.sim_state = *global.sim_state;
  std::string error;
  const std::unique_ptr<HidSetup> setup = HidSetup::Open(options, SystemClock(), error);
  if (!setup) return NotUsable(error);
  simulator = setup->Simulator();
  return std::nullopt;
}

}  // namespace quorvex::cli
