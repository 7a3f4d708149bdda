#pragma once
// The main window's keyboard side: the controller runtime over the device manager and
// the profile database, with the window as its view (KeyboardDlgView), and the services
// the pages call (Profiles, Keys, Lighting, Macros, Music, Firmware, Updates), whose jobs it
// registers with the worker. KeyboardDlg owns one (see KeyboardDlg::AttachDevices); it
// adds its steps and routes to the window:
//   set-up       kDeviceCatalogue: the catalogue and the stored model; hot-plug events
//                kDeviceMessageTarget: the window receives what the exchange posts
//                kStartWorker: the worker thread, task 1, and the music renderer on
//                the sound server's playback monitor (or the source a test set)
//   orderly end  kStopWorker: the music renderer, the worker (given up on after
//                1000 ms), no more posts
//   messages     1715: a link change seen during a command queues task 2 or 3
//   logind       suspend and resume pause and resume the worker
// The pages route their own controls (ui/pages/).

#include <memory>

#include "controller/controller_runtime.h"
#include "firmware/firmware_service.h"
#include "lighting/lighting_service.h"
#include "macro/macro_jobs.h"
#include "music/music_lighting.h"
#include "profile/profile_jobs.h"
#include "remap/key_functions.h"
#include "ui/keyboard_dlg_view.h"
#include "ui/widgets/widget_types.h"
#include "update/application_updates.h"

namespace quorvex {

class KeyboardDlg;
class SleepWatcher;

class MainWindowDevices {
 public:
  // Registers the steps and routes with `window`; call before the window is created.
  MainWindowDevices(KeyboardDlg& window, DeviceManager& manager, ProfileDatabase& database);
  ~MainWindowDevices();

  ControllerRuntime& Runtime() { return *runtime_; }
  // The services the pages call.
  ProfileJobs& Profiles() { return *profiles_; }
  KeyFunctions& Keys() { return *keys_; }
  MacroJobs& Macros() { return *macros_; }
  LightingService& Lighting() { return *lighting_; }
  MusicLighting& Music() { return *music_; }
  FirmwareService& Firmware() { return *firmware_; }
  ApplicationUpdates& Updates() { return *updates_; }
  KeyboardDlgView& View() { return view_; }

  // The sound the music page follows, in place of the sound server's playback monitor;
  // call before the window is created (tests).
  void SetMusicSource(std::shared_ptr<music::AudioCapture> source) {
    music_source_ = std::move(source);
  }

  // True once a worker was given up on in this process: its job may still use the
  // device manager, so the process should end without tearing that down.
  static bool WorkerAbandoned();

 private:
  // Stops the sleep watcher and the worker; notes a worker that had to be given up on.
  void StopWorker();

  KeyboardDlgView view_;
  std::unique_ptr<ControllerRuntime> runtime_;
  std::unique_ptr<ProfileJobs> profiles_;
  std::unique_ptr<KeyFunctions> keys_;
  std::unique_ptr<MacroJobs> macros_;
  std::unique_ptr<LightingService> lighting_;
  std::unique_ptr<MusicLighting> music_;
  std::shared_ptr<music::AudioCapture> music_source_;
  std::unique_ptr<FirmwareService> firmware_;
  std::unique_ptr<ApplicationUpdates> updates_;
  std::unique_ptr<SleepWatcher> sleep_watcher_;
};

}  // namespace quorvex
