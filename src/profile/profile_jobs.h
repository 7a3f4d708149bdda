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
//
// It also makes the main window's changes of the profile list: each is stored through
// the ProfileManager first; the profile that became active is then the current profile
// and task 6 is queued for it. Nothing is queued after a change that was not stored.

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "controller/controller_runtime.h"
#include "profile/keyboard_sync.h"
#include "remap/profile_key_push.h"
#include "profile/profile_import.h"
#include "profile/profile_list.h"
#include "profile/profile_manager.h"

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

  // Told of the main window's list each time the model reload has loaded it (worker
  // thread). Set it before the worker runs.
  using ListListener = std::function<void(const std::vector<ProfileListItem>& items)>;
  void SetListListener(ListListener listener);

  ProfileManager& Manager() { return manager_; }
  // The keys of the selected model's layout, for the initial key mappings.
  std::vector<KeyLabel> KeyLabels() const;

  // ---- The main window's changes (GUI thread). Each queues task 6 for the profile
  // that became active when it was stored.
  [[nodiscard]] ProfileChange Activate(int profile_id);
  [[nodiscard]] AddedProfile Add();
  [[nodiscard]] DeletedProfile Delete(int profile_id);
  [[nodiscard]] ImportedProfile Import(const std::filesystem::path& file);
  // Makes the stored active profile the current one and queues task 6 for it.
  void QueueActivation(int profile_id);

 private:
  void ReloadProfileList();
  void ApplyProfile();
  void ResetKeyboard();

  ControllerRuntime& runtime_;
  ProfileManager manager_;
  mutable std::mutex mutex_;
  std::optional<SynchronisationResult> last_sync_;
  std::optional<KeyPush> last_push_;
  std::vector<std::function<void(int)>> activation_steps_;
  ListListener list_listener_;
};

}  // namespace quorvex
