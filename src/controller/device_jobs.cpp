#include "controller/device_jobs.h"

#include "app/settings_store.h"
#include "app/trace.h"
#include "device/receiver_link.h"

namespace quorvex {

int ChooseTab(int device_type, int current_tab, const std::function<bool(int)>& tab_visible) {
  int tab = current_tab;
  if (device_type >= kTabFourModelsFirst && device_type <= kTabFourModelsLast && tab >= 1 &&
      tab <= 3) {
    tab = 4;
  }
  if (!tab_visible(tab)) tab = 1;
  return tab;
}

DeviceJobs::DeviceJobs(DeviceManager& manager, ControllerState& state, ControllerView& view,
                       ModelSelection& models, Worker& worker)
    : manager_(manager), state_(state), view_(view), models_(models), worker_(worker) {}

void DeviceJobs::Register() {
  worker_.RegisterJob(kTaskStartup, [this] { StartupTask(); });
  worker_.RegisterJob(kTaskDeviceArrived, [this] { HotplugTask(kTaskDeviceArrived); });
  worker_.RegisterJob(kTaskDeviceRemoved, [this] { HotplugTask(kTaskDeviceRemoved); });
  worker_.RegisterJob(kTaskModelChosen, [this] { ModelChosenTask(); });
  worker_.SetIdlePoll([this] { PollAndHandle(); });
}

void DeviceJobs::AddStartStep(Step step) {
  std::lock_guard<std::mutex> lock(steps_mutex_);
  start_steps_.push_back(std::move(step));
}

void DeviceJobs::AddModelReloadStep(Step step) {
  std::lock_guard<std::mutex> lock(steps_mutex_);
  reload_steps_.push_back(std::move(step));
}

void DeviceJobs::RunSteps(const std::vector<Step>& steps) {
  std::vector<Step> copy;
  {
    std::lock_guard<std::mutex> lock(steps_mutex_);
    copy = steps;
  }
  for (const Step& step : copy) {
    if (step) step();
  }
}

// ---- Refresh and selection

void DeviceJobs::Refresh() {
  state_.SetConnected(false);
  manager_.CloseAll();
  manager_.Enumerate();
  const int stored = ReadDeviceTypeSetting();
  manager_.SetSelectedDeviceType(0);

  DeviceListModel& list = state_.DeviceList();
  std::vector<DeviceEntry*> entries;
  (void)manager_.EntriesOfSelected(entries);
  list.ResetDeviceState();
  for (const DeviceEntry* entry : entries) {
    list.SetDeviceState(entry->device_type, entry->kind, entry->linked == 1);
    list.SetDeviceBattery(entry->device_type, entry->kind, entry->battery, entry->charging != 0);
  }
  list.SelectDevice(stored);

  const std::vector<CatalogueMode> modes = state_.Modes();
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const CatalogueMode& mode = modes[i];
    const int link =
        manager_.LinkStateOfMode(mode.vendor_id, mode.product_id, mode.product_name, mode.kind);
    state_.SetModePresent(i, link >= 0);
    if (link > 0) state_.SetConnected(true);
  }
  WriteDeviceTypeSetting(list.GetCurDeviceType());
  state_.SetDevicesPresent(!manager_.Entries().empty());
}

void DeviceJobs::ShowConnected(int device_type) {
  view_.ShowConnectedLook();
  view_.SelectTab(ChooseTab(device_type, view_.CurrentTabIndex(),
                            [this](int tab) { return view_.IsTabVisible(tab); }));
}

void DeviceJobs::ApplySelection() {
  if (state_.DevicesPresent()) {
    const int selected = state_.DeviceList().GetCurDeviceType();
    manager_.SetSelectedDeviceType(selected);
    WriteDeviceTypeSetting(selected);
    models_.SelectModel(selected);
    const int kind = manager_.AvailableKind();
    state_.SetConnectionKind(kind);
    const bool connected =
        kind == kWiredInterface || ((kind == kReceiverInterface || kind == kSecondInterface) &&
                                    manager_.LinkStateOfKind(selected, kind) != 0);
    state_.SetConnected(connected);
    if (connected) {
      ShowConnected(selected);
    } else {
      view_.ShowDisconnectedLook();
    }
  } else {
    state_.SetConnected(false);
    state_.SetConnectionKind(-1);
    view_.ShowDisconnectedLook();
  }
  state_.SetEventKind(kEventNone);
}

// ---- Tasks

void DeviceJobs::StartupTask() {
  if (started_) return;
  started_ = true;
  Refresh();
  ApplySelection();
  // Without a keyboard the selection opens nothing: the model the catalogue loading
  // made current gets its database and layout here.
  models_.OpenDeferredModelData();
  RunSteps(start_steps_);
  Trace("Trd_Startup: devices %s\n", state_.IsConnected() ? "connected" : "not connected");
}

void DeviceJobs::HotplugTask(int code) {
  manager_.GetClock()->SleepFor(kHotplugSettle);
  worker_.Queue().Clear();
  if (state_.EventDeviceType() == state_.SelectedModel()) view_.SelectTab(0);
  Trace(code == kTaskDeviceArrived ? "Trd_DeviceInstall \n" : "Trd_DeviceUnInstall \n");
  Refresh();
  ApplySelection();
}

void DeviceJobs::ModelChosenTask() {
  Refresh();
  ApplySelection();
  RunSteps(reload_steps_);
}

// ---- Receiver notifications

bool DeviceJobs::PollAndHandle() {
  PollBuffer buffer{};
  int device_type = 0;
  if (!manager_.PollNotification(buffer, device_type)) return false;
  HandleNotification(buffer, device_type);
  return true;
}

void DeviceJobs::HandleNotification(const PollBuffer& buffer, int device_type) {
  const LinkReport report{buffer.data(), buffer.size()};
  if (report.At(0) != 0) {
    Trace("device notify data: %02X %02X %02X %02X %02X %02X\xEF\xBC\x8C dev_type\xEF\xBC\x9A%d \n",
          report.At(0), report.At(1), report.At(kNotifyTracedByte), report.At(kNotifyVendorId),
          report.At(kNotifyVendorId + 1), report.At(kNotifyLinkState), device_type);
  }
  if (!report.IsNotification()) return;
  const bool linked = report.Linked();
  DeviceListModel& list = state_.DeviceList();
  list.SetDeviceState(device_type, kReceiverInterface, linked);
  if (!linked) {
    list.SetDeviceState(device_type, kWiredInterface,
                        manager_.LinkStateOfKind(device_type, kWiredInterface) == 1);
  }

  if (device_type == state_.SelectedModel()) {
    if (linked) {
      state_.SetConnected(true);
      view_.SelectTab(0);
      view_.ShowConnectedLook();
      int battery = 0, charging = 0;
      if (manager_.BatteryOfWired(device_type, battery, charging) && battery > 0) {
        list.SetDeviceBattery(device_type, kWiredInterface, battery, charging != 0);
      }
      return;
    }
    const int kind = manager_.AvailableKind();
    state_.SetConnectionKind(kind);
    if (kind == kReceiverInterface) {
      // Only the receiver is left and its keyboard is gone. Enumerating again would
      // count the receiver as linked, so the window stays disconnected until the
      // receiver reports the keyboard back.
      state_.SetConnected(false);
      view_.ShowDisconnectedLook();
      return;
    }
  } else if (!view_.IsMainTabLayoutVisible()) {
    return;
  }
  state_.SetEventDeviceType(device_type);
  Refresh();
  ApplySelection();
}

// ---- Hot-plug

void DeviceJobs::UpdateUSBDevice(const HotplugEvent& event) {
  Trace("UpdateUSBDevice \n");
  if (event.kind == HotplugKind::kArrival) {
    const std::optional<int> device_type = state_.ModelOfArrival(event.interface_name);
    if (!device_type) return;
    state_.SetEventDeviceType(*device_type);
    if (!ProbeCommandInterface(manager_.Backend(), event.path)) return;
    state_.SetEventKind(kEventArrival);
    // The device set changes: what was queued for the old one is stale.
    worker_.Queue().Replace(kTaskDeviceArrived);
  } else {
    const std::optional<int> device_type = state_.TakeRemovedInterface(event.interface_name);
    if (!device_type) return;
    state_.SetEventDeviceType(*device_type);
    state_.SetEventKind(kEventRemoval);
    worker_.Queue().Replace(kTaskDeviceRemoved);
  }
}

}  // namespace quorvex
