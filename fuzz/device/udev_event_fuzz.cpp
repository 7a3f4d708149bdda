// Fast parser target.
// udev hidraw events turned into hot-plug events: the first byte picks the action, the
// rest is the sysfs path.
#include <cstdint>
#include <string_view>

#include "device/udev_hotplug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr std::string_view kActions[] = {"add", "remove", "change", ""};
  const std::string_view action = kActions[data[0] % 4];
  const std::string_view syspath(reinterpret_cast<const char*>(data + 1), size - 1);
  (void)quorvex::HotplugEventFromUdev(action, syspath, "/dev/hidraw0");
  (void)quorvex::HotplugEventFromUdev(action, syspath, syspath);
  return 0;
}
