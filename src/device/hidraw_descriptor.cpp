#include "device/hidraw_descriptor.h"

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>

namespace quorvex {

namespace {

constexpr std::size_t kMaxDescriptorSize = HID_MAX_DESCRIPTOR_SIZE;

// The HID device behind the node, found by its device number.
std::optional<std::vector<uint8_t>> FromSysfs(const struct stat& info) {
  const std::string file = "/sys/dev/char/" + std::to_string(major(info.st_rdev)) + ":" +
                           std::to_string(minor(info.st_rdev)) + "/device/report_descriptor";
  std::ifstream in(file, std::ios::binary);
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
  // Only character devices: a path that merely looks like a node never leads anywhere.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) return std::nullopt;
  if (auto bytes = FromSysfs(info)) return bytes;
  return FromIoctl(path);
}

}  // namespace quorvex
