#pragma once
// The keyboard side of a quorvexctl run: the backend the options choose (hidapi, or the
// simulated keyboard, traced or not), one device manager and the controller runtime
// the window uses, over a view without a window. The worker runs on the calling thread:
// a command queues the task the window would queue and runs it to completion.
//
// The services are the window's own: the profile service (profile list reload with the
// synchronisation, task 18), the key service (tasks 8 and 9, the key changes), the
// lighting service (tasks 12 to 15, the lighting changes), the macro service (task 11),
// the music lighting (the live frames of the music page's idle step) and the firmware
// service (task 22).

#include <memory>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/parsed.h"
#include "controller/controller_runtime.h"
#include "controller/headless_view.h"
#include "firmware/firmware_service.h"
#include "lighting/lighting_service.h"
#include "macro/macro_jobs.h"
#include "main/hid_setup.h"
#include "music/music_lighting.h"
#include "profile/profile_jobs.h"
#include "remap/key_functions.h"

namespace quorvex::cli {

class KeyboardSession {
 public:
  // Opens the backend and the runtime and selects the stored model (the caller stores
  // --model first). Nothing, with the reason, when the backend cannot be opened.
  static std::unique_ptr<KeyboardSession> Open(const GlobalOptions& global, InputProblem& problem);
  ~KeyboardSession();
  KeyboardSession(const KeyboardSession&) = delete;
  KeyboardSession& operator=(const KeyboardSession&) = delete;

  ControllerRuntime& Runtime() { return *runtime_; }
  ControllerState& State() { return runtime_->State(); }
  HeadlessView& View() { return view_; }
  DeviceManager& Manager() { return *manager_; }
  sim::Simulator* Simulator() const { return setup_->Simulator().get(); }

  KeyFunctions& Keys() { return *keys_; }
  MacroJobs& Macros() { return *macros_; }
  LightingService& Lighting() { return *lighting_; }
  MusicLighting& Music() { return *music_; }
  FirmwareService& Firmware() { return *firmware_; }
  // Where task 22 hands its percentages; nothing by default.
  void SetFirmwareProgress(FirmwareProgress progress) { firmware_progress_ = std::move(progress); }

  // Queues the task and runs the worker on this thread until the queue is empty.
  void RunTask(int code, TaskArguments arguments = {});
  // Runs the worker on this thread until what is queued has run.
  void RunQueuedTasks();

  // Task 4, as choosing the model in the device list does: enumerate, apply the
  // selection, reload the profile list and synchronise with a connected keyboard.
  // Nothing when the selected model is connected afterwards and what it reported is
  // stored, else why not.
  [[nodiscard]] std::optional<InputProblem> Connect();
  // Why the selected model cannot take commands now (after a refresh).
  std::string NotConnectedReason();
  // Why a connected keyboard gave no device information.
  std::string NoAnswerReason();

  // What the last synchronisation found (set by task 4 with a connected keyboard).
  std::optional<SynchronisationResult> LastSynchronisation() const {
    return profiles_->LastSynchronisation();
  }
  // What the last task 6 gave the keyboard.
  std::optional<KeyPush> LastKeyPush() const { return profiles_->LastKeyPush(); }

 private:
  KeyboardSession() = default;

  std::unique_ptr<HidSetup> setup_;
  std::unique_ptr<DeviceManager> manager_;
  HeadlessView view_;
  std::unique_ptr<ControllerRuntime> runtime_;
  std::unique_ptr<ProfileJobs> profiles_;
  std::unique_ptr<KeyFunctions> keys_;
  std::unique_ptr<MacroJobs> macros_;
  std::unique_ptr<LightingService> lighting_;
  std::unique_ptr<MusicLighting> music_;
  std::unique_ptr<FirmwareService> firmware_;
  FirmwareProgress firmware_progress_;
};

}  // namespace quorvex::cli
