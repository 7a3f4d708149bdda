#pragma once
// The HID layer the rest of the system talks to: hidapi on real hardware, the
// simulated keyboard in tests and with --simulate, and decorators (tracing) around
// either. Enumerate, Open and ReadCapabilities may be called from any thread; an opened
// device belongs to the thread that uses it.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/hid_device.h"
#include "device/hid_types.h"

namespace quorvex {

class HidBackend {
 public:
  virtual ~HidBackend() = default;

  // Every present HID interface, one entry per top-level collection; no filter.
  virtual std::vector<HidDeviceInfo> Enumerate() = 0;
  // Opens an interface by path for reading and writing; nothing when it cannot.
  virtual std::unique_ptr<HidDevice> Open(const std::string& path) = 0;
  // Opens the path, reads the capabilities and closes it again; nothing when the
  // path cannot be opened (for example because the device is gone).
  virtual std::optional<HidCapabilities> ReadCapabilities(const std::string& path) = 0;
  // Replaces the receiver of hot-plug events; an empty handler stops the delivery.
  virtual void SetHotplugHandler(HotplugHandler handler) = 0;
};

// Passes every call on to another backend; decorators override only what they add to.
class ForwardingHidBackend : public HidBackend {
 public:
  explicit ForwardingHidBackend(std::shared_ptr<HidBackend> inner) : inner_(std::move(inner)) {}

  std::vector<HidDeviceInfo> Enumerate() override { return inner_->Enumerate(); }
  std::unique_ptr<HidDevice> Open(const std::string& path) override { return inner_->Open(path); }
  std::optional<HidCapabilities> ReadCapabilities(const std::string& path) override {
    return inner_->ReadCapabilities(path);
  }
  void SetHotplugHandler(HotplugHandler handler) override {
    inner_->SetHotplugHandler(std::move(handler));
  }

 private:
  std::shared_ptr<HidBackend> inner_;
};

// Holds a hot-plug handler for a backend and calls it outside of any lock of the
// backend, so a handler may call back into the backend (probing the new interface).
class HotplugSource {
 public:
  void SetHandler(HotplugHandler handler);
  void Raise(const HotplugEvent& event) const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const HotplugHandler> handler_;
};

// The arrival check: true only when the interface opens and its capabilities name the
// command collection (usage page 0xFF00, usage 2).
[[nodiscard]] bool ProbeCommandInterface(HidBackend& backend, const std::string& path);

// Opens the first present interface with the bootloader's ids and its collection
// (usage page 1, usage 0); nothing when there is none.
std::unique_ptr<HidDevice> FindBootloader(HidBackend& backend, uint16_t vendor_id,
                                          uint16_t product_id);
// The present interfaces with the bootloader's ids and its collection, unopened.
std::vector<HidDeviceInfo> BootloaderInterfaces(HidBackend& backend, uint16_t vendor_id,
                                                uint16_t product_id);

// The interface number written after "&mi_" (any case) as hexadecimal digits in a
// device interface name; -1 when the name has none.
int InterfaceNumberFromPath(std::string_view path);

// A device interface name in the form hot-plug handlers match catalogue patterns
// against: "\\?\HID#VID_1209&PID_0001&MI_01#<instance>#{4D1E55B2-...}", upper-cased.
// A negative interface number leaves out "&MI_nn".
std::string WindowsStyleInterfaceName(uint16_t vendor_id, uint16_t product_id, int interface_number,
                                      std::string_view instance);

}  // namespace quorvex
