#pragma once
// The checks at the end of a soak run, with the faults off and after a clean
// synchronisation: the database file is sound, holds at most ten profiles with one
// active, the active profile's keys equal the keyboard's key tables on every layer the
// keyboard reports, and every cell the ledger expects holds what a successful command
// stored there.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ledger.h"
#include "sim/sim_state.h"

namespace quorvex::soak {

struct CheckInput {
  std::filesystem::path database;
  sim::SimState keyboard;
  std::map<int, int> key_index_by_code;  // of the layout
  std::map<Cell, Expectation> expectations;
};

std::vector<std::string> CheckInvariants(const CheckInput& input);

// A key given key code 0 without modifiers does nothing, as an empty entry does: both
// read as the empty entry.
FunctionBytes Normalised(FunctionBytes bytes);

// "04 00 29 00".
std::string BytesText(const FunctionBytes& bytes);

}  // namespace quorvex::soak
