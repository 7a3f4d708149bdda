#include "sim/sim_backend.h"

#include "device/report_descriptor.h"

namespace quorvex::sim {

namespace {

class SimHidDevice final : public HidDevice {
 public:
  SimHidDevice(std::shared_ptr<Simulator> simulator, int handle, HidDeviceInfo info,
               const HidCapabilities& caps)
      : simulator_(std::move(simulator)),
        handle_(handle),
        info_(std::move(info)),
        output_length_(caps.output_report_length),
        input_length_(caps.input_report_length) {}
  ~SimHidDevice() override { Close(); }

  int Write(const uint8_t* data, std::size_t length) override {
    if (!open_) return Fail(L"device is closed");
    if (data == nullptr || length == 0) return Fail(L"nothing to write");
    const std::vector<uint8_t> report = PadOutputReport(data, length, output_length_);
    const int written = simulator_->Write(handle_, report.data(), report.size());
    if (written < 0) return Fail(simulator_->Error(handle_));
    return written;
  }

  int ReadTimeout(uint8_t* buffer, std::size_t capacity, int milliseconds) override {
    if (!open_) return Fail(L"device is closed");
    uint8_t report[65];
    const int received = simulator_->Read(handle_, report, sizeof report, milliseconds);
    if (received < 0) return Fail(simulator_->Error(handle_));
    if (received == 0) return 0;
    return DeliverInputReport(report, static_cast<std::size_t>(received), buffer, capacity);
  }

  uint16_t OutputReportLength() const override { return output_length_; }
  uint16_t InputReportLength() const override { return input_length_; }
  std::wstring LastError() const override { return last_error_; }
  const HidDeviceInfo& Info() const override { return info_; }

  void Close() override {
    if (open_) simulator_->Close(handle_);
    open_ = false;
  }

 private:
  int Fail(std::wstring text) {
    last_error_ = std::move(text);
    return -1;
  }

  std::shared_ptr<Simulator> simulator_;
  int handle_;
  bool open_ = true;
  HidDeviceInfo info_;
  uint16_t output_length_;
  uint16_t input_length_;
  std::wstring last_error_;
};

HidDeviceInfo InfoOf(const SimInterface& i, const HidUsage& usage) {
  HidDeviceInfo info;
  info.path = i.path;
  info.vendor_id = i.vendor_id;
  info.product_id = i.product_id;
  info.release_number = i.release_number;
  info.product_string = i.product_string;
  info.usage_page = usage.usage_page;
  info.usage = usage.usage;
  info.interface_number = i.interface_number;
  return info;
}

}  // namespace

SimHidBackend::SimHidBackend(std::shared_ptr<Simulator> simulator)
    : simulator_(std::move(simulator)), hotplug_(std::make_shared<HotplugSource>()) {
  listener_ = simulator_->AddHotplugListener(
      [source = hotplug_](const HotplugEvent& event) { source->Raise(event); });
}

SimHidBackend::~SimHidBackend() {
  simulator_->RemoveHotplugListener(listener_);
}

std::vector<HidDeviceInfo> SimHidBackend::Enumerate() {
  std::vector<HidDeviceInfo> result;
  for (const SimInterface& i : simulator_->Interfaces()) {
    const std::optional<HidCapabilities> caps = ParseReportDescriptor(i.report_descriptor);
    if (!caps) continue;
    for (const HidUsage& usage : caps->collections) result.push_back(InfoOf(i, usage));
  }
  return result;
}

std::unique_ptr<HidDevice> SimHidBackend::Open(const std::string& path) {
  const std::optional<SimInterface> found = simulator_->FindInterface(path);
  if (!found) return nullptr;
  const std::optional<HidCapabilities> caps = ParseReportDescriptor(found->report_descriptor);
  if (!caps) return nullptr;
  const std::optional<int> handle = simulator_->Open(path);
  if (!handle) return nullptr;
  return std::make_unique<SimHidDevice>(simulator_, *handle,
                                        InfoOf(*found, caps->collections.front()), *caps);
}

std::optional<HidCapabilities> SimHidBackend::ReadCapabilities(const std::string& path) {
  const std::optional<SimInterface> found = simulator_->FindInterface(path);
  if (!found) return std::nullopt;
  return ParseReportDescriptor(found->report_descriptor);
}

}  // namespace quorvex::sim
