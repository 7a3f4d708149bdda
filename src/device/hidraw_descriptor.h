#pragma once
// The report descriptor of a Linux hidraw node. hidapi 0.13 has no call for it, so the
// hidapi backend reads it from sysfs, or through the node's ioctl when sysfs lacks it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvex {

// `path` is a hidraw node such as "/dev/hidraw3"; nothing when neither source answers.
std::optional<std::vector<uint8_t>> ReadHidrawReportDescriptor(const std::string& path);

}  // namespace quorvex
