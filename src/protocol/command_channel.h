#pragma once
// The path every keyboard command takes: one 64-byte request payload written as an
// output report (report id 0 in front) to the interface that currently carries
// commands, and one input report read back. The command exchange implements it over
// the device manager; tests may implement it over a simulated keyboard directly.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace quorvex {

inline constexpr std::size_t kCommandPayloadSize = 64;
using CommandPayload = std::array<uint8_t, kCommandPayloadSize>;

// Payload byte 0: the command class.
inline constexpr uint8_t kClassKeyboard = 0x06;
inline constexpr uint8_t kClassReceiver = 0xAA;
inline constexpr uint8_t kClassBootloader = 0x55;

enum class ExchangeResult {
  kNoDevice,  // no interface can carry commands now
  kNoReply,   // the write failed or no report arrived in time
  kReplied,   // the reply replaced the caller's payload
};

class CommandChannel {
 public:
  virtual ~CommandChannel() = default;
  // Request and reply; on kReplied the 64 reply bytes replace `payload`, otherwise it
  // is left as it was.
  [[nodiscard]] virtual ExchangeResult Exchange(CommandPayload& payload) = 0;
  // The variant for bursts whose replies are not used (short waits).
  [[nodiscard]] virtual ExchangeResult Stream(CommandPayload& payload) = 0;
  // The protocol's own pauses between packets, on the channel's clock.
  virtual void Pause(std::chrono::milliseconds duration) = 0;
};

}  // namespace quorvex
