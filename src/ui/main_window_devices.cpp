#include "ui/main_window_devices.h"

#include <atomic>

#include "controller/sleep_watcher.h"
#include "device/message_poster.h"
#include "music/pulse_capture.h"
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
      macros_(std::make_unique<MacroJobs>(*runtime_)),
      lighting_(std::make_unique<LightingService>(*runtime_)),
      music_(std::make_unique<MusicLighting>(*runtime_, manager.GetClock())),
      // The progress dialog takes the upgrade's percentages as the download's.
      firmware_(std::make_unique<FirmwareService>(
          *runtime_,
          [this](int percent) { view_.PostWindowMessage(kMsgDownloadProgress, 0, percent); })),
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
  macros_->Register();
  lighting_->Register();
  profiles_->AddActivationStep([this](int id) { (void)lighting_->ApplyProfileLighting(id); });
  music_->Register();
  music_->SetLightingRestore(
      [this] { (void)lighting_->QueueProfileLighting(runtime_->State().CurrentProfile()); });
  firmware_->Register();
  updates_->Register();
  // The start-up task opens the model's database, off the GUI thread.
  window.AddInitStep(Step::kDeviceCatalogue,
                     [this] { runtime_->LoadCatalogue(ModelSelection::ModelData::kOnStartup); });
  window.AddInitStep(Step::kDeviceMessageTarget, [this] { runtime_->AttachMessageTarget(); });
  window.AddInitStep(Step::kStartWorker, [this, &window] {
    sleep_watcher_ = std::make_unique<SleepWatcher>(
        [this](bool suspending) { runtime_->SetSuspended(suspending); });
    if (!music_source_) music_source_ = std::make_shared<music::PulseLoopbackCapture>();
    // The music page shows what the capture is doing; its changes come on the capture's
    // own thread.
    music_source_->SetStatusListener(
        [&window](music::CaptureStatus) { window.PostMessage(kMsgMusicSoundState); });
    // The start-up task starts the capture: connecting to the sound server is no work for
    // the GUI thread while it builds the window.
    runtime_->Jobs().AddStartStep([this] { music_->Start(music_source_); });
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
  if (music_source_) music_source_->SetStatusListener(nullptr);
  sleep_watcher_.reset();
  updates_->CancelTransfers();
  if (!runtime_->StopWorker()) g_worker_abandoned = true;
  // After the worker: its start-up task starts the renderer.
  if (!g_worker_abandoned) music_->Renderer().Stop();
}

bool MainWindowDevices::WorkerAbandoned() {
  return g_worker_abandoned.load();
}

}  // namespace quorvex
