#pragma once
// The keyboard's bootloader packets. The enter packet goes to the keyboard through the
// command exchange; the keyboard then restarts as a HID device of its own (the
// bootloader), which takes begin, set area, the raw data reports of the area, end and
// leave. Every packet is a 64-byte payload after report id 0; numbers in the set-area
// packet are big-endian. Bytes not named are 0.

#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/command_channel.h"

namespace quorvex {

inline constexpr uint8_t kBootloaderCommand = 0xFF;  // payload byte 1 of every packet

// Payload byte 2: the step.
enum class BootloaderStep : uint8_t {
  kEnter = 0x00,
  kBegin = 0x01,
  kSetArea = 0x02,
  kEnd = 0x04,
  kLeave = 0x05,
};

// Read time-outs after the packets written to the bootloader (data reports get no read).
inline constexpr int kBeginReplyTimeoutMs = 300;
inline constexpr int kSetAreaReplyTimeoutMs = 300;
inline constexpr int kEndReplyTimeoutMs = 2000;
inline constexpr int kLeaveReplyTimeoutMs = 300;

inline constexpr std::size_t kDataReportSize = kCommandPayloadSize;

namespace detail {
constexpr CommandPayload BootloaderPacket(BootloaderStep step, uint8_t byte3) {
  CommandPayload packet{};
  packet[0] = kClassBootloader;
  packet[1] = kBootloaderCommand;
  packet[2] = static_cast<uint8_t>(step);
  packet[3] = byte3;
  return packet;
}
}  // namespace detail

// 0x55 0xFF 0x00 0x00, to the keyboard's command interface.
constexpr CommandPayload EnterBootloaderRequest() {
  return detail::BootloaderPacket(BootloaderStep::kEnter, 0x00);
}

// 0x55 0xFF 0x01 0x00
constexpr CommandPayload BeginTransferPacket() {
  return detail::BootloaderPacket(BootloaderStep::kBegin, 0x00);
}

// 0x55 0xFF 0x02 0x04, start high, start low, length high, length low.
constexpr CommandPayload SetAreaPacket(uint16_t start, uint16_t length) {
  CommandPayload packet = detail::BootloaderPacket(BootloaderStep::kSetArea, 0x04);
  packet[4] = static_cast<uint8_t>(start >> 8);
  packet[5] = static_cast<uint8_t>(start & 0xFF);
  packet[6] = static_cast<uint8_t>(length >> 8);
  packet[7] = static_cast<uint8_t>(length & 0xFF);
  return packet;
}

// 0x55 0xFF 0x04 0x00
constexpr CommandPayload EndTransferPacket() {
  return detail::BootloaderPacket(BootloaderStep::kEnd, 0x00);
}

// 0x55 0xFF 0x05 0x01 0x01
constexpr CommandPayload LeaveBootloaderPacket() {
  CommandPayload packet = detail::BootloaderPacket(BootloaderStep::kLeave, 0x01);
  packet[4] = 0x01;
  return packet;
}

// The data report that carries `area` from byte `pos` on: up to 64 bytes, the rest of
// the report zero. A `pos` at or past the end gives a zero report.
CommandPayload DataReport(std::span<const uint8_t> area, std::size_t pos);

// Reports needed for `length` bytes of area.
constexpr std::size_t DataReportCount(std::size_t length) {
  return (length + kDataReportSize - 1) / kDataReportSize;
}

// The bootloader answers a command packet with its echo (at least its first four bytes
// come back). Replies are not needed for the
// transfer (the version the keyboard comes back with decides); a reply that is not the
// echo is worth a trace.
bool IsBootloaderEcho(const CommandPayload& request, const CommandPayload& reply);

}  // namespace quorvex
