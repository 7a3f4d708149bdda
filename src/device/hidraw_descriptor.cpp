#include "device/hidraw_descriptor.h"

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>

namespace quorvex {

namespace {

constexpr std::size_t kMaxDescriptorSize = HID_MAX_DESCRIPTOR_SIZE;

// "hidrawN" for a node path, so the sysfs path is built only from a plain node name.
std::optional<std::string> NodeName(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  static constexpr std::string_view kPrefix = "hidraw";
  if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0) {
    return std::nullopt;
  }
  for (std::size_t i = kPrefix.size(); i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
  }
  return name;
}

std::optional<std::vector<uint8_t>> FromSysfs(const std::string& node) {
  std::ifstream in("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes;
  char c;
  while (bytes.size() < kMaxDescriptorSize && in.get(c)) bytes.push_back(static_cast<uint8_t>(c));
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

std::optional<std::vector<uint8_t>> FromIoctl(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::vector<uint8_t>> result;
  int size = 0;
  if (ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 &&
      static_cast<std::size_t>(size) <= kMaxDescriptorSize) {
    hidraw_report_descriptor descriptor{};
    descriptor.size = static_cast<__u32>(size);
    if (ioctl(fd, HIDIOCGRDESC, &descriptor) == 0) {
      result.emplace(descriptor.value, descriptor.value + size);
    }
  }
  close(fd);
  return result;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadHidrawReportDescriptor(const std::string& path) {
  if (const std::optional<std::string> node = NodeName(path)) {
    if (auto bytes = FromSysfs(*node)) return bytes;
  }
  return FromIoctl(path);
}

}  // namespace quorvex
