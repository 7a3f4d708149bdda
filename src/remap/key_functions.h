#pragma once
// The key service: the key functions of a profile, the same for the key page and for
// `quorvexctl keys`. A change is stored first, as a whole or not at all; only then, and
// only for the profile the keyboard holds (the active one), task 9 is queued with the
// key and the layer it concerns. A change that was not stored queues nothing.
//
// Jobs it registers with the worker (Register):
//   task 7  show the functions of the task's layer of the current profile on the
//           view's keyboard picture
//   task 8  read the keyboard's current key tables into the active profile (nothing
//           while the keyboard has not answered the synchronisation)
//   task 9  send the function of the task's key on the task's layer; kAllKeys has the
//           keyboard restore its own key table
// A job that cannot store what it read tells the view (ControllerView::ShowStoreFailure).
//
// Calls from the window thread (or quorvexctl's); the jobs run on the worker.

#include <mutex>
#include <optional>
#include <vector>

#include "controller/controller_runtime.h"
#include "db/records.h"
#include "remap/key_assignment.h"

namespace quorvex {

// A key of a profile's layer.
struct KeyTarget {
  int profile_id = 0;
  int layer = 0;
  int key_code = 0;
};

// What a change stored, and whether the keyboard gets it.
struct KeyChange {
  AssignResult result = AssignResult::kNoKey;
  // The records as stored (kStored only).
  std::vector<KeyMappingRecord> stored;
  // Task 9 is queued: the profile is the one the keyboard holds.
  bool queued = false;
};

class KeyFunctions {
 public:
  explicit KeyFunctions(ControllerRuntime& runtime);
  KeyFunctions(const KeyFunctions&) = delete;
  KeyFunctions& operator=(const KeyFunctions&) = delete;

  // Adds the jobs to the runtime's worker; call once, before the worker runs.
  void Register();

  // ---- Changes (store, then queue task 9).
  // A function from a list, a combination, or a macro with its play mode. A profile
  // without key assignments first gets its initial ones.
  [[nodiscard]] KeyChange Assign(const KeyTarget& target, const KeyAssignment& assignment);
  // The play mode of the macro a key was given (the key page's play-mode radios).
  [[nodiscard]] KeyChange ApplyMacroPlayMode(const KeyTarget& target, const FunctionChoice& macro,
                                             int play_mode, int repeat_count);
  // The key takes its default function from the layer's reference table.
  [[nodiscard]] KeyChange RestoreKey(const KeyTarget& target);
  // Every key of the layer takes its default function; task 9 is queued with kAllKeys.
  [[nodiscard]] KeyChange RestoreLayer(int profile_id, int layer);

  // The layers the keyboard keeps default functions for, as the last synchronisation
  // found them; nothing when the keyboard did not answer it. Restores need one.
  std::optional<int> LayersWithReferenceTable() const;

  // ---- Reads.
  // The key assignments of a profile's layer; a profile without any first gets its
  // initial ones. Nothing when the database fails (ProfileDatabase::LastError).
  [[nodiscard]] std::optional<std::vector<KeyMappingRecord>> LayerAssignments(int profile_id,
                                                                              int layer);

  // The stored function of one key; nothing when the key has no record or the database
  // fails (ProfileDatabase::LastError tells them apart).
  [[nodiscard]] std::optional<KeyMappingRecord> AssignmentOf(const KeyTarget& target);
  // The macros a key can be given, in the library's order; nothing when the database
  // fails.
  [[nodiscard]] std::optional<std::vector<MacroRecord>> Macros();

  // ---- The keyboard picture (any thread; the picture queues its drawing).
  // Clears its checks and function texts, then labels every key of the layer with its
  // stored function. False when the database fails (nothing is labelled then) or the
  // view has no picture.
  bool ShowLayerFunctions(int profile_id, int layer);

  // What task 9 last gave back (worker thread writes); nothing when it sent nothing.
  std::optional<ExchangeResult> LastKeyWrite() const;

 private:
  // Reads the stored record back and queues task 9 when the profile is the active one.
  KeyChange Stored(const KeyTarget& target, AssignResult result);
  void ReadKeyTables();
  void SendKeyFunction(const TaskArguments& arguments);

  ControllerRuntime& runtime_;
  mutable std::mutex mutex_;
  std::optional<ExchangeResult> last_key_write_;
};

}  // namespace quorvex
