#pragma once
// The main window's keyboard side: the controller runtime over the device manager and
// the profile database, with the window as its view. KeyboardDlg owns one (see
// KeyboardDlg::AttachDevices); it adds its steps and routes to the window:
//   set-up       kDeviceCatalogue: the catalogue and the stored model; hot-plug events
//                kDeviceMessageTarget: the window receives what the exchange posts
//                kStartWorker: the worker thread, task 1
//   orderly end  kStopWorker: the worker (given up on after 1000 ms), no more posts
//   messages     1715: a link change seen during a command queues task 2 or 3
//   controls     74: another model chosen in the device list
//                213: the factory reset
//   logind       suspend and resume pause and resume the worker

#include <memory>
#include <mutex>
#include <string>

#include "controller/controller_runtime.h"
#include "controller/controller_view.h"
#include "profile/profile_jobs.h"
#include "remap/key_functions.h"
#include "ui/widgets/widget_types.h"

namespace quorvex {

class KeyboardDlg;
class KeyboardCtrl;
class SleepWatcher;

// The seam implemented with the window's controls. Every call returns at once; what
// must happen on the GUI thread is queued there.
class KeyboardDlgView final : public ControllerView {
 public:
  explicit KeyboardDlgView(KeyboardDlg& window);
  ~KeyboardDlgView() override;

  // The runtime's state, for the selected model's battery in the frame.
  void SetState(const ControllerState* state) { state_ = state; }
  std::wstring ModelCaption() const;
  // A main page was shown (GUI thread): the page ShowMainPanels returns to.
  void NotePage(int page);
  std::wstring VersionCaption() const;

  void DeviceListCleared() override;
  void DeviceListAdded(const DeviceListItem& item) override;
  void DeviceStatesReset() override;
  void DeviceStateShown(int device_type, int kind, bool linked) override;
  void DeviceBatteryShown(int device_type, int kind, int battery, bool charging) override;
  void DeviceSelectionShown(int device_type) override;
  void ShowConnectedLook() override;
  void ShowDisconnectedLook() override;
  int CurrentTabIndex() const override;
  bool IsTabVisible(int tab_index) const override;
  bool IsMainTabLayoutVisible() const override;
  void SelectTab(int tab_index) override;
  void ShowMainPanels() override;
  void ShowModelCaption(const std::wstring& name) override;
  void ShowVersionCaption(const std::wstring& text) override;
  void ShowLinkButtons(bool website, bool feedback) override;
  KeyboardPicture* Picture() override;
  void ShowBusyDialog() override;
  bool EndBusyDialog() override;
  bool EndProgressDialog() override;
  void EnableMainWindow(bool enable) override;
  void ShowStoreFailure(int text, const std::string& reason) override;
  void PostWindowMessage(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) override;

 private:
  class PictureAdapter;
  void ShowBattery(int battery, bool charging);

  KeyboardDlg& window_;
  const ControllerState* state_ = nullptr;
  std::unique_ptr<PictureAdapter> picture_;
  mutable std::mutex mutex_;
  std::wstring model_caption_;
  std::wstring version_caption_;
  int last_main_page_ = -1;  // GUI thread
};

class MainWindowDevices {
 public:
  // Registers the steps and routes with `window`; call before the window is created.
  MainWindowDevices(KeyboardDlg& window, DeviceManager& manager, ProfileDatabase& database);
  ~MainWindowDevices();

  ControllerRuntime& Runtime() { return *runtime_; }
  // The services the pages call.
  ProfileJobs& Profiles() { return *profiles_; }
  KeyFunctions& Keys() { return *keys_; }
  KeyboardDlgView& View() { return view_; }

  // True once a worker was given up on in this process: its job may still use the
  // device manager, so the process should end without tearing that down.
  static bool WorkerAbandoned();

 private:
  LResult FactoryReset();
  // Stops the sleep watcher and the worker; notes a worker that had to be given up on.
  void StopWorker();

  KeyboardDlg& window_;
  KeyboardDlgView view_;
  std::unique_ptr<ControllerRuntime> runtime_;
  std::unique_ptr<ProfileJobs> profiles_;
  std::unique_ptr<KeyFunctions> keys_;
  std::unique_ptr<SleepWatcher> sleep_watcher_;
};

}  // namespace quorvex
