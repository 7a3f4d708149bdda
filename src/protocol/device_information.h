#pragma once
// What the keyboard tells about itself: the device information block (command 0x05:
// firmware version, number of key layers), its current lighting (command 0x0A), and the
// factory reset (command 0x0F with 0xFF).
//
// Requests, replies and plain results: the synchronisation of the profile service puts
// them into the profile (profile/keyboard_sync.h). Without a keyboard nothing is sent;
// a command without a reply changes nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "protocol/command_channel.h"

namespace quorvex {

inline constexpr uint8_t kCommandDeviceInformation = 0x05;
inline constexpr uint8_t kCommandLightingState = 0x0A;
inline constexpr uint8_t kCommandRestore = 0x0F;
inline constexpr uint8_t kRestoreKeyFunctions = 0x01;  // byte 2 of command 0x0F
inline constexpr uint8_t kRestoreEverything = 0xFF;
inline constexpr uint8_t kRestoreMarker = 0x38;  // byte 4 of command 0x0F, as the keyboard expects

// The application's per-key custom lighting mode and the keyboard's number for it.
inline constexpr int kPerKeyLightingMode = 128;
inline constexpr uint8_t kDevicePerKeyLightingMode = 0x0E;

// The device information the main window keeps; all 0 until a keyboard answers, and
// unchanged by a command that gets no reply.
struct DeviceInformation {
  static constexpr std::size_t kLayerCountInfoByte = 6;  // reply byte 17

  uint16_t info_word_a = 0;             // reply bytes 5, 6; not interpreted
  uint16_t info_word_b = 0;             // reply bytes 7, 8; not interpreted
  uint16_t firmware_version = 0;        // reply bytes 9, 10; decimal, 100 is v1.00
  std::array<uint8_t, 8> info_bytes{};  // reply bytes 11 to 18
  uint8_t info_byte = 0;                // reply byte 19; not interpreted

  // How many key layers the keyboard holds (reply byte 17).
  int LayerCount() const { return info_bytes[kLayerCountInfoByte]; }

  friend bool operator==(const DeviceInformation&, const DeviceInformation&) = default;
};

// The keyboard's current lighting (zone 0) in the application's terms.
struct LightingState {
  int mode = 0;  // kPerKeyLightingMode for the per-key custom mode
  int brightness = 0;
  int speed = 0;
  int direction = 0;
  int colorful = 0;     // 1 when the keyboard renders several colours
  int color_index = 0;  // preset colour button
  int color_value = 0;  // red + green * 256 + blue * 65536
  friend bool operator==(const LightingState&, const LightingState&) = default;
};

// ---- Requests (bytes not set are 0)

constexpr CommandPayload DeviceInformationRequest() {
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = kCommandDeviceInformation;
  return request;
}

constexpr CommandPayload LightingStateRequest() {
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = kCommandLightingState;
  return request;
}

constexpr CommandPayload FactoryResetRequest() {
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = kCommandRestore;
  request[2] = kRestoreEverything;
  request[4] = kRestoreMarker;
  return request;
}

// ---- Replies (a reply is always a whole payload, so every read is in bounds)

[[nodiscard]] DeviceInformation ParseDeviceInformation(const CommandPayload& reply);
[[nodiscard]] LightingState ParseLightingState(const CommandPayload& reply);
// The application's mode for a mode byte of the keyboard.
[[nodiscard]] constexpr int ApplicationLightingMode(uint8_t device_mode) {
  return device_mode == kDevicePerKeyLightingMode ? kPerKeyLightingMode : device_mode;
}

// ---- Commands

// Command 0x05: on a reply `information` takes the reply's fields, otherwise it keeps
// its values.
[[nodiscard]] ExchangeResult ReadDeviceInformationBlock(CommandChannel& channel,
                                                        DeviceInformation& information);

// Command 0x0A; nothing when it got no reply.
[[nodiscard]] std::optional<LightingState> ReadLightingState(CommandChannel& channel);

// What commands 0x05 and 0x0A answered.
struct DeviceReport {
  bool information_read = false;  // command 0x05 was answered
  // What command 0x0A reported; nothing when it got no reply.
  std::optional<LightingState> lighting;
};

// Commands 0x05 and 0x0A: `information` takes the information block when it comes.
[[nodiscard]] DeviceReport ReadDeviceState(CommandChannel& channel, DeviceInformation& information);

// Command 0x0F with 0xFF: the keyboard returns to its factory settings. The reply is
// not used; afterwards the caller reloads the profile list, which synchronises again.
ExchangeResult FactoryReset(CommandChannel& channel);

}  // namespace quorvex
