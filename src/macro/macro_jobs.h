#pragma once
// The macro service's worker side, the same for the macro page and for `quorvexctl
// macro`: task 11 rewrites the keyboard's macro memory from the stored library. Keys
// of the active profile whose function code changed with the library (a deletion
// moves later macros up one position) are written again after it, by task 9 queued
// once per key behind task 11.
//
// A macro memory the keyboard did not take whole is told to the view (text 3307 and
// why); what the last task 11 did stays readable for quorvexctl.
//
// Queue from the window thread (or quorvexctl's); the job runs on the worker.

#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "controller/controller_runtime.h"
#include "macro/download_macros.h"
#include "macro/macro_deletion.h"

namespace quorvex {

// What the key repair of a deletion needs, copied from the runtime when the deletion
// starts (KeyRepairContext refers into it).
struct KeyRepairDefaults {
  int active_profile = 0;
  std::map<int, int> key_index_by_code;
  ReferenceKeyTables defaults{};

  KeyRepairContext Context() const { return {active_profile, key_index_by_code, defaults}; }
};

class MacroJobs {
 public:
  explicit MacroJobs(ControllerRuntime& runtime);
  MacroJobs(const MacroJobs&) = delete;
  MacroJobs& operator=(const MacroJobs&) = delete;

  // Adds task 11 to the runtime's worker; call once, before the worker runs.
  void Register();

  // Queues task 11, then task 9 for each of `keys` (keys of the active profile).
  void QueueSend(std::span<const KeyOnLayer> keys = {});

  // The active profile, the layout's key slots and the keyboard's default key tables as
  // the last synchronisation read them (all zero, that is no function, before one).
  KeyRepairDefaults RepairDefaults() const;

  // What task 11 last did (worker thread writes); nothing before it ran.
  std::optional<MacroSendResult> LastSend() const;

 private:
  void SendMacros();

  ControllerRuntime& runtime_;
  mutable std::mutex mutex_;
  std::optional<MacroSendResult> last_send_;
};

// One line on why a macro memory was not taken whole; empty for kSent and
// kNothingToSend.
std::string MacroSendProblem(const MacroSendResult& result);

}  // namespace quorvex
