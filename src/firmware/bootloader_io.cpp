#include "firmware/bootloader_io.h"

#include <algorithm>
#include <array>

namespace quorvex {

namespace {

constexpr std::size_t kReportLength = kCommandPayloadSize + 1;  // report id 0 in front
// Room for whatever longer input report a device declares.
constexpr std::size_t kReadBuffer = 128;

bool WriteReport(HidDevice& device, const uint8_t* bytes, std::size_t length) {
  std::array<uint8_t, kReportLength> report{};
  std::copy_n(bytes, std::min(length, kCommandPayloadSize), report.begin() + 1);
  return device.Write(report.data(), report.size()) > 0;
}

}  // namespace

BootloaderPacketResult SendBootloaderPacket(HidDevice* device, const uint8_t* bytes,
                                            std::size_t length, int timeout_ms) {
  BootloaderPacketResult result;
  if (device == nullptr || bytes == nullptr || length == 0) return result;
  result.written = WriteReport(*device, bytes, length);
  if (!result.written) return result;
  std::array<uint8_t, kReadBuffer> buffer{};
  const int read = device->ReadTimeout(buffer.data(), buffer.size(), timeout_ms);
  if (read > 0) {
    CommandPayload reply{};
    std::copy_n(buffer.begin(), reply.size(), reply.begin());
    result.reply = reply;
  }
  return result;
}

bool WriteBootloaderReport(HidDevice& device, const CommandPayload& report) {
  return WriteReport(device, report.data(), report.size());
}

}  // namespace quorvex
