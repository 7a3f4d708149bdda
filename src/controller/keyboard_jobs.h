#pragma once
// The worker jobs that keep the selected keyboard and the active profile in step, the
// same for the window and for quorvexctl:
//   model reload (task 4, after the device jobs)  fill the profile list (default profiles
//        for an empty database), make its active profile current, and synchronise a
//        connected keyboard into it (device information, lighting state, key tables);
//        the version caption goes to the view, a newer shipped firmware is offered
//   task 8   read the keyboard's current key tables into the active profile
//   task 9   send the selected key's function (all keys: restore the keyboard's table)
//   task 18  restore the keyboard's factory settings, then reload the profile list

#include <atomic>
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

  // The key view's selection that task 9 sends: a key code (kAllKeys for every key, 0
  // for none) and its Fn layer. Any thread.
  void SelectKey(int key_code, int layer);

  // What the jobs found last (worker thread writes, readers take a copy).
  std::optional<SynchronisationResult> LastSynchronisation() const;
  KeyboardSyncState SyncState() const;
  std::optional<ExchangeResult> LastKeyWrite() const;

 private:
  void ReloadProfileList();
  void ReadKeyTables();
  void SendKeyFunction();
  void ResetKeyboard();

  ControllerRuntime& runtime_;
  std::atomic<int> current_key_{0};
  std::atomic<int> current_layer_{0};
  mutable std::mutex mutex_;
  KeyboardSyncState sync_state_;
  std::optional<SynchronisationResult> last_sync_;
  std::optional<ExchangeResult> last_key_write_;
};

}  // namespace quorvex
