#pragma once
// Which HID backend a program runs on, chosen from its command line in one place for
// quorvex and quorvexctl:
//   (default)         real keyboards through hidapi, hot-plug from the udev monitor
//   --simulate        the simulated keyboard, its state kept in a file shared by every
//                     program started with --simulate (and watched for their changes)
//   --sim-state FILE  that file instead of <data folder>/simulated-keyboard.json
//   --trace-hid FILE  every report written and read traced to FILE

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/clock.h"
#include "device/hid_backend.h"

namespace quorvex {

namespace sim {
class Simulator;
}
class HidApiBackend;
class UdevHotplugMonitor;

struct HidOptions {
  bool simulate = false;
  std::filesystem::path sim_state;  // empty: the default state file
  std::filesystem::path trace_hid;  // empty: no trace
};

// Takes the HID options out of `arguments` (both "--opt FILE" and "--opt=FILE"); the
// other arguments stay in order in `rest`. Nothing, with `error` set, for an option
// without its file or --sim-state without --simulate.
std::optional<HidOptions> ParseHidOptions(const std::vector<std::string>& arguments,
                                          std::vector<std::string>& rest, std::string& error);

// The key code at each key table index of the simulated keyboard: the order of the
// layout file of its wired interface, as a real keyboard's firmware follows the layout
// it ships with. Empty (the simulator's built-in order) without a usable layout.
std::vector<uint8_t> SimulatedKeyOrder(uint16_t vendor_id, uint16_t product_id);

// The backend of the options and what keeps it working (the simulator with its state
// file watcher, or hidapi with the udev monitor).
class HidSetup {
 public:
  // Nothing, with `error` set, when the state file or the trace file cannot be used.
  // A missing udev monitor is not an error: real keyboards then need a restart to be
  // noticed after plugging.
  static std::unique_ptr<HidSetup> Open(const HidOptions& options,
                                        const std::shared_ptr<Clock>& clock, std::string& error);
  ~HidSetup();
  HidSetup(const HidSetup&) = delete;
  HidSetup& operator=(const HidSetup&) = delete;

  const std::shared_ptr<HidBackend>& Backend() const { return backend_; }
  const std::shared_ptr<Clock>& GetClock() const { return clock_; }
  // The simulated keyboard; null on real hardware.
  const std::shared_ptr<sim::Simulator>& Simulator() const { return simulator_; }
  bool WatchesHotplug() const;

 private:
  HidSetup() = default;

  std::shared_ptr<Clock> clock_;
  std::shared_ptr<sim::Simulator> simulator_;
  std::shared_ptr<HidApiBackend> hidapi_;
  std::shared_ptr<HidBackend> backend_;
  // Last, so it stops before the backend it feeds goes.
  std::unique_ptr<UdevHotplugMonitor> monitor_;
};

}  // namespace quorvex
