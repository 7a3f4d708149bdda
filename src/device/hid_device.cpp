#include "device/hid_device.h"

#include <algorithm>
#include <cstring>

namespace quorvex {

std::vector<uint8_t> PadOutputReport(const uint8_t* data, std::size_t length,
                                     std::size_t report_length) {
  std::vector<uint8_t> report(std::max(length, report_length), 0);
  if (length > 0) std::memcpy(report.data(), data, length);
  return report;
}

int DeliverInputReport(const uint8_t* report, std::size_t size, uint8_t* buffer,
                       std::size_t capacity) {
  if (size > 0 && report[0] == 0) {
    ++report;
    --size;
  }
  const std::size_t count = std::min(size, capacity);
  if (count > 0) std::memcpy(buffer, report, count);
  return static_cast<int>(count);
}

}  // namespace quorvex
