// Fast parser target of the report framing of the command exchange: whatever the
// interface's report lengths and whatever it delivers, and when (late replies, receiver
// notifications before or instead of a reply, short and long reads, failed writes), a
// run of exchanges and streamed packets must neither crash nor read outside a report,
// must hand back no byte past what the read delivered, and must wait no longer than its
// time-outs allow. Time is virtual: a read that waits moves the clock.
//
// The input: the input report length (% 130), the output report length (% 130), one
// byte whose bits make the writes of the eight commands fail, then the reports the
// interface delivers, each as its length (% 66), the milliseconds it arrives after the
// read that waits for it starts (in steps of 4) and its bytes.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "device/clock.h"
#include "device/device_manager.h"
#include "protocol/command_exchange.h"

namespace {

struct Report {
  std::vector<uint8_t> bytes;
  int delay_ms = 0;
};

struct Script {
  std::deque<Report> reports;
  uint16_t input_length = 65;
  uint16_t output_length = 65;
  unsigned failing_writes = 0;
  int writes = 0;
  int delivered = -1;  // bytes of the last report read
  std::shared_ptr<quorvex::VirtualClock> clock = std::make_shared<quorvex::VirtualClock>();
};

class ScriptedInterface final : public quorvex::HidDevice {
 public:
  explicit ScriptedInterface(Script& script) : script_(script) {
    info_.path = "keyboard";
    info_.vendor_id = 0x1209;
    info_.product_id = 0x0001;
    info_.usage_page = quorvex::CommandUsagePage;
    info_.usage = quorvex::CommandUsage;
  }
  int Write(const uint8_t*, std::size_t length) override {
    const int write = script_.writes++;
    if (write < 8 && (script_.failing_writes >> write & 1U) != 0) return -1;
    return static_cast<int>(length);
  }
  int ReadTimeout(uint8_t* buffer, std::size_t capacity, int timeout_ms) override {
    if (timeout_ms < 0) std::abort();  // an endless wait
    script_.delivered = 0;
    if (script_.reports.empty()) {
      script_.clock->Advance(std::chrono::milliseconds(timeout_ms));
      return 0;
    }
    Report& next = script_.reports.front();
    if (next.delay_ms > timeout_ms) {
      next.delay_ms -= timeout_ms;
      script_.clock->Advance(std::chrono::milliseconds(timeout_ms));
      return 0;
    }
    script_.clock->Advance(std::chrono::milliseconds(next.delay_ms));
    const std::size_t count = std::min(capacity, next.bytes.size());
    std::copy_n(next.bytes.begin(), count, buffer);
    script_.reports.pop_front();
    script_.delivered = static_cast<int>(count);
    return static_cast<int>(count);
  }
  uint16_t OutputReportLength() const override { return script_.output_length; }
  uint16_t InputReportLength() const override { return script_.input_length; }
  std::wstring LastError() const override { return {}; }
  void Close() override {}
  const quorvex::HidDeviceInfo& Info() const override { return info_; }

 private:
  Script& script_;
  quorvex::HidDeviceInfo info_;
};

class ScriptedBackend final : public quorvex::HidBackend {
 public:
  explicit ScriptedBackend(Script& script) : script_(script) {}
  std::vector<quorvex::HidDeviceInfo> Enumerate() override {
    return {ScriptedInterface(script_).Info()};
  }
  std::unique_ptr<quorvex::HidDevice> Open(const std::string&) override {
    return std::make_unique<ScriptedInterface>(script_);
  }
  std::optional<quorvex::HidCapabilities> ReadCapabilities(const std::string&) override {
    return std::nullopt;
  }
  void SetHotplugHandler(quorvex::HotplugHandler) override {}

 private:
  Script& script_;
};

const quorvex::Catalogue& KeyboardCatalogue() {
  static const quorvex::Catalogue catalogue = [] {
    quorvex::Catalogue made;
    made.table.Add({0x1209, 0x0001, L"", 101, quorvex::kWiredInterface});
    return made;
  }();
  return catalogue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  Script script;
  script.input_length = data[0] % 130;
  script.output_length = data[1] % 130;
  script.failing_writes = data[2];
  for (std::size_t at = 3; at + 2 <= size;) {
    const std::size_t length = std::min<std::size_t>(data[at] % 66, size - at - 2);
    Report report;
    report.delay_ms = 4 * data[at + 1];
    report.bytes.assign(data + at + 2, data + at + 2 + length);
    script.reports.push_back(std::move(report));
    at += 2 + length;
  }

  quorvex::DeviceManager manager(std::make_shared<ScriptedBackend>(script), script.clock);
  manager.SetCatalogue(KeyboardCatalogue());
  manager.Enumerate();
  manager.SetSelectedDeviceType(101);
  quorvex::CommandExchange exchange(manager);

  using std::chrono::milliseconds;
  // The longest wait of each: a late reply drained first, the pause, the reply's time-out.
  const auto exchange_limit =
      milliseconds(quorvex::kStragglerDrainMs + quorvex::kExchangeReplyWaitMs +
                   quorvex::kExchangeReplyTimeoutMs);
  const auto stream_limit = milliseconds(quorvex::kStreamDrainMs + quorvex::kStreamReplyTimeoutMs);
  for (int command = 0; command < 8; ++command) {
    quorvex::CommandPayload payload{};
    payload[0] = 0x06;
    payload[1] = static_cast<uint8_t>(0x10 + command);
    const bool streamed = command % 3 == 2;
    const auto start = script.clock->Now();
    script.delivered = -1;
    const quorvex::ExchangeResult result =
        streamed ? exchange.Stream(payload) : exchange.Exchange(payload);
    if (script.clock->Now() - start > (streamed ? stream_limit : exchange_limit)) std::abort();
    if (result == quorvex::ExchangeResult::kReplied) {
      // The reply is the last report read; what it did not deliver is zero.
      if (script.delivered <= 0) std::abort();
      // A receiver's notification (0xAA 0xD0) is never the reply.
      if (payload[0] == 0xAA && payload[1] == 0xD0) std::abort();
      for (std::size_t i = static_cast<std::size_t>(script.delivered); i < payload.size(); ++i) {
        if (payload[i] != 0) std::abort();
      }
    }
  }
  return 0;
}
