#pragma once
// The connection state the main window owns, kept without any widget so that the
// window, the command-line tool and the tests run the same jobs over it: the selected
// model and its catalogue record, the connected flag and connection kind, whether any
// interface is open, the current page and profile, the last hot-plug event, the
// catalogue with the present flags of its interfaces, the layout tables of the
// selected model, what the keyboard reported at the last synchronisation, and the
// device list.
//
// Any thread. Flags are read as plain values: a stale read costs at most one cycle of
// the worker. Records are handed out as copies (the layout as a shared snapshot).

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controller/device_list_model.h"
#include "controller/keyboard_sync_state.h"
#include "device/catalogue.h"
#include "model/keyboard_layout.h"

namespace quorvex {

// The model the user works with, as SelectModel made it current.
struct SelectedModelRecord {
  int device_type = 0;
  CatalogueKeyboard keyboard;  // name, device info, pictures, bootloader ids
  // Its interfaces in load order; the first one's ids name the layout file.
  std::vector<CatalogueMode> modes;
};

// Hot-plug event kinds kept with the event's device type.
inline constexpr int kEventNone = 0;
inline constexpr int kEventArrival = 1;
inline constexpr int kEventRemoval = 2;

class ControllerState {
 public:
  ControllerState();

  // ---- Connection.
  bool IsConnected() const { return connected_.load(); }
  void SetConnected(bool connected) { connected_.store(connected); }
  // InterfaceKind of the interface that carries commands; -1 when none.
  int ConnectionKind() const { return connection_kind_.load(); }
  void SetConnectionKind(int kind) { connection_kind_.store(kind); }
  // At least one keyboard interface is open.
  bool DevicesPresent() const { return devices_present_.load(); }
  void SetDevicesPresent(bool present) { devices_present_.store(present); }

  // ---- Pages and profile.
  int CurrentPage() const { return current_page_.load(); }
  void SetCurrentPage(int page) { current_page_.store(page); }
  int CurrentProfile() const { return current_profile_.load(); }
  void SetCurrentProfile(int profile) { current_profile_.store(profile); }

  // ---- The last hot-plug event: the device type it concerned and its kind.
  int EventDeviceType() const { return event_device_type_.load(); }
  void SetEventDeviceType(int device_type) { event_device_type_.store(device_type); }
  int EventKind() const { return event_kind_.load(); }
  void SetEventKind(int kind) { event_kind_.store(kind); }

  // ---- Catalogue.
  void SetCatalogue(Catalogue catalogue);
  Catalogue CatalogueCopy() const;
  std::vector<CatalogueMode> Modes() const;
  CatalogueLinks Links() const;
  std::wstring SoftwareVersion() const;
  // Present flags of the catalogue interfaces, by index in Modes().
  void SetModePresent(std::size_t index, bool present);
  // Arrival: the device type of the first interface (load order) whose pattern occurs
  // in the upper-cased interface name; nothing when none matches.
  std::optional<int> ModelOfArrival(std::string_view interface_name) const;
  // Removal: the first present interface whose pattern occurs in the name loses its
  // present flag; its device type, or nothing when none matches.
  std::optional<int> TakeRemovedInterface(std::string_view interface_name);

  // ---- The selected model (SelectModel).
  int SelectedModel() const { return selected_model_.load(); }
  SelectedModelRecord Model() const;
  void SetModel(SelectedModelRecord model);
  // The selected model's layout tables; never null (an unusable layout when none).
  std::shared_ptr<const KeyboardLayout> Layout() const;
  void SetLayout(KeyboardLayout layout);

  // ---- What the keyboard reported at the last synchronisation.
  KeyboardSyncState SyncState() const;
  void SetSyncState(const KeyboardSyncState& sync_state);

  DeviceListModel& DeviceList() { return device_list_; }
  const DeviceListModel& DeviceList() const { return device_list_; }

 private:
  std::atomic<bool> connected_{false};
  std::atomic<int> connection_kind_{-1};
  std::atomic<bool> devices_present_{false};
  std::atomic<int> current_page_{0};
  std::atomic<int> current_profile_{1};
  std::atomic<int> event_device_type_{0};
  std::atomic<int> event_kind_{kEventNone};
  std::atomic<int> selected_model_{0};

  mutable std::mutex mutex_;
  Catalogue catalogue_;
  SelectedModelRecord model_;
  std::shared_ptr<const KeyboardLayout> layout_;
  KeyboardSyncState sync_state_;

  DeviceListModel device_list_;
};

// The upper-cased interface name the catalogue patterns are matched against.
std::string UpperInterfaceName(std::string_view name);

}  // namespace quorvex
