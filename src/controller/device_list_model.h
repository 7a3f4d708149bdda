#pragma once
// The device list of the home page without its widget: the catalogue's keyboard models
// in load order, the link state and battery of each model's interfaces, and the
// selected model. The window's device list control mirrors every change through a
// DeviceListMirror; the command-line tool and the tests read the model itself.
//
// Any thread. Mirror calls are made in the order of the changes, while the model's
// lock is held, so a mirror must not call back into the model.

#include <array>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace quorvex {

inline constexpr int kDeviceListKinds = 3;  // wired, receiver, second interface

struct DeviceListItem {
  std::wstring name;
  int device_type = 0;
  std::filesystem::path disconnected_picture;
  std::filesystem::path connected_picture;
  std::array<bool, kDeviceListKinds> linked{};
  std::array<int, kDeviceListKinds> battery{-1, -1, -1};  // percent; below 0 unknown
  std::array<bool, kDeviceListKinds> charging{};
};

// What the window's device list is told; each call repeats one change of the model.
class DeviceListMirror {
 public:
  virtual ~DeviceListMirror() = default;
  virtual void DeviceListCleared() = 0;
  virtual void DeviceListAdded(const DeviceListItem& item) = 0;
  virtual void DeviceStatesReset() = 0;
  virtual void DeviceStateShown(int device_type, int kind, bool linked) = 0;
  virtual void DeviceBatteryShown(int device_type, int kind, int battery, bool charging) = 0;
  // The model of that device type became the selected one.
  virtual void DeviceSelectionShown(int device_type) = 0;
};

class DeviceListModel {
 public:
  // Null stops the mirroring.
  void SetMirror(DeviceListMirror* mirror);

  void AddDevice(const std::wstring& name, int device_type,
                 const std::filesystem::path& disconnected_picture,
                 const std::filesystem::path& connected_picture);
  void ClearDevices();  // also clears the selection
  int GetDeviceCount() const;
  std::vector<DeviceListItem> Items() const;

  // Every interface of every model back to not linked, battery unknown.
  void ResetDeviceState();
  // Ignored for a model the list does not hold or a kind outside 0..2.
  void SetDeviceState(int device_type, int kind, bool linked);
  void SetDeviceBattery(int device_type, int kind, int battery, bool charging);
  // A model counts as connected while any of its interfaces is linked.
  bool IsDeviceConnected(int device_type) const;

  // Selects the model; false (selection unchanged) when the list does not hold it.
  bool SelectDevice(int device_type);
  // The selected model's device type; 0 when none is selected.
  int GetCurDeviceType() const;
  // Index of the selected model; -1 when none.
  int GetCurSel() const;
  // Device type of the model at `index`; 0 when out of range.
  int GetDeviceType(int index) const;

 private:
  DeviceListItem* FindLocked(int device_type);
  const DeviceListItem* FindLocked(int device_type) const;

  mutable std::mutex mutex_;
  DeviceListMirror* mirror_ = nullptr;
  std::vector<DeviceListItem> items_;
  int current_ = -1;
};

}  // namespace quorvex
