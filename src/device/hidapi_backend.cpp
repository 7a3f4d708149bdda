#include "device/hidapi_backend.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "device/hidraw_descriptor.h"
#include "device/report_descriptor.h"

namespace quorvex {

namespace {

std::wstring ErrorText(const wchar_t* text) {
  std::wstring message = text != nullptr ? text : L"unknown error";
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
    message.pop_back();
  }
  return message;
}

HidDeviceInfo FromHidApi(const hid_device_info& info) {
  HidDeviceInfo result;
  result.path = info.path != nullptr ? info.path : "";
  result.vendor_id = info.vendor_id;
  result.product_id = info.product_id;
  result.release_number = info.release_number;
  if (info.product_string != nullptr) result.product_string = info.product_string;
  result.usage_page = info.usage_page;
  result.usage = info.usage;
  result.interface_number = info.interface_number;
  return result;
}

std::optional<HidCapabilities> CapabilitiesOf(const HidApiFunctions& functions,
                                              const std::string& path) {
  const std::optional<std::vector<uint8_t>> descriptor = functions.report_descriptor(path);
  if (!descriptor) return std::nullopt;
  return ParseReportDescriptor(*descriptor);
}

// One open hidraw interface. hidraw hands reports of interfaces without report ids
// over without an id byte, and with the id byte first otherwise; the kernel drops a
// leading id 0 on writes.
class HidApiDevice final : public HidDevice {
 public:
  HidApiDevice(std::shared_ptr<const HidApiFunctions> functions, hid_device* handle,
               HidDeviceInfo info, const HidCapabilities& caps)
      : functions_(std::move(functions)),
        handle_(handle),
        info_(std::move(info)),
        output_length_(caps.output_report_length),
        input_length_(caps.input_report_length),
        uses_report_ids_(caps.uses_report_ids),
        input_(std::max<std::size_t>(input_length_, 64) + 1) {}
  ~HidApiDevice() override { Close(); }

  int Write(const uint8_t* data, std::size_t length) override {
    if (handle_ == nullptr) return Fail(L"device is closed");
    if (data == nullptr || length == 0) return Fail(L"nothing to write");
    const std::vector<uint8_t> report = PadOutputReport(data, length, output_length_);
    const int written = functions_->write(handle_, report.data(), report.size());
    if (written < 0) return Fail(ErrorText(functions_->error(handle_)));
    return written;
  }

  int ReadTimeout(uint8_t* buffer, std::size_t capacity, int milliseconds) override {
    if (handle_ == nullptr) return Fail(L"device is closed");
    const int received =
        functions_->read_timeout(handle_, input_.data(), input_.size(), milliseconds);
    if (received < 0) return Fail(ErrorText(functions_->error(handle_)));
    if (received == 0) return 0;
    const std::size_t size = std::min<std::size_t>(received, input_.size());
    if (uses_report_ids_) return DeliverInputReport(input_.data(), size, buffer, capacity);
    const std::size_t count = std::min(size, capacity);
    std::memcpy(buffer, input_.data(), count);
    return static_cast<int>(count);
  }

  uint16_t OutputReportLength() const override { return output_length_; }
  uint16_t InputReportLength() const override { return input_length_; }
  std::wstring LastError() const override { return last_error_; }
  const HidDeviceInfo& Info() const override { return info_; }

  void Close() override {
    if (handle_ != nullptr) functions_->close(handle_);
    handle_ = nullptr;
  }

 private:
  int Fail(std::wstring text) {
    last_error_ = std::move(text);
    return -1;
  }

  std::shared_ptr<const HidApiFunctions> functions_;
  hid_device* handle_;
  HidDeviceInfo info_;
  uint16_t output_length_;
  uint16_t input_length_;
  bool uses_report_ids_;
  std::vector<uint8_t> input_;
  std::wstring last_error_;
};

}  // namespace

HidApiFunctions RealHidApi() {
  HidApiFunctions f;
  f.init = [] { return hid_init(); };
  f.exit = [] { return hid_exit(); };
  f.enumerate = [](unsigned short vid, unsigned short pid) { return hid_enumerate(vid, pid); };
  f.free_enumeration = [](hid_device_info* list) { hid_free_enumeration(list); };
  f.open_path = [](const char* path) { return hid_open_path(path); };
  f.write = [](hid_device* d, const unsigned char* data, size_t n) {
    return hid_write(d, data, n);
  };
  f.read_timeout = [](hid_device* d, unsigned char* data, size_t n, int ms) {
    return hid_read_timeout(d, data, n, ms);
  };
  f.close = [](hid_device* d) { hid_close(d); };
  f.error = [](hid_device* d) { return hid_error(d); };
  f.get_device_info = [](hid_device* d) { return hid_get_device_info(d); };
  f.report_descriptor = [](const std::string& path) { return ReadHidrawReportDescriptor(path); };
  return f;
}

HidApiBackend::HidApiBackend(HidApiFunctions functions)
    : functions_(std::make_shared<const HidApiFunctions>(std::move(functions))) {
  functions_->init();
}

HidApiBackend::~HidApiBackend() {
  functions_->exit();
}

std::vector<HidDeviceInfo> HidApiBackend::Enumerate() {
  std::vector<HidDeviceInfo> result;
  hid_device_info* list = functions_->enumerate(0, 0);
  // hidapi lists a node once per top-level collection; the descriptor gives them all.
  std::set<std::string> seen;
  for (const hid_device_info* info = list; info != nullptr; info = info->next) {
    if (info->path == nullptr || !seen.insert(info->path).second) continue;
    const HidDeviceInfo base = FromHidApi(*info);
    const std::optional<HidCapabilities> caps = CapabilitiesOf(*functions_, base.path);
    if (!caps) {
      result.push_back(base);
      continue;
    }
    for (const HidUsage& collection : caps->collections) {
      HidDeviceInfo entry = base;
      entry.usage_page = collection.usage_page;
      entry.usage = collection.usage;
      result.push_back(std::move(entry));
    }
  }
  if (list != nullptr) functions_->free_enumeration(list);
  return result;
}

std::unique_ptr<HidDevice> HidApiBackend::Open(const std::string& path) {
  hid_device* handle = functions_->open_path(path.c_str());
  if (handle == nullptr) return nullptr;
  const std::optional<HidCapabilities> caps = CapabilitiesOf(*functions_, path);
  if (!caps) {
    functions_->close(handle);
    return nullptr;
  }
  HidDeviceInfo info;
  if (const hid_device_info* details = functions_->get_device_info(handle)) {
    info = FromHidApi(*details);
  }
  info.path = path;
  const HidUsage usage = caps->HasCollection(CommandUsagePage, CommandUsage)
                             ? HidUsage{CommandUsagePage, CommandUsage}
                             : caps->collections.front();
  info.usage_page = usage.usage_page;
  info.usage = usage.usage;
  return std::make_unique<HidApiDevice>(functions_, handle, std::move(info), *caps);
}

std::optional<HidCapabilities> HidApiBackend::ReadCapabilities(const std::string& path) {
  hid_device* handle = functions_->open_path(path.c_str());
  if (handle == nullptr) return std::nullopt;
  std::optional<HidCapabilities> caps = CapabilitiesOf(*functions_, path);
  functions_->close(handle);
  return caps;
}

std::wstring HidApiBackend::LastError() const {
  return ErrorText(functions_->error(nullptr));
}

}  // namespace quorvex
