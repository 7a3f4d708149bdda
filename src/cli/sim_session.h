#pragma once
// The simulated keyboard of --simulate: one keyboard kept in a state file (the data
// folder's, or --sim-state FILE) that every quorvex and quorvexctl run shares.

#include <memory>
#include <optional>

#include "cli/command_line.h"
#include "cli/parsed.h"

namespace quorvex::sim {
class Simulator;
}

namespace quorvex::cli {

// Attaches the simulator to its state file. Refused without --simulate (bad usage), and
// not usable when the state file cannot be read or created.
[[nodiscard]] std::optional<InputProblem> OpenSimulator(const GlobalOptions& global,
                                                        std::shared_ptr<sim::Simulator>& simulator);

}  // namespace quorvex::cli
