// Fast parser target.
// Reports a receiver sends: the notification poll reads one, and the receiver queries
// it may start read the following ones as replies. The input is cut into reports of up
// to 65 bytes; an empty report is a read that timed out.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "device/device_manager.h"

namespace {

using Report = std::vector<uint8_t>;

class ScriptedReceiver final : public quorvex::HidDevice {
 public:
  explicit ScriptedReceiver(std::deque<Report> reports) : reports_(std::move(reports)) {
    info_.path = "receiver";
    info_.vendor_id = 0x1209;
    info_.product_id = 0x0002;
    info_.usage_page = quorvex::CommandUsagePage;
    info_.usage = quorvex::CommandUsage;
  }
  int Write(const uint8_t*, std::size_t length) override { return static_cast<int>(length); }
  int ReadTimeout(uint8_t* buffer, std::size_t capacity, int) override {
    if (reports_.empty()) return 0;
    const Report report = std::move(reports_.front());
    reports_.pop_front();
    const std::size_t count = std::min(capacity, report.size());
    std::copy(report.begin(), report.begin() + static_cast<std::ptrdiff_t>(count), buffer);
    return static_cast<int>(count);
  }
  uint16_t OutputReportLength() const override { return 65; }
  uint16_t InputReportLength() const override { return 65; }
  std::wstring LastError() const override { return {}; }
  void Close() override {}
  const quorvex::HidDeviceInfo& Info() const override { return info_; }

 private:
  std::deque<Report> reports_;
  quorvex::HidDeviceInfo info_;
};

class ScriptedBackend final : public quorvex::HidBackend {
 public:
  explicit ScriptedBackend(std::deque<Report> reports) : reports_(std::move(reports)) {}
  std::vector<quorvex::HidDeviceInfo> Enumerate() override {
    quorvex::HidDeviceInfo info = ScriptedReceiver({}).Info();
    return {info};
  }
  std::unique_ptr<quorvex::HidDevice> Open(const std::string&) override {
    return std::make_unique<ScriptedReceiver>(reports_);
  }
  std::optional<quorvex::HidCapabilities> ReadCapabilities(const std::string&) override {
    return std::nullopt;
  }
  void SetHotplugHandler(quorvex::HotplugHandler) override {}

 private:
  std::deque<Report> reports_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::deque<Report> reports;
  for (std::size_t at = 0; at < size;) {
    const std::size_t length = std::min<std::size_t>(data[at] % 66, size - at - 1);
    reports.emplace_back(data + at + 1, data + at + 1 + length);
    at += 1 + length;
  }
  quorvex::Catalogue catalogue;
  catalogue.table.Add({0x1209, 0x0002, L"", 101, quorvex::kReceiverInterface});
  catalogue.table.Add({0x1209, 0x0001, L"", 101, quorvex::kWiredInterface});
  quorvex::DeviceManager manager(std::make_shared<ScriptedBackend>(std::move(reports)),
                                 std::make_shared<quorvex::VirtualClock>());
  manager.SetCatalogue(catalogue);
  manager.Enumerate();
  manager.SetSelectedDeviceType(101);
  quorvex::PollBuffer buffer{};
  for (int poll = 0; poll < 4; ++poll) {
    int device_type = 0;
    if (!manager.PollNotification(buffer, device_type)) break;
    (void)manager.ActiveDevice();
  }
  return 0;
}
