#pragma once
// The transfer of an image's application area to the open bootloader: begin, set area,
// the data reports back to back, end and leave, with the bootloader's pauses between
// them. It stops at the first write that fails; the keyboard then stays in its
// bootloader.

#include <chrono>
#include <span>
#include <string>

#include "device/clock.h"
#include "device/hid_device.h"
#include "firmware/firmware_result.h"
#include "firmware/progress_reporter.h"

namespace quorvex {

// Pauses the bootloader needs between the steps.
inline constexpr std::chrono::milliseconds kPauseAfterBegin{50};
inline constexpr std::chrono::milliseconds kPauseAfterSetArea{50};
inline constexpr std::chrono::milliseconds kPauseBeforeEnd{100};
inline constexpr std::chrono::milliseconds kPauseAfterEnd{200};
inline constexpr std::chrono::milliseconds kPauseAfterLeave{500};  // the keyboard restarts
inline constexpr std::chrono::milliseconds kTransferPauses =
    kPauseAfterBegin + kPauseAfterSetArea + kPauseBeforeEnd + kPauseAfterEnd + kPauseAfterLeave;

struct [[nodiscard]] TransferResult {
  bool ok = false;
  FirmwareStep failed_step = FirmwareStep::kBegin;  // when not ok
  std::string detail;                               // English, when not ok
};

// Writes `area` (the image's bytes from the application start, at most 28 KiB) through
// `bootloader`. Progress: 5 before begin, 8 before set area, 10 + pos x 80 / length as the
// data goes, 92 before end, 100 after leave. Pauses run on `clock`.
TransferResult TransferApplicationArea(HidDevice& bootloader, std::span<const uint8_t> area,
                                       Clock& clock, ProgressReporter& progress);

}  // namespace quorvex
