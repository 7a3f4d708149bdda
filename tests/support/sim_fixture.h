#pragma once
// A simulated keyboard on a virtual clock, and small helpers to talk to it through a
// HidDevice, for every test that runs against the simulator (such tests link
// quorvex_sim).

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "device/clock.h"
#include "device/hid_backend.h"
#include "sim/sim_backend.h"
#include "sim/simulator.h"

namespace quorvex::testing {

inline constexpr char kWiredPath[] = "sim/wired-command";
inline constexpr char kWiredKeyboardPath[] = "sim/wired-keyboard";
inline constexpr char kReceiverPath[] = "sim/receiver";
inline constexpr char kSecondPath[] = "sim/second";
inline constexpr char kBootloaderPath[] = "sim/bootloader";

using Bytes = std::vector<uint8_t>;

struct SimFixture {
  explicit SimFixture(sim::SimOptions options = {}) {
    options.clock = clock;
    simulator = std::make_shared<sim::Simulator>(std::move(options));
    backend = std::make_shared<sim::SimHidBackend>(simulator);
  }

  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  std::shared_ptr<sim::Simulator> simulator;
  std::shared_ptr<HidBackend> backend;
};

// Writes report id 0 and `payload`, as the command exchange does.
inline int Send(HidDevice& device, const Bytes& payload) {
  Bytes report(1, 0);
  report.insert(report.end(), payload.begin(), payload.end());
  return device.Write(report.data(), report.size());
}

// One 64-byte reply; empty when none arrives within the time.
inline Bytes Receive(HidDevice& device, int milliseconds = 100) {
  Bytes reply(64);
  const int n = device.ReadTimeout(reply.data(), reply.size(), milliseconds);
  if (n <= 0) return {};
  reply.resize(static_cast<std::size_t>(n));
  return reply;
}

inline Bytes Exchange(HidDevice& device, const Bytes& payload, int milliseconds = 100) {
  if (Send(device, payload) <= 0) return {};
  return Receive(device, milliseconds);
}

// A 64-byte payload with the given leading bytes.
inline Bytes Payload(std::initializer_list<uint8_t> leading) {
  Bytes payload(64, 0);
  std::copy(leading.begin(), leading.end(), payload.begin());
  return payload;
}

}  // namespace quorvex::testing
