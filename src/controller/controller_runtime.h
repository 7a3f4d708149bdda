#pragma once
// Everything the main window runs its keyboard through, without the window: the
// connection state, the worker with its job table, the command exchange, the model
// selection and the device jobs, wired to one device manager, one profile database and
// one view. KeyboardDlg builds it over itself; quorvexctl and the tests build it over a
// view of their own and drive the worker on their own thread.
//
//   window set-up:  LoadCatalogue, AttachMessageTarget, StartWorker (queues task 1)
//   window end:     StopWorker, DetachMessageTarget
//   window thread:  HandleWindowMessage, SetSuspended, ChooseModel, ResetModelDatabase

#include <memory>
#include <mutex>

#include "controller/controller_state.h"
#include "controller/controller_view.h"
#include "controller/device_jobs.h"
#include "controller/model_selection.h"
#include "controller/worker.h"
#include "db/profile_database.h"
#include "device/device_manager.h"
#include "protocol/command_exchange.h"

namespace quorvex {

class ControllerRuntime {
 public:
  // The worker's time comes from the manager's clock.
  ControllerRuntime(DeviceManager& manager, ProfileDatabase& database, ControllerView& view);
  // Stops the worker (giving up after 1000 ms), stops hot-plug delivery and posting.
  ~ControllerRuntime();
  ControllerRuntime(const ControllerRuntime&) = delete;
  ControllerRuntime& operator=(const ControllerRuntime&) = delete;

  ControllerState& State() { return state_; }
  Worker& GetWorker() { return *worker_; }
  CommandChannel& Channel() { return exchange_; }
  CommandExchange& Exchange() { return exchange_; }
  ModelSelection& Models() { return models_; }
  DeviceJobs& Jobs() { return jobs_; }
  DeviceManager& Manager() { return manager_; }
  ProfileDatabase& Database() { return database_; }
  ControllerView& View() { return view_; }

  // ---- Set-up and end.
  // Loads the catalogue and selects the stored model (ModelSelection::LoadCatalogue),
  // then takes the backend's hot-plug events (UpdateUSBDevice).
  void LoadCatalogue(ModelSelection::ModelData model_data = ModelSelection::ModelData::kOpenNow);
  // Makes the view the target of the messages the exchange posts.
  void AttachMessageTarget();
  void DetachMessageTarget();
  // Starts the worker thread and queues task 1.
  bool StartWorker() { return worker_->StartWorker(); }
  // False when a job still ran after 1000 ms: the thread was left to end by itself, and
  // whatever its job uses must stay alive (the process should end without tearing down
  // the device manager).
  bool StopWorker();

  // ---- Window thread.
  // The messages the runtime owns: 1715 (a link notification posted by the exchange)
  // queues task 2 for lParam 1, else task 3, discarding what was queued. True when the
  // message was one of them.
  bool HandleWindowMessage(unsigned message, std::uintptr_t wparam, std::intptr_t lparam);
  // Suspend (true) and resume: the worker's paused flag.
  void SetSuspended(bool suspended) { worker_->SetPaused(suspended); }
  // Another model chosen in the device list: discard the queue, mark not connected,
  // make it the selected model (device list, "DeviceType", SelectModel), show the main
  // panels, queue task 4. The device manager takes the selection when task 4 applies it.
  void ChooseModel(int device_type);
  // The factory reset's database part: with a keyboard interface present, recreate the
  // selected model's profile database, select the model again, disable the window, open
  // the busy indicator and queue task 18. Nothing is done without an interface; when the
  // database cannot be recreated the keyboard is not reset either, and `reason` says why.
  enum class ResetResult { kQueued, kNoInterface, kDatabaseFailed };
  struct ResetOutcome {
    ResetResult result = ResetResult::kNoInterface;
    std::string reason;
  };
  [[nodiscard]] ResetOutcome ResetModelDatabase();

 private:
  DeviceManager& manager_;
  ProfileDatabase& database_;
  ControllerView& view_;
  ControllerState state_;
  std::shared_ptr<Worker> worker_;
  CommandExchange exchange_;
  ModelSelection models_;
  DeviceJobs jobs_;
  // What the backend's hot-plug handler reaches; cleared (under its lock) when the
  // runtime goes, so a handler still running on the monitor's thread finishes first
  // and a later one finds nothing.
  struct HotplugGate {
    std::mutex mutex;
    DeviceJobs* jobs = nullptr;
  };
  std::shared_ptr<HotplugGate> hotplug_gate_ = std::make_shared<HotplugGate>();
  bool hotplug_attached_ = false;
};

}  // namespace quorvex
