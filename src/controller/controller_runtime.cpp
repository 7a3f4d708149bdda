#include "controller/controller_runtime.h"

#include "app/paths.h"
#include "app/settings_store.h"

namespace quorvex {

ControllerRuntime::ControllerRuntime(DeviceManager& manager, ProfileDatabase& database,
                                     ControllerView& view)
    : manager_(manager),
      database_(database),
      view_(view),
      worker_(Worker::Create(state_, view, manager.GetClock())),
      exchange_(manager),
      models_(state_, view, database, manager),
      jobs_(manager, state_, view, models_, *worker_) {
  state_.DeviceList().SetMirror(&view_);
  jobs_.Register();
}

ControllerRuntime::~ControllerRuntime() {
  StopWorker();
  if (hotplug_attached_) manager_.Backend().SetHotplugHandler(nullptr);
  {
    std::lock_guard<std::mutex> lock(hotplug_gate_->mutex);
    hotplug_gate_->jobs = nullptr;
  }
  DetachMessageTarget();
  state_.DeviceList().SetMirror(nullptr);
}

void ControllerRuntime::LoadCatalogue(ModelSelection::ModelData model_data) {
  models_.LoadCatalogue(model_data);
  {
    std::lock_guard<std::mutex> lock(hotplug_gate_->mutex);
    hotplug_gate_->jobs = &jobs_;
  }
  manager_.Backend().SetHotplugHandler([gate = hotplug_gate_](const HotplugEvent& event) {
    std::lock_guard<std::mutex> lock(gate->mutex);
    if (gate->jobs != nullptr) gate->jobs->UpdateUSBDevice(event);
  });
  hotplug_attached_ = true;
}

void ControllerRuntime::AttachMessageTarget() {
  manager_.SetMessageTarget(&view_);
}

void ControllerRuntime::DetachMessageTarget() {
  manager_.SetMessageTarget(nullptr);
}

bool ControllerRuntime::StopWorker() {
  // Stopped before (or never started): no second wait for a thread given up on.
  if (!worker_->IsRunning()) return worker_->HasExited();
  return worker_->StopWorker();
}

bool ControllerRuntime::HandleWindowMessage(unsigned message, std::uintptr_t,
                                            std::intptr_t lparam) {
  if (message != kMessageLinkNotification) return false;
  worker_->Queue().Replace(lparam == 1 ? kTaskDeviceArrived : kTaskDeviceRemoved);
  return true;
}

void ControllerRuntime::ChooseModel(int device_type) {
  worker_->Queue().Clear();
  state_.SetConnected(false);
  state_.DeviceList().SelectDevice(device_type);
  WriteDeviceTypeSetting(device_type);
  models_.SelectModel(device_type);
  view_.ShowMainPanels();
  worker_->QueueTask(kTaskModelChosen);
}

ControllerRuntime::ResetOutcome ControllerRuntime::ResetModelDatabase() {
  if (!state_.DevicesPresent()) return {ResetResult::kNoInterface, {}};
  const std::wstring name = state_.Model().keyboard.name;
  database_.CloseIfOpen();
  std::string reason;
  if (!ProfileDatabase::DeleteDatabaseFile(DataFolder(), name)) {
    reason = "cannot remove " + ProfileDatabase::DatabaseFile(DataFolder(), name).string();
  } else if (!database_.OpenForDevice(DataFolder(), name)) {
    reason = database_.LastError();
  }
  // SelectModel opens the database again (the old one, when it could not be removed).
  models_.SelectModel(state_.SelectedModel());
  if (!reason.empty()) return {ResetResult::kDatabaseFailed, reason};
  view_.EnableMainWindow(false);
  // Opened before the task is queued, so the worker cannot end it before it exists.
  view_.ShowBusyDialog();
  worker_->QueueTask(kTaskFactoryReset);
  return {ResetResult::kQueued, {}};
}

}  // namespace quorvex
