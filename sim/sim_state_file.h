#pragma once
// The simulated keyboard's state file: JSON, written whole on every change. Reading is
// lenient per field: a field that is missing, of the wrong type, out of range or of
// the wrong length keeps the value of `defaults`.

#include <json/value.h>

#include <optional>
#include <string>
#include <string_view>

#include "sim/sim_state.h"

namespace quorvex::sim {

// The file's document: tables and memory as lower-case hex text, lighting as one object
// per zone.
Json::Value SimStateDocument(const SimState& state);
std::string WriteSimState(const SimState& state);

// Nothing when the text is not a JSON object of our format.
std::optional<SimState> ReadSimState(std::string_view text, const SimState& defaults);

}  // namespace quorvex::sim
