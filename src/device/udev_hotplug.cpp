#include "device/udev_hotplug.h"

#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <vector>

#include "device/hid_backend.h"

namespace quorvex {

namespace {

bool IsHex(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool IsDecimal(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// "0003:1209:0001.000A": bus, vendor and product as four hex digits each, then the
// instance after a dot.
bool ParseHidComponent(std::string_view part, unsigned& vendor, unsigned& product) {
  if (part.size() < 16 || part[4] != ':' || part[9] != ':' || part[14] != '.') return false;
  if (!IsHex(part.substr(0, 4)) || !IsHex(part.substr(5, 4)) || !IsHex(part.substr(10, 4)) ||
      !IsHex(part.substr(15))) {
    return false;
  }
  vendor = static_cast<unsigned>(std::stoul(std::string(part.substr(5, 4)), nullptr, 16));
  product = static_cast<unsigned>(std::stoul(std::string(part.substr(10, 4)), nullptr, 16));
  return true;
}

// "1-2.4:1.3": a USB interface, bInterfaceNumber after the last dot (decimal); -1 for
// anything else.
int InterfaceNumberOfUsbComponent(std::string_view part) {
  const std::size_t colon = part.find(':');
  if (colon == std::string_view::npos || colon == 0) return -1;
  const std::size_t dot = part.rfind('.');
  if (dot == std::string_view::npos || dot < colon) return -1;
  const std::string_view config = part.substr(colon + 1, dot - colon - 1);
  const std::string_view number = part.substr(dot + 1);
  if (!IsDecimal(config) || !IsDecimal(number) || number.size() > 3) return -1;
  const int value = std::stoi(std::string(number));
  return value <= 255 ? value : -1;
}

std::string_view LastComponent(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<HotplugEvent> HotplugEventFromUdev(std::string_view action, std::string_view syspath,
                                                 std::string_view devnode) {
  HotplugEvent event;
  if (action == "add") {
    event.kind = HotplugKind::kArrival;
  } else if (action == "remove") {
    event.kind = HotplugKind::kRemoval;
  } else {
    return std::nullopt;
  }
  const std::vector<std::string_view> parts = Components(syspath);
  // The HID device closest to the node wins (a node sits below exactly one).
  for (std::size_t i = parts.size(); i-- > 0;) {
    unsigned vendor = 0, product = 0;
    if (!ParseHidComponent(parts[i], vendor, product)) continue;
    const int interface_number = i > 0 ? InterfaceNumberOfUsbComponent(parts[i - 1]) : -1;
    std::string instance(LastComponent(devnode.empty() ? syspath : devnode));
    event.interface_name = WindowsStyleInterfaceName(
        static_cast<uint16_t>(vendor), static_cast<uint16_t>(product), interface_number, instance);
    event.path = std::string(devnode);
    return event;
  }
  return std::nullopt;
}

struct UdevHotplugMonitor::Handles {
  udev* context = nullptr;
  udev_monitor* monitor = nullptr;
  int stop_fd = -1;

  ~Handles() {
    if (monitor != nullptr) udev_monitor_unref(monitor);
    if (context != nullptr) udev_unref(context);
    if (stop_fd >= 0) close(stop_fd);
  }
};

std::unique_ptr<UdevHotplugMonitor> UdevHotplugMonitor::Start(Sink sink) {
  auto handles = std::make_unique<Handles>();
  handles->context = udev_new();
  if (handles->context == nullptr) return nullptr;
  handles->monitor = udev_monitor_new_from_netlink(handles->context, "udev");
  if (handles->monitor == nullptr) return nullptr;
  if (udev_monitor_filter_add_match_subsystem_devtype(handles->monitor, "hidraw", nullptr) < 0 ||
      udev_monitor_enable_receiving(handles->monitor) < 0) {
    return nullptr;
  }
  handles->stop_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (handles->stop_fd < 0) return nullptr;
  return std::unique_ptr<UdevHotplugMonitor>(
      new UdevHotplugMonitor(std::move(handles), std::move(sink)));
}

UdevHotplugMonitor::UdevHotplugMonitor(std::unique_ptr<Handles> handles, Sink sink)
    : handles_(std::move(handles)), sink_(std::move(sink)) {
  thread_ = std::thread([this] { Loop(); });
}

UdevHotplugMonitor::~UdevHotplugMonitor() {
  const uint64_t one = 1;
  (void)!write(handles_->stop_fd, &one, sizeof one);
  if (thread_.joinable()) thread_.join();
}

void UdevHotplugMonitor::Loop() {
  const int monitor_fd = udev_monitor_get_fd(handles_->monitor);
  for (;;) {
    pollfd fds[2] = {{monitor_fd, POLLIN, 0}, {handles_->stop_fd, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    udev_device* device = udev_monitor_receive_device(handles_->monitor);
    if (device == nullptr) continue;
    const char* action = udev_device_get_action(device);
    const char* syspath = udev_device_get_syspath(device);
    const char* devnode = udev_device_get_devnode(device);
    const std::optional<HotplugEvent> event =
        HotplugEventFromUdev(action != nullptr ? action : "", syspath != nullptr ? syspath : "",
                             devnode != nullptr ? devnode : "");
    udev_device_unref(device);
    if (event) sink_(*event);
  }
}

}  // namespace quorvex
