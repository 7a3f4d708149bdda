#pragma once
// The device list of the home page and the key-test list of the key page.

#include <algorithm>
#include <array>
#include <vector>

#include "ui/widgets/basic_controls.h"

namespace quorvex {

// The keyboard models of the catalogue as cards with their pictures. A model counts as
// connected while any of its interfaces (kind 0 wired, 1 receiver, 2 second interface)
// is linked. A click on a card selects that model and notifies 2 with its device type.
class CDeviceList : public MControl {
 public:
  static constexpr int kInterfaceKinds = 3;

  explicit CDeviceList(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"CDeviceList"; }
  // Pictures are file names in the device folder of the shipped data, or absolute.
  void AddDevice(const std::wstring& name, int device_type, const std::wstring& disconnected_image,
                 const std::wstring& connected_image);
  void ClearDevices();
  int GetDeviceCount() const;
  // Every interface of every model back to not linked, without battery.
  void ResetDeviceState();
  void SetDeviceState(int device_type, int kind, bool linked);
  bool IsDeviceConnected(int device_type) const;
  // Battery in percent (below 0: unknown).
  void SetDeviceBattery(int device_type, int kind, int battery, bool charging);
  int GetDeviceBattery(int device_type, int kind) const;
  // Selects the model; false (selection unchanged) when the list does not hold it.
  bool SelectDevice(int device_type);
  // The selected model's device type; 0 when none is selected.
  int GetCurDeviceType() const;
  int GetCurSel() const;
  // The device type of the model at `index`; 0 when out of range.
  int GetDeviceType(int index) const;
  // The small status picture drawn on each card.
  void SetStatusImage(const std::wstring& image);

 protected:
  void Paint(QPainter& painter, const QRect& area) override;
  void OnMousePress(QMouseEvent* event) override;
  void OnMouseMove(QMouseEvent* event) override;
  void OnHoverChanged(bool hovered) override;

 private:
  struct Device {
    std::wstring name;
    int device_type = 0;
    std::wstring disconnected_image;  // absolute paths, or empty
    std::wstring connected_image;
    std::array<bool, kInterfaceKinds> linked{};
    std::array<int, kInterfaceKinds> battery{-1, -1, -1};
    std::array<bool, kInterfaceKinds> charging{};
    bool Connected() const { return std::find(linked.begin(), linked.end(), true) != linked.end(); }
  };
  std::vector<QRect> CardsLocked(const QRect& area) const;
  int CardAt(const QPoint& point) const;  // mutex_ held
  // The index of the model; -1 when the list does not hold it. mutex_ held.
  int IndexLocked(int device_type) const;

  std::vector<Device> devices_;
  int current_ = -1;
  std::wstring status_image_;
  int hover_card_ = -1;  // GUI thread
};

// The keys and buttons held down during the key test, in the order they were pressed.
class CKeyTestCtrl : public MControl {
 public:
  explicit CKeyTestCtrl(const ControlInit& init);
  const wchar_t* GetClassName() const override { return L"CKeyTestCtrl"; }
  // Adds a key; a key id already listed is not added again.
  void AddKey(const std::wstring& name, int id);
  void RemoveKey(int id);
  void ClearKeys();
  int GetKeyCount() const;
  std::vector<std::pair<int, std::wstring>> GetKeys() const;

 protected:
  void Paint(QPainter& painter, const QRect& area) override;

 private:
  std::vector<std::pair<int, std::wstring>> keys_;
};

}  // namespace quorvex
