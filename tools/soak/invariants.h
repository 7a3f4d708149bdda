#pragma once
// The checks at the end of a soak run, with the faults off and after a clean
// synchronisation: the database file is sound, holds at most ten profiles with one
// active, the active profile's keys equal the keyboard's key tables on every layer the
// keyboard reports (an imported profile only where it has records: a profile file
// carries only assigned keys), every cell the ledger expects holds what a successful
// command stored there, every profile file an export left is whole (a replaced file
// is never seen half-written), each lighting zone of the keyboard shows the active
// profile's stored mode (0 while lighting is off) with that mode's values, and the
// keyboard's macro memory holds the image of the database's macro library (the macros
// it has slots for, as far as the 4000 bytes reach).

#include <filesystem>
#include <map>
#include <set>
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
  std::set<int> imported_profiles;    // made by imports that exited 0
  bool any_profile_imported = false;  // an import failed or was killed: its id is unknown
  std::vector<std::filesystem::path> profile_files;  // checked where they exist
};

std::vector<std::string> CheckInvariants(const CheckInput& input);

// A key given key code 0 without modifiers does nothing, as an empty entry does: both
// read as the empty entry.
FunctionBytes Normalised(FunctionBytes bytes);

// "04 00 29 00".
std::string BytesText(const FunctionBytes& bytes);

}  // namespace quorvex::soak
