#pragma once
// Hot-plug on Linux: a udev monitor on subsystem "hidraw" that turns every added or
// removed hidraw node into a HotplugEvent whose interface name is built the way the
// catalogue's "hid_interface" patterns expect (upper case, VID_xxxx&PID_xxxx&MI_nn).

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "device/hid_types.h"

namespace quorvex {

// The event for a udev action on a hidraw node, from the node's sysfs path, e.g.
//   /sys/devices/.../1-2/1-2:1.1/0003:1209:0001.000A/hidraw/hidraw3
// (the HID device "bus:vendor:product.instance" names the ids, the USB interface
// "bus-port:config.interface" before it the interface number). Nothing for actions
// other than "add" and "remove" and for paths without a HID device component.
std::optional<HotplugEvent> HotplugEventFromUdev(std::string_view action, std::string_view syspath,
                                                 std::string_view devnode);

class UdevHotplugMonitor {
 public:
  using Sink = std::function<void(const HotplugEvent&)>;

  // Starts watching on a thread of its own; `sink` is called on that thread. Nothing
  // when udev cannot be reached (no udev in a container, for example).
  static std::unique_ptr<UdevHotplugMonitor> Start(Sink sink);
  ~UdevHotplugMonitor();  // stops the thread; no call of the sink after it returns
  UdevHotplugMonitor(const UdevHotplugMonitor&) = delete;
  UdevHotplugMonitor& operator=(const UdevHotplugMonitor&) = delete;

 private:
  struct Handles;
  UdevHotplugMonitor(std::unique_ptr<Handles> handles, Sink sink);
  void Loop();

  std::unique_ptr<Handles> handles_;
  Sink sink_;
  std::thread thread_;
};

}  // namespace quorvex
