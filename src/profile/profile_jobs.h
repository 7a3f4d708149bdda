#pragma once
// The profile service's worker jobs, the same for the window and for quorvexctl:
//   model reload (task 4, after the device jobs)  fill the profile list (the default
//        profiles for an empty database), make its active profile current, and
//        synchronise a connected keyboard into it (keyboard_sync.h); the version caption
//        goes to the view, a newer shipped firmware is offered
//   task 6   the newly active profile onto the keyboard: its key functions where they
//            differ from the keyboard's (profile_key_push.h), then the activation steps
//            other services add (the lighting)
//   task 18  restore the keyboard's factory settings, then reload the profile list
// What cannot be loaded or stored is told to the view (ShowStoreFailure); without the
// profile list there is no synchronisation.

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "controller/controller_runtime.h"
#include "profile/keyboard_sync.h"
#include "remap/profile_key_push.h"

namespace quorvex {

class ProfileJobs {
 public:
  explicit ProfileJobs(ControllerRuntime& runtime);
  ProfileJobs(const ProfileJobs&) = delete;
  ProfileJobs& operator=(const ProfileJobs&) = delete;

  // Adds the jobs to the runtime's worker; call once, before the worker runs.
  void Register();

  // A step task 6 runs after the keys, with the newly active profile (before Register).
  void AddActivationStep(std::function<void(int profile_id)> step);

  // What the last synchronisation found (worker thread writes, readers take a copy).
  std::optional<SynchronisationResult> LastSynchronisation() const;
  // What the last task 6 gave the keyboard of the profile's keys.
  std::optional<KeyPush> LastKeyPush() const;

 private:
  void ReloadProfileList();
  void ApplyProfile();
  void ResetKeyboard();

  ControllerRuntime& runtime_;
  mutable std::mutex mutex_;
  std::optional<SynchronisationResult> last_sync_;
  std::optional<KeyPush> last_push_;
  std::vector<std::function<void(int)>> activation_steps_;
};

}  // namespace quorvex
