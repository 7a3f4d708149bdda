#pragma once
// The command exchange: every keyboard command is one output report written to the
// interface the device manager chose, then one input report read back. A receiver link
// notification that arrives in place of a reply is traced and posted to the main window
// as message 0x6B3, but it is not the reply: the exchange waits on for the keyboard's
// reply until its time-out, and without one the command got no reply. Taken as the
// reply, the notification's bytes would pass for the keyboard's data (a device
// information block without layers, a table chunk) or for its taking a write it never
// received.
//
// Before every request whatever is already pending on the interface is drained, so a
// late reply is never taken for the reply to the request that follows it. After an
// exchange that got no reply, an exchange on that interface within kStragglerDrainMs of
// it first waits for the missing reply until then and drops it.
//
// Worker thread only, one exchange at a time.

#include <memory>
#include <vector>

#include "device/clock.h"
#include "device/device_manager.h"
#include "protocol/command_channel.h"

namespace quorvex {

inline constexpr int kExchangeReplyWaitMs = 2;  // pause between request and read
inline constexpr int kExchangeReplyTimeoutMs = 100;
inline constexpr int kStreamDrainMs = 1;
inline constexpr int kStreamReplyTimeoutMs = 2;
inline constexpr int kStragglerDrainMs = 300;

class CommandExchange final : public CommandChannel {
 public:
  // Waits run on the manager's clock.
  explicit CommandExchange(DeviceManager& manager);

  [[nodiscard]] ExchangeResult Exchange(CommandPayload& payload) override;
  [[nodiscard]] ExchangeResult Stream(CommandPayload& payload) override;
  void Pause(std::chrono::milliseconds duration) override;

 private:
  // Traces and posts a link notification read from `device`, and tells the manager the
  // receiver's link state; true when `bytes` is one.
  bool ReportNotification(const HidDevice* device, const uint8_t* bytes, int count);
  // Reads the reply to a request just written into `payload`; notifications that come
  // first are reported and skipped.
  ExchangeResult ReadReply(HidDevice* device, std::vector<uint8_t>& buffer, int timeout_ms,
                           CommandPayload& payload);
  // Drops the reports already pending on `device`, and after an unanswered exchange on
  // it also the late reply, waiting for it up to kStragglerDrainMs.
  void DrainPending(HidDevice* device, std::vector<uint8_t>& buffer);

  DeviceManager& manager_;
  std::shared_ptr<Clock> clock_;
  // The interface whose last exchange got no reply: its reply may still come.
  const HidDevice* awaiting_straggler_ = nullptr;
  Clock::TimePoint straggler_deadline_{};
};

}  // namespace quorvex
