#include "cli/sim_session.h"

#include "sim/simulator.h"

namespace quorvex::cli {

std::optional<InputProblem> OpenSimulator(const GlobalOptions& global,
                                          std::shared_ptr<sim::Simulator>& simulator) {
  if (!global.simulate) {
    return BadUsage("sim commands change the simulated keyboard only; add --simulate");
  }
  const std::filesystem::path file =
      global.sim_state ? *global.sim_state : sim::DefaultSimStateFile();
  auto attached = std::make_shared<sim::Simulator>();
  if (!attached->UseStateFile(file)) {
    return NotUsable("cannot use the simulated keyboard's state file " + file.string());
  }
  simulator = std::move(attached);
  return std::nullopt;
}

}  // namespace quorvex::cli
