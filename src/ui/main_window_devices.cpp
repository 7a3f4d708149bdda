#include "ui/main_window_devices.h"

#include <atomic>

#include "controller/sleep_watcher.h"
#include "device/message_poster.h"
#include "ui/keyboard_dlg.h"
#include "ui/message_box.h"
#include "ui/wait_dlg.h"
#include "ui/window_ids.h"

namespace quorvex {

namespace {

std::atomic<bool> g_worker_abandoned{false};

}  // namespace

// ---- The window's keyboard side

MainWindowDevices::MainWindowDevices(KeyboardDlg& window, DeviceManager& manager,
                                     ProfileDatabase& database)
    : view_(window),
      runtime_(std::make_unique<ControllerRuntime>(manager, database, view_)),
      profiles_(std::make_unique<ProfileJobs>(*runtime_)),
      keys_(std::make_unique<KeyFunctions>(*runtime_)),
      updates_(std::make_unique<ApplicationUpdates>(
          *runtime_,
          UpdateServiceOptions{
              .update_panel_visible = [&window] { return window.IsSettingsPanelShown(); },
              // Ends the process on the GUI thread, as the library's quit does.
              .end_application =
                  [this] { view_.PostWindowMessage(kMsgLibraryCommand, 0, kLibraryCommandQuit); },
          })) {
  using Step = KeyboardDlg::InitStep;
  view_.SetState(&runtime_->State());
  profiles_->Register();
  keys_->Register();
  updates_->Register();
  window.AddInitStep(Step::kDeviceCatalogue, [this] { runtime_->LoadCatalogue(); });
  window.AddInitStep(Step::kDeviceMessageTarget, [this] { runtime_->AttachMessageTarget(); });
  window.AddInitStep(Step::kStartWorker, [this] {
    sleep_watcher_ = std::make_unique<SleepWatcher>(
        [this](bool suspending) { runtime_->SetSuspended(suspending); });
    runtime_->StartWorker();
  });
  window.AddDestroyStep(KeyboardDlg::DestroyStep::kStopWorker, [this] {
    StopWorker();
    runtime_->DetachMessageTarget();
  });
  window.RouteWindowMessage(
      kMessageLinkNotification, [this](WParam wparam, LParam lparam) -> std::optional<LResult> {
        runtime_->HandleWindowMessage(kMessageLinkNotification, wparam, lparam);
        return 1;
      });
  // What the keyboard side opens, the tray's quit closes.
  window.AddQuitClosedWindow(KeyboardDlg::QuitClose::kMessageBox, CUIMessageBox::kWindowName);
  window.AddQuitClosedWindow(KeyboardDlg::QuitClose::kIndicators, WaitDlg::kWindowName);
}

MainWindowDevices::~MainWindowDevices() {
  StopWorker();
}

void MainWindowDevices::StopWorker() {
  sleep_watcher_.reset();
  updates_->CancelTransfers();
  if (!runtime_->StopWorker()) g_worker_abandoned = true;
}

bool MainWindowDevices::WorkerAbandoned() {
  return g_worker_abandoned.load();
}

}  // namespace quorvex
