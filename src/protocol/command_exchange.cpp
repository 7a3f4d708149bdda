#include "protocol/command_exchange.h"

#include <algorithm>
#include <vector>

#include "app/trace.h"
#include "device/message_poster.h"
#include "device/receiver_link.h"

namespace quorvex {

namespace {

// The report buffer: room for the report id and the payload, and for whatever longer
// reports an interface declares.
constexpr std::size_t kMinBuffer = 128;
constexpr std::size_t kReportLength = kCommandPayloadSize + 1;
constexpr int kMaxDrainedReports = 16;

std::vector<uint8_t> ReportBuffer(const HidDevice& device) {
  return std::vector<uint8_t>(
      std::max<std::size_t>({kMinBuffer, device.OutputReportLength(), device.InputReportLength()}));
}

void PutRequest(std::vector<uint8_t>& buffer, const CommandPayload& payload) {
  std::fill(buffer.begin(), buffer.end(), 0);  // report id 0 in front
  std::copy(payload.begin(), payload.end(), buffer.begin() + 1);
}

// Bytes the read may deliver into the buffer.
std::size_t ReadCapacity(const HidDevice& device, const std::vector<uint8_t>& buffer) {
  return std::min<std::size_t>(device.InputReportLength(), buffer.size());
}

}  // namespace

CommandExchange::CommandExchange(DeviceManager& manager)
    : manager_(manager), clock_(manager.GetClock()) {}

void CommandExchange::Pause(std::chrono::milliseconds duration) {
  clock_->SleepFor(duration);
}

bool CommandExchange::ReportNotification(const HidDevice* device, const uint8_t* bytes, int count) {
  if (count <= 0) return false;
  const LinkReport report{bytes, static_cast<std::size_t>(count)};
  if (!report.IsNotification()) return false;
  Trace("HIDReadTimeout: %02X %02X %02X %02X %02X %02X \n", report.At(0), report.At(1),
        report.At(kNotifyTracedByte), report.At(kNotifyVendorId), report.At(kNotifyVendorId + 1),
        report.At(kNotifyLinkState));
  manager_.NoteLinkReport(device, report.Linked());
  manager_.PostToMainWindow(kMessageLinkNotification, 0, report.Linked() ? 1 : 0);
  return true;
}

void CommandExchange::DrainPending(HidDevice* device, std::vector<uint8_t>& buffer) {
  const std::size_t capacity = ReadCapacity(*device, buffer);
  if (awaiting_straggler_ == device) {
    awaiting_straggler_ = nullptr;
    // Notifications may come first; the first other report is the late reply.
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(straggler_deadline_ - clock_->Now())
              .count();
      if (left <= 0) break;
      const int read = device->ReadTimeout(buffer.data(), capacity, static_cast<int>(left));
      if (read <= 0) break;
      if (!ReportNotification(device, buffer.data(), read)) {
        Trace("CommandExchange: dropped a late reply to %02X %02X\n", buffer[0], buffer[1]);
        break;
      }
    }
  }
  // Whatever is already there, without waiting; bounded in case the interface floods.
  for (int report = 0; report < kMaxDrainedReports; ++report) {
    const int read = device->ReadTimeout(buffer.data(), capacity, 0);
    if (read <= 0) break;
    ReportNotification(device, buffer.data(), read);
  }
}

ExchangeResult CommandExchange::Exchange(CommandPayload& payload) {
  HidDevice* device = manager_.ActiveDevice();
  if (device == nullptr) return ExchangeResult::kNoDevice;
  std::vector<uint8_t> buffer = ReportBuffer(*device);
  DrainPending(device, buffer);
  PutRequest(buffer, payload);
  const std::size_t length =
      device->OutputReportLength() != 0 ? device->OutputReportLength() : kReportLength;
  if (device->Write(buffer.data(), length) <= 0) return ExchangeResult::kNoReply;
  Pause(std::chrono::milliseconds(kExchangeReplyWaitMs));
  const ExchangeResult result = ReadReply(device, buffer, kExchangeReplyTimeoutMs, payload);
  if (result == ExchangeResult::kNoReply) {
    awaiting_straggler_ = device;
    straggler_deadline_ = clock_->Now() + std::chrono::milliseconds(kStragglerDrainMs);
  }
  return result;
}

ExchangeResult CommandExchange::Stream(CommandPayload& payload) {
  HidDevice* device = manager_.ActiveDevice();
  if (device == nullptr) return ExchangeResult::kNoDevice;
  std::vector<uint8_t> buffer = ReportBuffer(*device);
  // Consumes a late reply or a notification still pending from an earlier packet.
  const int drained =
      device->ReadTimeout(buffer.data(), ReadCapacity(*device, buffer), kStreamDrainMs);
  ReportNotification(device, buffer.data(), drained);
  // The drained report must not leak into the request (its first byte would become the
  // report id).
  PutRequest(buffer, payload);
  if (device->Write(buffer.data(), kReportLength) <= 0) return ExchangeResult::kNoReply;
  return ReadReply(device, buffer, kStreamReplyTimeoutMs, payload);
}

ExchangeResult CommandExchange::ReadReply(HidDevice* device, std::vector<uint8_t>& buffer,
                                          int timeout_ms, CommandPayload& payload) {
  const Clock::TimePoint deadline = clock_->Now() + std::chrono::milliseconds(timeout_ms);
  // A receiver's notification is not the keyboard's answer (after one that says the link
  // went, the keyboard never got the request): it is reported, and the reply is waited
  // for until the time-out. Bounded in case the interface floods.
  for (int report = 0; report < kMaxDrainedReports; ++report) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_->Now()).count();
    // Cleared so that a short report never hands back bytes of the request.
    std::fill(buffer.begin(), buffer.end(), 0);
    const int read = device->ReadTimeout(buffer.data(), ReadCapacity(*device, buffer),
                                         static_cast<int>(left > 0 ? left : 0));
    if (read <= 0) return ExchangeResult::kNoReply;
    if (ReportNotification(device, buffer.data(), read)) continue;
    std::copy(buffer.begin(), buffer.begin() + kCommandPayloadSize, payload.begin());
    return ExchangeResult::kReplied;
  }
  return ExchangeResult::kNoReply;
}

}  // namespace quorvex
