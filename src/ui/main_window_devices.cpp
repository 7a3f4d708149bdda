#include "ui/main_window_devices.h"

#include <atomic>

#include "app/language_text.h"
#include "app/settings_store.h"
#include "app/text_ids.h"
#include "app/utf8.h"
#include "controller/sleep_watcher.h"
#include "ui/keyboard_dlg.h"
#include "ui/main_frame.h"
#include "ui/message_box.h"
#include "ui/update_process_dlg.h"
#include "ui/wait_dlg.h"
#include "ui/widgets/widgets.h"
#include "ui/window_ids.h"

namespace quorvex {

namespace {

std::atomic<bool> g_worker_abandoned{false};

}  // namespace

// ---- The window's keyboard side

MainWindowDevices::MainWindowDevices(KeyboardDlg& window, DeviceManager& manager,
                                     ProfileDatabase& database)
    : window_(window),
      view_(window),
      runtime_(std::make_unique<ControllerRuntime>(manager, database, view_)),
      profiles_(std::make_unique<ProfileJobs>(*runtime_)),
      keys_(std::make_unique<KeyFunctions>(*runtime_)) {
  using Step = KeyboardDlg::InitStep;
  view_.SetState(&runtime_->State());
  profiles_->Register();
  keys_->Register();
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
  window.RouteClick(kIdDeviceList, [this](unsigned, int, LParam device_type) {
    runtime_->ChooseModel(static_cast<int>(device_type));
    return 1;
  });
  window.RouteClick(kIdFactoryReset, [this](unsigned, int, LParam) { return FactoryReset(); });
  window.AddPageListener([this](int, int page) { view_.NotePage(page); });
}

MainWindowDevices::~MainWindowDevices() {
  StopWorker();
}

void MainWindowDevices::StopWorker() {
  sleep_watcher_.reset();
  if (!runtime_->StopWorker()) g_worker_abandoned = true;
}

bool MainWindowDevices::WorkerAbandoned() {
  return g_worker_abandoned.load();
}

LResult MainWindowDevices::FactoryReset() {
  window_.ShowOverlay(true);
  const int answer =
      ShowMessageBox(GetText(kTextFactoryResetTitle), GetText(kTextFactoryResetQuestion), &window_,
                     kMessageBoxConfirm);
  window_.ShowOverlay(false);
  if (answer != kResultOk) return 0;
  WriteSettingString(kSettingThemeBackground, L"");
  WriteSettingString(kSettingThemeBackgroundGif, L"");
  // With the setting cleared this is the shipped background.
  window_.LoadBKImage(FromUtf8(MainBackgroundImage().string()));
  const ControllerRuntime::ResetOutcome reset = runtime_->ResetModelDatabase();
  if (reset.result == ControllerRuntime::ResetResult::kDatabaseFailed) {
    ShowDatabaseFailure(window_, kTextCouldNotRecreateDatabase, reset.reason);
  }
  return reset.result == ControllerRuntime::ResetResult::kQueued ? 1 : 0;
}

}  // namespace quorvex
