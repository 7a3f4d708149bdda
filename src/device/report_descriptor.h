#pragma once
// Reads what the transport needs from a HID report descriptor: the top-level
// application collections (usage page and usage) and the longest input, output and
// feature report. hidapi on Linux does not give report lengths, so the hidapi backend
// and the simulated keyboard both take them from here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "device/hid_types.h"

namespace quorvex {

// Nothing when the descriptor has no top-level application collection. A descriptor
// cut off inside an item is read up to the cut.
std::optional<HidCapabilities> ParseReportDescriptor(std::span<const uint8_t> descriptor);

}  // namespace quorvex
