#pragma once
// The runtime with the services the window and quorvexctl run over it (the profile
// service and the key service), against the simulated keyboard: what the service tests
// drive. Such tests link quorvex_profile and quorvex_sim.

#include <array>
#include <cstdint>

#include "profile/profile_jobs.h"
#include "remap/key_functions.h"
#include "support/runtime_fixture.h"

namespace quorvex::testing {

class ServicesTest : public RuntimeTest {
 protected:
  ServicesTest() {
    profiles_.Register();
    keys_.Register();
  }

  // Choosing the model runs task 4: the device jobs, then the profile list and the
  // synchronisation.
  void Connect(Connections connections = {}) {
    Start(connections);
    worker().QueueTask(kTaskModelChosen);
    Settle();
  }

  // The four bytes of `key` in the simulated keyboard's current table of `layer`.
  std::array<uint8_t, 4> KeyboardEntry(int layer, int key) {
    const int index = state().Layout()->keyIndexByCode.at(key);
    const sim::SimState keyboard = sim_.simulator->State();
    const auto& table = keyboard.key_tables.at(static_cast<std::size_t>(layer));
    const auto at = [&](int i) {
      return table[static_cast<std::size_t>(index) * 4 + static_cast<std::size_t>(i)];
    };
    return {at(0), at(1), at(2), at(3)};
  }

  ProfileJobs profiles_{runtime_};
  KeyFunctions keys_{runtime_};
};

}  // namespace quorvex::testing
