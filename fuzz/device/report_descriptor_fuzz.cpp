// Fast parser target.
// HID report descriptors, as a device hands them over.
#include <cstdint>
#include <span>

#include "device/report_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)quorvex::ParseReportDescriptor(std::span<const uint8_t>(data, size));
  return 0;
}
