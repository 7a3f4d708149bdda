#include "firmware/firmware_transfer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/trace.h"
#include "app/utf8.h"
#include "firmware/bootloader_io.h"
#include "protocol/bootloader_packets.h"
#include "protocol/firmware_image.h"

namespace quorvex {

namespace {

TransferResult Failed(FirmwareStep step, const HidDevice& bootloader, std::string what) {
  TransferResult result;
  result.failed_step = step;
  result.detail = std::move(what);
  const std::string reason = ToUtf8(bootloader.LastError());
  if (!reason.empty()) result.detail += ": " + reason;
  Trace("FirmUpgrade: %s\n", result.detail.c_str());
  return result;
}

// A command packet; its reply is only traced (the returning keyboard's version is what
// decides), but a failed write ends the transfer.
bool SendCommand(HidDevice& bootloader, const CommandPayload& packet, int timeout_ms) {
  const BootloaderPacketResult sent =
      SendBootloaderPacket(&bootloader, packet.data(), packet.size(), timeout_ms);
  if (sent.written && (!sent.reply || !IsBootloaderEcho(packet, *sent.reply))) {
    Trace("FirmUpgrade: step 0x%02X %s\n", packet[2],
          sent.reply ? "answered with something else" : "not answered");
  }
  return sent.written;
}

}  // namespace

TransferResult TransferApplicationArea(HidDevice& bootloader, std::span<const uint8_t> area,
                                       Clock& clock, ProgressReporter& progress) {
  const std::size_t user_len = area.size();
  Trace("FirmUpgrade: MCU=%d, user_len=%d, rom_start=0x%04X\n", 0, static_cast<int>(user_len),
        static_cast<unsigned>(kMcuApplicationStart));
  if (user_len == 0 || user_len > kMcuUserAreaLength) {
    TransferResult result;
    result.failed_step = FirmwareStep::kSetArea;
    result.detail = "the area to transfer is empty or too long";
    return result;
  }

  progress.Report(5);
  if (!SendCommand(bootloader, BeginTransferPacket(), kBeginReplyTimeoutMs)) {
    return Failed(FirmwareStep::kBegin, bootloader, "writing the begin packet failed");
  }
  clock.SleepFor(kPauseAfterBegin);

  progress.Report(8);
  const CommandPayload set_area =
      SetAreaPacket(static_cast<uint16_t>(kMcuApplicationStart), static_cast<uint16_t>(user_len));
  if (!SendCommand(bootloader, set_area, kSetAreaReplyTimeoutMs)) {
    return Failed(FirmwareStep::kSetArea, bootloader, "writing the set-area packet failed");
  }
  clock.SleepFor(kPauseAfterSetArea);

  progress.Report(10);
  const std::size_t reports = DataReportCount(user_len);
  for (std::size_t pos = 0, report = 0; pos < user_len; ++report) {
    if (!WriteBootloaderReport(bootloader, DataReport(area, pos))) {
      return Failed(FirmwareStep::kData, bootloader,
                    "writing data report " + std::to_string(report + 1) + " of " +
                        std::to_string(reports) + " failed");
    }
    pos += std::min(kDataReportSize, user_len - pos);
    progress.Report(static_cast<int>(10 + uint64_t{pos} * 80 / user_len));
  }

  clock.SleepFor(kPauseBeforeEnd);
  progress.Report(92);
  if (!SendCommand(bootloader, EndTransferPacket(), kEndReplyTimeoutMs)) {
    return Failed(FirmwareStep::kEnd, bootloader, "writing the end packet failed");
  }
  clock.SleepFor(kPauseAfterEnd);

  if (!SendCommand(bootloader, LeaveBootloaderPacket(), kLeaveReplyTimeoutMs)) {
    return Failed(FirmwareStep::kLeave, bootloader, "writing the leave packet failed");
  }
  progress.Report(100);
  clock.SleepFor(kPauseAfterLeave);
  Trace("FirmUpgrade: IAP complete\n");
  TransferResult result;
  result.ok = true;
  return result;
}

}  // namespace quorvex
