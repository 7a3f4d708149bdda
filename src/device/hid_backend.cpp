#include "device/hid_backend.h"

#include <cctype>
#include <cstdio>

namespace quorvex {

void HotplugSource::SetHandler(HotplugHandler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  handler_ = handler ? std::make_shared<const HotplugHandler>(std::move(handler)) : nullptr;
}

void HotplugSource::Raise(const HotplugEvent& event) const {
  std::shared_ptr<const HotplugHandler> handler;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    handler = handler_;
  }
  if (handler) (*handler)(event);
}

bool ProbeCommandInterface(HidBackend& backend, const std::string& path) {
  const std::optional<HidCapabilities> caps = backend.ReadCapabilities(path);
  return caps && caps->HasCollection(CommandUsagePage, CommandUsage);
}

std::vector<HidDeviceInfo> BootloaderInterfaces(HidBackend& backend, uint16_t vendor_id,
                                                uint16_t product_id) {
  std::vector<HidDeviceInfo> found;
  for (HidDeviceInfo& info : backend.Enumerate()) {
    if (info.vendor_id != vendor_id || info.product_id != product_id) continue;
    if (info.usage_page != BootloaderUsagePage || info.usage != BootloaderUsage) continue;
    found.push_back(std::move(info));
  }
  return found;
}

std::unique_ptr<HidDevice> FindBootloader(HidBackend& backend, uint16_t vendor_id,
                                          uint16_t product_id) {
  for (const HidDeviceInfo& info : BootloaderInterfaces(backend, vendor_id, product_id)) {
    if (std::unique_ptr<HidDevice> device = backend.Open(info.path)) return device;
  }
  return nullptr;
}

int InterfaceNumberFromPath(std::string_view path) {
  static constexpr std::string_view kMarker = "&mi_";
  for (std::size_t at = 0; at + kMarker.size() <= path.size(); ++at) {
    bool found = true;
    for (std::size_t i = 0; i < kMarker.size() && found; ++i) {
      found = std::tolower(static_cast<unsigned char>(path[at + i])) == kMarker[i];
    }
    if (!found) continue;
    int number = 0;
    std::size_t digits = 0;
    for (std::size_t i = at + kMarker.size(); i < path.size() && digits < 4; ++i, ++digits) {
      const int c = std::tolower(static_cast<unsigned char>(path[i]));
      int value;
      if (c >= '0' && c <= '9') {
        value = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
      } else {
        break;
      }
      number = number * 16 + value;
    }
    return digits > 0 ? number : -1;
  }
  return -1;
}

std::string WindowsStyleInterfaceName(uint16_t vendor_id, uint16_t product_id, int interface_number,
                                      std::string_view instance) {
  char ids[48];
  if (interface_number >= 0) {
    std::snprintf(ids, sizeof ids, "VID_%04X&PID_%04X&MI_%02X", vendor_id, product_id,
                  static_cast<unsigned>(interface_number & 0xFF));
  } else {
    std::snprintf(ids, sizeof ids, "VID_%04X&PID_%04X", vendor_id, product_id);
  }
  std::string name = "\\\\?\\HID#";
  name += ids;
  name += '#';
  name += instance;
  name += "#{4D1E55B2-F16F-11CF-88CB-001111000030}";
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace quorvex
