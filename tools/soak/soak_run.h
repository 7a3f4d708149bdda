#pragma once
// One seeded soak run: a fresh home with the simulated keyboard, two or three processes
// running random quorvexctl commands at once, random faults between them (late, lost and
// slow replies, unplugging, link loss, a read-only database, a process killed mid-command),
// then, with the faults off and after a clean synchronisation, the invariants.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvex::soak {

struct RunSettings {
  std::uint64_t seed = 1;
  std::filesystem::path bin_dir;           // quorvexctl and its data
  int commands = 36;                       // commands of the run, all processes together
  std::chrono::milliseconds bound{60000};  // the longest a command may take
  bool verbose = false;
  bool keep_home = false;  // keep the home of a run with violations
};

struct RunResult {
  int commands = 0;
  int faults = 0;
  int kills = 0;
  std::vector<std::string> violations;
  std::filesystem::path home;  // kept only when asked to and something was wrong
};

RunResult RunSoak(const RunSettings& settings);

}  // namespace quorvex::soak
