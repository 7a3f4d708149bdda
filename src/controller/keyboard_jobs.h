#pragma once
// The worker jobs that keep the selected keyboard and the active profile in step, the
// same for the window and for quorvexctl:
//   model reload (task 4, after the device jobs)  fill the profile list (default profiles
//        for an empty database), make its active profile current, and synchronise a
//        connected keyboard into it (device information, lighting state, key tables);
//        the version caption goes to the view, a newer shipped firmware is offered
//   task 8   read the keyboard's current key tables into the active profile
//   task 9   send the function of the task's key on the task's layer (kAllKeys: restore
//            the keyboard's table)
//   task 18  restore the keyboard's factory settings, then reload the profile list

#include <mutex>
#include <optional>

#include "controller/controller_runtime.h"
#include "protocol/key_tables.h"

namespace quorvex {

class KeyboardJobs {
 public:
  explicit KeyboardJobs(ControllerRuntime& runtime);
  KeyboardJobs(const KeyboardJobs&) = delete;
  KeyboardJobs& operator=(const KeyboardJobs&) = delete;

  // Adds the jobs to the runtime's worker; call once, before the worker runs.
  void Register();

  // What the jobs found last (worker thread writes, readers take a copy).
  std::optional<SynchronisationResult> LastSynchronisation() const;
  KeyboardSyncState SyncState() const;
  std::optional<ExchangeResult> LastKeyWrite() const;

 private:
  void ReloadProfileList();
  void ReadKeyTables();
  void SendKeyFunction(const TaskArguments& arguments);
  void ResetKeyboard();

  ControllerRuntime& runtime_;
  mutable std::mutex mutex_;
  KeyboardSyncState sync_state_;
  std::optional<SynchronisationResult> last_sync_;
  std::optional<ExchangeResult> last_key_write_;
};

}  // namespace quorvex
