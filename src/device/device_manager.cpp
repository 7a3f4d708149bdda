#include "device/device_manager.h"

#include <algorithm>
#include <chrono>

#include "app/trace.h"
#include "device/hidapi_backend.h"
#include "device/receiver_link.h"

namespace quorvex {

namespace {

using std::chrono::milliseconds;

constexpr int kReceiverReplyMs = 200;
constexpr int kDrainMs = 1;
constexpr int kPollReadMs = 5;
constexpr milliseconds kQueryLinkPause{10};
// Room for a report id and a 64-byte payload, whatever lengths an interface claims.
constexpr std::size_t kMinReportBuffer = 128;

struct InstanceConfig {
  std::mutex mutex;
  std::shared_ptr<HidBackend> backend;
  std::shared_ptr<Clock> clock;
  bool made = false;
};

InstanceConfig& Config() {
  static InstanceConfig config;
  return config;
}

DeviceManager MakeInstance() {
  InstanceConfig& config = Config();
  std::lock_guard<std::mutex> lock(config.mutex);
  config.made = true;
  std::shared_ptr<HidBackend> backend =
      config.backend ? config.backend : std::make_shared<HidApiBackend>();
  std::shared_ptr<Clock> clock = config.clock ? config.clock : SystemClock();
  return DeviceManager(std::move(backend), std::move(clock));
}

}  // namespace

DeviceManager& DeviceManager::Instance() {
  static DeviceManager manager = MakeInstance();
  return manager;
}

bool DeviceManager::ConfigureInstance(std::shared_ptr<HidBackend> backend,
                                      std::shared_ptr<Clock> clock) {
  InstanceConfig& config = Config();
  std::lock_guard<std::mutex> lock(config.mutex);
  if (config.made) return false;
  config.backend = std::move(backend);
  config.clock = std::move(clock);
  return true;
}

DeviceManager::DeviceManager(std::shared_ptr<HidBackend> backend, std::shared_ptr<Clock> clock)
    : backend_(std::move(backend)), clock_(clock ? std::move(clock) : SystemClock()) {}

DeviceManager::~DeviceManager() {
  CloseAll();
}

// ---- Message target

void DeviceManager::SetMessageTarget(MessagePoster* target) {
  std::lock_guard<std::mutex> lock(target_mutex_);
  target_ = target;
}

void DeviceManager::PostToMainWindow(unsigned message, std::uintptr_t wparam,
                                     std::intptr_t lparam) {
  // Held while posting so that a cleared target is never posted to afterwards; posting
  // itself only queues.
  std::lock_guard<std::mutex> lock(target_mutex_);
  if (target_ != nullptr) target_->PostWindowMessage(message, wparam, lparam);
}

// ---- Catalogue

void DeviceManager::SetCatalogue(const Catalogue& catalogue) {
  table_ = catalogue.table;
  wireless_vendor_ids_.clear();
  for (const CatalogueKeyboard& keyboard : catalogue.keyboards) {
    wireless_vendor_ids_.insert(keyboard.wireless_vendor_id);
  }
  if (wireless_vendor_ids_.empty()) wireless_vendor_ids_.insert(kDefaultWirelessVendorId);
}

// ---- Interfaces

void DeviceManager::Enumerate() {
  active_ = nullptr;
  std::map<std::string, int> still_present;
  for (const HidDeviceInfo& info : backend_->Enumerate()) {
    if (!table_.IsSupported(info.vendor_id, info.product_id, info.product_string)) continue;
    if (info.usage_page != CommandUsagePage || info.usage != CommandUsage) continue;
    std::unique_ptr<HidDevice> device = backend_->Open(info.path);
    if (!device) continue;
    auto entry = std::make_unique<DeviceEntry>();
    entry->index = static_cast<int>(entries_.size());
    entry->vendor_id = info.vendor_id;
    entry->product_id = info.product_id;
    entry->path = info.path;
    entry->product_string = info.product_string;
    entry->device = std::move(device);
    entry->release_number = info.release_number;
    entry->device_type = table_.DeviceTypeOf(info.vendor_id, info.product_id, L"");
    entry->kind = table_.KindOf(info.vendor_id, info.product_id, L"");
    if (entry->kind == kReceiverInterface) {
      if (const auto found = reported_links_.find(entry->path); found != reported_links_.end()) {
        entry->linked = found->second;
        still_present.insert(*found);
      }
    }
    entries_.push_back(std::move(entry));
  }
  reported_links_ = std::move(still_present);  // a receiver that went starts afresh
  opened_ = true;
}

void DeviceManager::CloseAll() {
  if (!opened_) return;
  opened_ = false;
  active_ = nullptr;
  for (auto& entry : entries_) {
    if (entry->device) entry->device->Close();
  }
  entries_.clear();
}

bool DeviceManager::EntriesOfSelected(std::vector<DeviceEntry*>& out) const {
  if (entries_.empty()) return false;
  out.clear();
  for (const auto& entry : entries_) {
    if (selected_device_type_ == 0 || entry->device_type == selected_device_type_) {
      out.push_back(entry.get());
    }
  }
  return true;
}

// ---- Selection and the active interface

void DeviceManager::SetSelectedDeviceType(int device_type) {
  selected_device_type_ = device_type;
  active_ = nullptr;
}

const DeviceEntry* DeviceManager::ActiveEntry() {
  if (active_ != nullptr) return active_;
  auto first = [this](auto&& accept) -> DeviceEntry* {
    for (const auto& entry : entries_) {
      if (entry->device_type == selected_device_type_ && accept(*entry)) return entry.get();
    }
    return nullptr;
  };
  DeviceEntry* chosen = first([](const DeviceEntry& e) { return e.kind == kWiredInterface; });
  if (chosen == nullptr) {
    chosen = first([](const DeviceEntry& e) { return e.kind == kSecondInterface; });
  }
  if (chosen == nullptr) {
    chosen =
        first([](const DeviceEntry& e) { return e.kind == kReceiverInterface && e.linked == 1; });
  }
  active_ = chosen;
  return chosen;
}

HidDevice* DeviceManager::ActiveDevice() {
  const DeviceEntry* entry = ActiveEntry();
  return entry != nullptr ? entry->device.get() : nullptr;
}

int DeviceManager::AvailableKind() const {
  bool kinds[3] = {false, false, false};
  for (const auto& entry : entries_) {
    if (entry->device_type == selected_device_type_ && entry->kind >= 0 && entry->kind <= 2) {
      kinds[entry->kind] = true;
    }
  }
  for (int kind : {kWiredInterface, kReceiverInterface, kSecondInterface}) {
    if (kinds[kind]) return kind;
  }
  return -1;
}

int DeviceManager::LinkStateOfKind(int device_type, int kind) const {
  for (const auto& entry : entries_) {
    if (entry->device_type == device_type && entry->kind == kind) return entry->linked;
  }
  return -1;
}

bool DeviceManager::BatteryOfWired(int device_type, int& battery, int& charging) const {
  for (const auto& entry : entries_) {
    if (entry->device_type == device_type && entry->kind == kWiredInterface) {
      battery = entry->battery;
      charging = entry->charging;
      return true;
    }
  }
  return false;
}

int DeviceManager::LinkStateOfMode(uint16_t vendor_id, uint16_t product_id,
                                   const std::wstring& product_name, int kind) const {
  for (const auto& entry : entries_) {
    if (entry->vendor_id != vendor_id || entry->product_id != product_id) continue;
    if (entry->kind != kind) continue;
    if (!product_name.empty() && entry->product_string != product_name) continue;
    return entry->linked;
  }
  return -1;
}

// ---- Receiver packets

int DeviceManager::SendReceiverPacket(DeviceEntry& receiver, uint8_t command,
                                      std::vector<uint8_t>& buffer, int& read) {
  HidDevice& device = *receiver.device;
  const std::size_t size = std::max<std::size_t>(
      {kMinReportBuffer, device.OutputReportLength(), device.InputReportLength()});
  buffer.assign(size, 0);
  buffer[1] = kReceiverClass;
  buffer[2] = command;
  buffer[5] = ReceiverDataLength(device.OutputReportLength());
  const std::size_t length = device.OutputReportLength() != 0 ? device.OutputReportLength() : 65;
  const int written = device.Write(buffer.data(), length);
  read = 0;
  if (written <= 0) return written;
  read = device.ReadTimeout(buffer.data(), std::min<std::size_t>(size, device.InputReportLength()),
                            kReceiverReplyMs);
  return written;
}

bool DeviceManager::QueryLink(DeviceEntry& receiver, uint16_t& vendor_id, uint16_t& product_id,
                              int& linked) {
  clock_->SleepFor(kQueryLinkPause);
  vendor_id = 0;
  product_id = 0;
  if (!receiver.device) return false;
  std::vector<uint8_t> buffer;
  int read = 0;
  const int written = SendReceiverPacket(receiver, kLinkRequestA, buffer, read);
  if (written > 0 && read > 0) {
    const LinkReport reply{buffer.data(), static_cast<std::size_t>(read)};
    if (wireless_vendor_ids_.contains(reply.VendorId())) {
      vendor_id = reply.VendorId();
      product_id = reply.ProductId();
      linked = 1;
      return true;
    }
  }
  // Request A named no keyboard: drain what is pending and ask in the notification
  // layout, which also carries the link state.
  uint8_t drain[kMinReportBuffer];
  (void)receiver.device->ReadTimeout(drain, sizeof drain, kDrainMs);
  if (SendReceiverPacket(receiver, kLinkRequestB, buffer, read) <= 0) return false;
  if (read > 0) {
    const LinkReport reply{buffer.data(), static_cast<std::size_t>(read)};
    if (reply.IsNotification()) {
      vendor_id = reply.VendorId();
      product_id = reply.ProductId();
      linked = reply.Linked() ? 1 : 0;
    }
  }
  return true;
}

void DeviceManager::AskReceiverLinks() {
  for (const auto& entry : entries_) {
    if (entry->kind != kReceiverInterface || !entry->device) continue;
    uint16_t vendor_id = 0;
    uint16_t product_id = 0;
    int linked = 0;
    (void)QueryLink(*entry, vendor_id, product_id, linked);
    TakeReportedLink(*entry, linked);
  }
}

bool DeviceManager::QueryBattery(DeviceEntry& receiver, int& battery, int& charging) {
  if (!receiver.device) return true;
  std::vector<uint8_t> buffer;
  int read = 0;
  (void)SendReceiverPacket(receiver, kLinkRequestA, buffer, read);
  if (SendReceiverPacket(receiver, kBatteryRequest, buffer, read) > 0 && read > 0) {
    const LinkReport reply{buffer.data(), static_cast<std::size_t>(read)};
    battery = reply.At(kBatteryLevelByte);
    charging = reply.At(kBatteryChargingByte);
  }
  (void)SendReceiverPacket(receiver, kCloseRequest, buffer, read);
  return true;
}

bool DeviceManager::PollNotification(PollBuffer& buffer, int& device_type) {
  for (const auto& entry : entries_) {
    if (entry->kind != kReceiverInterface || !entry->device) continue;
    buffer.fill(0);
    const int read = entry->device->ReadTimeout(buffer.data(), buffer.size(), kPollReadMs);
    if (read <= 0) continue;
    const LinkReport report{buffer.data(), static_cast<std::size_t>(read)};
    if (report.IsNotification()) {
      Trace("GetDeviceNotify 11 device notify data: %02X %02X %02X %02X %02X %02X \n", report.At(0),
            report.At(1), report.At(kNotifyTracedByte), report.At(kNotifyVendorId),
            report.At(kNotifyVendorId + 1), report.At(kNotifyLinkState));
      const int linked = report.Linked() ? 1 : 0;
      TakeReportedLink(*entry, linked);
      uint16_t vendor_id = report.VendorId();
      uint16_t product_id = report.ProductId();
      if (product_id == 0 && entry->linked == 1) {
        int queried_link = linked;
        (void)QueryLink(*entry, vendor_id, product_id, queried_link);
        (void)QueryBattery(*entry, entry->battery, entry->charging);
      }
      const int linked_type = table_.DeviceTypeOf(vendor_id, product_id, L"");
      if (entry->device_type != linked_type) active_ = nullptr;
      entry->device_type = linked_type;
      device_type = linked_type;
    }
    return true;
  }
  return false;
}

void DeviceManager::NoteLinkReport(const HidDevice* device, bool linked) {
  for (const auto& entry : entries_) {
    if (entry->device.get() != device || entry->kind != kReceiverInterface) continue;
    TakeReportedLink(*entry, linked ? 1 : 0);
    return;
  }
}

void DeviceManager::TakeReportedLink(DeviceEntry& receiver, int linked) {
  if (receiver.linked != linked) active_ = nullptr;  // the choice may change with it
  receiver.linked = linked;
  reported_links_[receiver.path] = linked;
}

}  // namespace quorvex
