#pragma once
// The simulated keyboard behind the HidBackend interface: what tests and --simulate
// plug into the device layer in place of hidapi.

#include <memory>

#include "device/hid_backend.h"
#include "sim/simulator.h"

namespace quorvex::sim {

class SimHidBackend final : public HidBackend {
 public:
  explicit SimHidBackend(std::shared_ptr<Simulator> simulator);
  ~SimHidBackend() override;
  SimHidBackend(const SimHidBackend&) = delete;
  SimHidBackend& operator=(const SimHidBackend&) = delete;

  std::vector<HidDeviceInfo> Enumerate() override;
  std::unique_ptr<HidDevice> Open(const std::string& path) override;
  std::optional<HidCapabilities> ReadCapabilities(const std::string& path) override;
  void SetHotplugHandler(HotplugHandler handler) override {
    hotplug_->SetHandler(std::move(handler));
  }

  const std::shared_ptr<Simulator>& simulator() const { return simulator_; }

 private:
  std::shared_ptr<Simulator> simulator_;
  // Shared with the simulator's listener, which may still run while this goes away.
  std::shared_ptr<HotplugSource> hotplug_;
  int listener_ = 0;
};

}  // namespace quorvex::sim
