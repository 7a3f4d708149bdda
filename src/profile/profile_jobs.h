#pragma once
// The profile service's worker jobs, the same for the window and for quorvexctl:
//   model reload (task 4, after the device jobs)  fill the profile list (the default
//        profiles for an empty database), make its active profile current, and
//        synchronise a connected keyboard into it (keyboard_sync.h); the version caption
//        goes to the view, a newer shipped firmware is offered
//   task 18  restore the keyboard's factory settings, then reload the profile list
// What cannot be loaded or stored is told to the view (ShowStoreFailure); without the
// profile list there is no synchronisation.

#include <mutex>
#include <optional>

#include "controller/controller_runtime.h"
#include "profile/keyboard_sync.h"

namespace quorvex {

class ProfileJobs {
 public:
  explicit ProfileJobs(ControllerRuntime& runtime);
  ProfileJobs(const ProfileJobs&) = delete;
  ProfileJobs& operator=(const ProfileJobs&) = delete;

  // Adds the jobs to the runtime's worker; call once, before the worker runs.
  void Register();

  // What the last synchronisation found (worker thread writes, readers take a copy).
  std::optional<SynchronisationResult> LastSynchronisation() const;

 private:
  void ReloadProfileList();
  void ResetKeyboard();

  ControllerRuntime& runtime_;
  mutable std::mutex mutex_;
  std::optional<SynchronisationResult> last_sync_;
};

}  // namespace quorvex
