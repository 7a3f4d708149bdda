#include "controller/device_list_model.h"

#include <algorithm>

namespace quorvex {

void DeviceListModel::SetMirror(DeviceListMirror* mirror) {
  std::lock_guard<std::mutex> lock(mutex_);
  mirror_ = mirror;
}

void DeviceListModel::AddDevice(const std::wstring& name, int device_type,
                                const std::filesystem::path& disconnected_picture,
                                const std::filesystem::path& connected_picture) {
  std::lock_guard<std::mutex> lock(mutex_);
  DeviceListItem item;
  item.name = name;
  item.device_type = device_type;
  item.disconnected_picture = disconnected_picture;
  item.connected_picture = connected_picture;
  items_.push_back(item);
  if (mirror_ != nullptr) mirror_->DeviceListAdded(item);
}

void DeviceListModel::ClearDevices() {
  std::lock_guard<std::mutex> lock(mutex_);
  items_.clear();
  current_ = -1;
  if (mirror_ != nullptr) mirror_->DeviceListCleared();
}

int DeviceListModel::GetDeviceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(items_.size());
}

std::vector<DeviceListItem> DeviceListModel::Items() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return items_;
}

void DeviceListModel::ResetDeviceState() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (DeviceListItem& item : items_) {
    item.linked.fill(false);
    item.battery.fill(-1);
    item.charging.fill(false);
  }
  if (mirror_ != nullptr) mirror_->DeviceStatesReset();
}

void DeviceListModel::SetDeviceState(int device_type, int kind, bool linked) {
  std::lock_guard<std::mutex> lock(mutex_);
  DeviceListItem* item = FindLocked(device_type);
  if (item == nullptr || kind < 0 || kind >= kDeviceListKinds) return;
  item->linked[static_cast<std::size_t>(kind)] = linked;
  if (mirror_ != nullptr) mirror_->DeviceStateShown(device_type, kind, linked);
}

void DeviceListModel::SetDeviceBattery(int device_type, int kind, int battery, bool charging) {
  std::lock_guard<std::mutex> lock(mutex_);
  DeviceListItem* item = FindLocked(device_type);
  if (item == nullptr || kind < 0 || kind >= kDeviceListKinds) return;
  item->battery[static_cast<std::size_t>(kind)] = battery;
  item->charging[static_cast<std::size_t>(kind)] = charging;
  if (mirror_ != nullptr) mirror_->DeviceBatteryShown(device_type, kind, battery, charging);
}

bool DeviceListModel::IsDeviceConnected(int device_type) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const DeviceListItem* item = FindLocked(device_type);
  return item != nullptr &&
         std::any_of(item->linked.begin(), item->linked.end(), [](bool b) { return b; });
}

bool DeviceListModel::SelectDevice(int device_type) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].device_type != device_type) continue;
    current_ = static_cast<int>(i);
    if (mirror_ != nullptr) mirror_->DeviceSelectionShown(device_type);
    return true;
  }
  return false;
}

int DeviceListModel::GetCurDeviceType() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return current_ >= 0 ? items_[static_cast<std::size_t>(current_)].device_type : 0;
}

int DeviceListModel::GetCurSel() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return current_;
}

int DeviceListModel::GetDeviceType(int index) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (index < 0 || index >= static_cast<int>(items_.size())) return 0;
  return items_[static_cast<std::size_t>(index)].device_type;
}

DeviceListItem* DeviceListModel::FindLocked(int device_type) {
  for (DeviceListItem& item : items_) {
    if (item.device_type == device_type) return &item;
  }
  return nullptr;
}

const DeviceListItem* DeviceListModel::FindLocked(int device_type) const {
  for (const DeviceListItem& item : items_) {
    if (item.device_type == device_type) return &item;
  }
  return nullptr;
}

}  // namespace quorvex
