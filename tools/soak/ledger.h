#pragma once
// What the commands of a soak run promised about key functions: for every cell (profile,
// layer, key code) each write that touched it, with its time span and whether it
// succeeded. A command that exited 0 must have left its function in the cell unless a
// later command replaced it; a command that failed or was killed may or may not have
// stored its change, so it makes the cell's value uncertain.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace quorvex::soak {

using TimePoint = std::chrono::steady_clock::time_point;
using FunctionBytes = std::array<std::uint8_t, 4>;

// Any profile: a failed command whose target profile is not known.
inline constexpr int kAnyProfile = -1;

struct Cell {
  int profile = 0;
  int layer = 0;
  int key = 0;
  friend auto operator<=>(const Cell&, const Cell&) = default;
};

struct Write {
  TimePoint start;
  TimePoint end;
  bool succeeded = false;
  FunctionBytes function{};  // what a successful write stored
  std::string command;       // for the report
};

// What a cell must hold at the end: one of `allowed`, or anything when `any`.
struct Expectation {
  bool any = false;
  std::set<FunctionBytes> allowed;
  std::vector<std::string> by;  // the commands behind `allowed`
};

class Ledger {
 public:
  void Record(const Cell& cell, const Write& write);
  // A profile deleted by a command that ended at `end`: its cells written before then
  // are forgotten (the id may be given to a new profile later).
  void ForgetProfile(int profile, TimePoint end);

  // The cells with a definite expectation, with what they allow.
  std::map<Cell, Expectation> Expectations() const;

 private:
  Expectation ExpectationOf(const std::vector<const Write*>& writes) const;

  std::map<Cell, std::vector<Write>> writes_;
  // Layer and key written by a command whose profile is not known.
  std::map<std::pair<int, int>, std::vector<Write>> any_profile_;
};

}  // namespace quorvex::soak
