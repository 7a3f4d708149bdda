#pragma once
// The wireless receiver's own packets (class 0xAA) from the host side, and the layout
// of the link notification a receiver sends unasked (also the answer to link request B
// and what may arrive in place of a keyboard command's reply).

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorvex {

inline constexpr uint8_t kReceiverClass = 0xAA;
inline constexpr uint8_t kLinkRequestA = 0x10;
inline constexpr uint8_t kLinkRequestB = 0xD0;  // also the notification's second byte
inline constexpr uint8_t kBatteryRequest = 0x30;
inline constexpr uint8_t kCloseRequest = 0x11;
inline constexpr uint8_t kLinkStateLinked = 4;

// Notification bytes, counted in the 64-byte payload (report id not counted).
inline constexpr std::size_t kNotifyTracedByte = 8;
inline constexpr std::size_t kNotifyVendorId = 9;    // little-endian, 2 bytes
inline constexpr std::size_t kNotifyProductId = 11;  // little-endian, 2 bytes
inline constexpr std::size_t kNotifyLinkState = 13;
inline constexpr std::size_t kBatteryLevelByte = 8;
inline constexpr std::size_t kBatteryChargingByte = 9;

// Reads of a report the transport delivered (report id already dropped). Every reader
// checks the size first, so a short report never reads past what arrived.
struct LinkReport {
  const uint8_t* bytes = nullptr;
  std::size_t size = 0;

  uint8_t At(std::size_t index) const { return index < size ? bytes[index] : 0; }
  uint16_t Word(std::size_t index) const {
    return static_cast<uint16_t>(At(index) | (At(index + 1) << 8));
  }
  // Begins 0xAA 0xD0.
  bool IsNotification() const { return At(0) == kReceiverClass && At(1) == kLinkRequestB; }
  uint16_t VendorId() const { return Word(kNotifyVendorId); }
  uint16_t ProductId() const { return Word(kNotifyProductId); }
  bool Linked() const { return At(kNotifyLinkState) == kLinkStateLinked; }
};

// The receiver's data length for byte 4 of its packets: 56 for a receiver whose output
// report is 64 bytes or longer, else 24.
inline uint8_t ReceiverDataLength(uint16_t output_report_length) {
  return output_report_length >= 64 ? 56 : 24;
}

}  // namespace quorvex
