#pragma once
// The production HID backend over hidapi's hidraw backend. Every hidapi call goes
// through a table of functions, so tests can put the simulated keyboard behind the
// same code that runs against real hardware.

#include <hidapi.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/hid_backend.h"

namespace quorvex {

struct HidApiFunctions {
  std::function<int()> init;
  std::function<int()> exit;
  std::function<hid_device_info*(unsigned short vendor_id, unsigned short product_id)> enumerate;
  std::function<void(hid_device_info*)> free_enumeration;
  std::function<hid_device*(const char* path)> open_path;
  std::function<int(hid_device*, const unsigned char*, size_t)> write;
  std::function<int(hid_device*, unsigned char*, size_t, int milliseconds)> read_timeout;
  std::function<void(hid_device*)> close;
  std::function<const wchar_t*(hid_device*)> error;  // null device: the last global error
  std::function<hid_device_info*(hid_device*)> get_device_info;  // owned by the device
  // Not a hidapi call (0.13 has none): the report descriptor of the interface at `path`.
  std::function<std::optional<std::vector<uint8_t>>(const std::string& path)> report_descriptor;
};

// The real hidapi functions, with report descriptors read from the hidraw node.
HidApiFunctions RealHidApi();

class HidApiBackend final : public HidBackend {
 public:
  // Initialises hidapi; released again when the backend goes.
  explicit HidApiBackend(HidApiFunctions functions = RealHidApi());
  ~HidApiBackend() override;
  HidApiBackend(const HidApiBackend&) = delete;
  HidApiBackend& operator=(const HidApiBackend&) = delete;

  std::vector<HidDeviceInfo> Enumerate() override;
  std::unique_ptr<HidDevice> Open(const std::string& path) override;
  std::optional<HidCapabilities> ReadCapabilities(const std::string& path) override;
  void SetHotplugHandler(HotplugHandler handler) override {
    hotplug_.SetHandler(std::move(handler));
  }

  // Hands an event from the platform's device monitor to the handler.
  void NotifyHotplug(const HotplugEvent& event) { hotplug_.Raise(event); }

  // Text of the last failure of Enumerate or Open (hidapi's global error).
  std::wstring LastError() const;

 private:
  std::shared_ptr<const HidApiFunctions> functions_;
  HotplugSource hotplug_;
};

}  // namespace quorvex
