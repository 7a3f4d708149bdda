#pragma once
// Packets written straight to the bootloader device (not through the command exchange,
// which talks to the keyboard's command interface).

#include <cstddef>
#include <cstdint>
#include <optional>

#include "device/hid_device.h"
#include "protocol/command_channel.h"

namespace quorvex {

struct [[nodiscard]] BootloaderPacketResult {
  bool written = false;
  std::optional<CommandPayload> reply;  // the report read back in time, if any
};

// Writes report id 0 and `bytes` (at most 64, zero-padded: 65 bytes in all). Nothing is
// written when the device or the bytes are missing; when the write fails nothing is
// read. Otherwise one report is read with the time-out.
BootloaderPacketResult SendBootloaderPacket(HidDevice* device, const uint8_t* bytes,
                                            std::size_t length, int timeout_ms);

// One data report: written, never read. False when the write failed.
[[nodiscard]] bool WriteBootloaderReport(HidDevice& device, const CommandPayload& report);

}  // namespace quorvex
