// Fast parser target.
// The simulated keyboard's state file.
#include <cstdint>
#include <string_view>

#include "sim/sim_state_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto state = quorvex::sim::ReadSimState(text, quorvex::sim::SimState{})) {
    (void)quorvex::sim::WriteSimState(*state);
  }
  return 0;
}
