#include "remap/key_functions.h"

#include <algorithm>

#include "app/text_ids.h"
#include "controller/task_codes.h"
#include "db/profile_database.h"
#include "protocol/key_tables.h"
#include "remap/key_table_merge.h"

namespace quorvex {

KeyFunctions::KeyFunctions(ControllerRuntime& runtime) : runtime_(runtime) {}

void KeyFunctions::Register() {
  Worker& worker = runtime_.GetWorker();
  worker.RegisterJob(kTaskReadKeyTables, [this] { ReadKeyTables(); });
  worker.RegisterJob(kTaskSendKeyFunctions,
                     [this](const TaskArguments& arguments) { SendKeyFunction(arguments); });
}

KeyChange KeyFunctions::Assign(const KeyTarget& target, const KeyAssignment& assignment) {
  ProfileDatabase& db = runtime_.Database();
  if (db.CreateInitialKeyMappings(target.profile_id, KeyLabelsOf(*runtime_.State().Layout())) < 0) {
    return {AssignResult::kWriteFailed, {}, false};
  }
  return Stored(target,
                AssignFunction(db, target.profile_id, target.layer, target.key_code, assignment));
}

KeyChange KeyFunctions::ApplyMacroPlayMode(const KeyTarget& target, const FunctionChoice& macro,
                                           int play_mode, int repeat_count) {
  return Stored(target,
                quorvex::ApplyMacroPlayMode(runtime_.Database(), target.profile_id, target.layer,
                                            target.key_code, macro, play_mode, repeat_count));
}

std::optional<int> KeyFunctions::LayersWithReferenceTable() const {
  const KeyboardSyncState sync = runtime_.State().SyncState();
  if (!sync.information_read) return std::nullopt;
  return std::min(sync.information.LayerCount(), kReferenceTableLayers);
}

KeyChange KeyFunctions::RestoreKey(const KeyTarget& target) {
  const std::optional<int> layers = LayersWithReferenceTable();
  // Without the layer's default table the key would lose its function instead.
  if (!layers || target.layer < 0 || target.layer >= *layers) {
    return {AssignResult::kNoReferenceTable, {}, false};
  }
  const KeyboardSyncState sync = runtime_.State().SyncState();
  const auto& table = sync.reference_tables.at(static_cast<std::size_t>(target.layer));
  return Stored(target, RestoreKeyFunction(runtime_.Database(), target.profile_id, target.layer,
                                           target.key_code, table,
                                           runtime_.State().Layout()->keyIndexByCode));
}

KeyChange KeyFunctions::RestoreLayer(int profile_id, int layer) {
  const std::optional<int> layers = LayersWithReferenceTable();
  if (!layers || layer < 0 || layer >= *layers) return {AssignResult::kNoReferenceTable, {}, false};
  ProfileDatabase& db = runtime_.Database();
  const KeyboardSyncState sync = runtime_.State().SyncState();
  std::vector<MacroRecord> macros;
  if (db.ReadAllMacros(macros) < 0) return {AssignResult::kWriteFailed, {}, false};
  KeyChange change;
  change.stored = MergeKeyTable(db, profile_id, layer,
                                sync.reference_tables.at(static_cast<std::size_t>(layer)),
                                runtime_.State().Layout()->keyCodeByIndex, macros);
  if (!change.stored.empty() && !db.UpdateKeyMappings(change.stored)) {
    return {AssignResult::kWriteFailed, {}, false};
  }
  change.result = AssignResult::kStored;
  if (profile_id == db.ReadActiveProfile()) {
    runtime_.GetWorker().QueueTask(kTaskSendKeyFunctions, {.layer = layer, .key_code = kAllKeys});
    change.queued = true;
  }
  return change;
}

std::optional<std::vector<KeyMappingRecord>> KeyFunctions::LayerAssignments(int profile_id,
                                                                            int layer) {
  ProfileDatabase& db = runtime_.Database();
  if (db.CreateInitialKeyMappings(profile_id, KeyLabelsOf(*runtime_.State().Layout())) < 0) {
    return std::nullopt;
  }
  std::vector<KeyMappingRecord> records;
  if (db.ReadLayerMappings(profile_id, layer, records) < 0) return std::nullopt;
  return records;
}

std::optional<ExchangeResult> KeyFunctions::LastKeyWrite() const {
  std::lock_guard lock(mutex_);
  return last_key_write_;
}

KeyChange KeyFunctions::Stored(const KeyTarget& target, AssignResult result) {
  KeyChange change;
  change.result = result;
  if (result != AssignResult::kStored) return change;
  ProfileDatabase& db = runtime_.Database();
  KeyMappingRecord record;
  if (db.ReadKeyMapping(target.profile_id, target.layer, target.key_code, record)) {
    change.stored.push_back(record);
  }
  if (target.profile_id == db.ReadActiveProfile()) {
    runtime_.GetWorker().QueueTask(kTaskSendKeyFunctions,
                                   {.layer = target.layer, .key_code = target.key_code});
    change.queued = true;
  }
  return change;
}

void KeyFunctions::ReadKeyTables() {
  ControllerState& state = runtime_.State();
  const KeyFunctionsMerge merge = ReadCurrentKeyFunctions(
      runtime_.Channel(), runtime_.Database(), state.CurrentProfile(),
      state.SyncState().information.LayerCount(), state.Layout()->keyCodeByIndex);
  if (!merge.stored) {
    runtime_.View().ShowStoreFailure(kTextCouldNotStoreKeyboardState,
                                     runtime_.Database().LastError());
  }
}

void KeyFunctions::SendKeyFunction(const TaskArguments& arguments) {
  ControllerState& state = runtime_.State();
  const std::optional<ExchangeResult> result =
      WriteKeyFunction(runtime_.Channel(), runtime_.Database(), state.CurrentProfile(),
                       arguments.key_code, arguments.layer, state.Layout()->keyIndexByCode);
  std::lock_guard lock(mutex_);
  last_key_write_ = result;
}

}  // namespace quorvex
