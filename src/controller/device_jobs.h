#pragma once
// The device jobs of the worker and the hot-plug handler: they keep the device
// manager's interfaces, the device list and the connection state in step with what is
// plugged in and linked.
//
//   Refresh         re-enumerate, show every interface's state, mark catalogue
//                   interfaces present, keep the device list's selection
//   ApplySelection  make the list's selection the selected model and decide whether it
//                   is connected, and how the window looks
//   tasks 1 to 4    start-up, arrival, removal, another model chosen
//   idle poll       one receiver notification, handled
//   UpdateUSBDevice a hot-plug event turned into task 2 or 3 (any thread)

#include <functional>
#include <mutex>
#include <vector>

#include "controller/controller_state.h"
#include "controller/controller_view.h"
#include "controller/model_selection.h"
#include "controller/worker.h"
#include "device/device_manager.h"

namespace quorvex {

// Models with these device types open on tab 4 where others show tabs 1 to 3.
inline constexpr int kTabFourModelsFirst = 150;
inline constexpr int kTabFourModelsLast = 180;
// Task 2 and 3 let the interfaces settle before enumerating.
inline constexpr std::chrono::milliseconds kHotplugSettle{200};

// The tab ApplySelection shows for a connected model: the current tab, except that
// models 150 to 180 take tab 4 instead of tabs 1 to 3; a tab that is not visible falls
// back to tab 1.
int ChooseTab(int device_type, int current_tab, const std::function<bool(int)>& tab_visible);

class DeviceJobs {
 public:
  using Step = std::function<void()>;

  DeviceJobs(DeviceManager& manager, ControllerState& state, ControllerView& view,
             ModelSelection& models, Worker& worker);

  // Registers tasks 1 to 4 and the idle poll with the worker.
  void Register();

  // Steps of later subsystems: task 1 ends with the start steps (the audio capture),
  // task 4 with the reload steps (the profile list, the lighting selection).
  void AddStartStep(Step step);
  void AddModelReloadStep(Step step);

  // Worker thread.
  void Refresh();
  void ApplySelection();
  void StartupTask();
  void HotplugTask(int code);  // 2 or 3
  void ModelChosenTask();
  // One poll of the receivers and the handling of a notification; true when a
  // receiver delivered a report.
  bool PollAndHandle();
  void HandleNotification(const PollBuffer& buffer, int device_type);

  // Any thread: the hot-plug handler. Arrival of an interface whose catalogue pattern
  // matches and that is a command interface, or removal of a present one, discards the
  // queued tasks and queues task 2 or 3.
  void UpdateUSBDevice(const HotplugEvent& event);

 private:
  void ShowConnected(int device_type);
  void RunSteps(const std::vector<Step>& steps);

  DeviceManager& manager_;
  ControllerState& state_;
  ControllerView& view_;
  ModelSelection& models_;
  Worker& worker_;
  bool started_ = false;  // task 1 ran

  std::mutex steps_mutex_;
  std::vector<Step> start_steps_;
  std::vector<Step> reload_steps_;
};

}  // namespace quorvex
