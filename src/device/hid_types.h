#pragma once
// Plain records of the HID transport: one enumerated interface, the capabilities read
// from its report descriptor, and a hot-plug event.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorvex {

// The keyboard's command interface: vendor-defined page, usage 2, 65-byte reports.
inline constexpr uint16_t CommandUsagePage = 0xFF00;
inline constexpr uint16_t CommandUsage = 0x0002;
// The bootloader's top-level collection (its ids come from the catalogue).
inline constexpr uint16_t BootloaderUsagePage = 0x0001;
inline constexpr uint16_t BootloaderUsage = 0x0000;

// One enumerated HID interface (one top-level collection of it).
struct HidDeviceInfo {
  std::string path;  // opens the interface
  uint16_t vendor_id = 0;
  uint16_t product_id = 0;
  uint16_t release_number = 0;
  std::wstring product_string;
  uint16_t usage_page = 0;
  uint16_t usage = 0;
  int interface_number = -1;  // USB interface number; -1 when unknown
};

struct HidUsage {
  uint16_t usage_page = 0;
  uint16_t usage = 0;
  friend bool operator==(const HidUsage&, const HidUsage&) = default;
};

// What the report descriptor says about an interface. Report lengths count the
// report-id byte, also for interfaces whose reports carry no id (the id is then 0).
struct HidCapabilities {
  std::vector<HidUsage> collections;  // top-level application collections, in order
  uint16_t input_report_length = 0;   // longest input report; 0 when there is none
  uint16_t output_report_length = 0;  // longest output report; 0 when there is none
  uint16_t feature_report_length = 0;
  bool uses_report_ids = false;

  bool HasCollection(uint16_t usage_page, uint16_t usage) const {
    for (const HidUsage& c : collections) {
      if (c.usage_page == usage_page && c.usage == usage) return true;
    }
    return false;
  }
};

enum class HotplugKind { kArrival = 1, kRemoval = 2 };

// An interface came or went. `interface_name` is built the way the catalogue's
// "hid_interface" patterns expect it (upper case, containing VID_xxxx&PID_xxxx&MI_nn);
// `path` is what Open and ReadCapabilities take.
struct HotplugEvent {
  HotplugKind kind = HotplugKind::kArrival;
  std::string interface_name;
  std::string path;
};

// Called on the thread that noticed the change (a monitor thread, or the thread whose
// action made the simulated keyboard change); handlers only queue work.
using HotplugHandler = std::function<void(const HotplugEvent&)>;

}  // namespace quorvex
