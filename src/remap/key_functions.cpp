#include "remap/key_functions.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "app/text_ids.h"
#include "controller/task_codes.h"
#include "db/profile_database.h"
#include "protocol/key_tables.h"
#include "remap/key_table_merge.h"
#include "remap/profile_key_push.h"

namespace quorvex {

KeyFunctions::KeyFunctions(ControllerRuntime& runtime) : runtime_(runtime) {}

void KeyFunctions::Register() {
  Worker& worker = runtime_.GetWorker();
  worker.RegisterJob(kTaskReloadKeyView, [this](const TaskArguments& arguments) {
    if (!ShowLayerFunctions(runtime_.State().CurrentProfile(), arguments.layer) &&
        runtime_.View().Picture() != nullptr) {
      runtime_.View().ShowStoreFailure(kTextCouldNotReadKeyFunctions,
                                       runtime_.Database().LastError());
    }
  });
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
  return std::min(sync.reference_layers, kReferenceTableLayers);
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
  // The keyboard restores every layer it has, so every layer's records follow: from the
  // reference table where the keyboard keeps one, else to nothing (what the keyboard
  // holds there afterwards is read back by task 8).
  KeyChange change;
  const std::map<int, int>& key_code_by_index = runtime_.State().Layout()->keyCodeByIndex;
  for (int restored = 0; restored < LayersToRead(sync.information.LayerCount()); ++restored) {
    const std::span<const uint8_t> table =
        restored < *layers
            ? std::span<const uint8_t>(sync.reference_tables.at(static_cast<std::size_t>(restored)))
            : std::span<const uint8_t>();
    std::vector<KeyMappingRecord> records =
        RestoredLayer(db, profile_id, restored, table, key_code_by_index, macros);
    change.stored.insert(change.stored.end(), std::make_move_iterator(records.begin()),
                         std::make_move_iterator(records.end()));
  }
  if (!change.stored.empty() && !db.UpdateKeyMappings(change.stored)) {
    return {AssignResult::kWriteFailed, {}, false};
  }
  change.result = AssignResult::kStored;
  if (profile_id == db.ReadActiveProfile()) {
    runtime_.GetWorker().QueueTask(kTaskSendKeyFunctions, {.layer = layer, .key_code = kAllKeys});
    runtime_.GetWorker().QueueTask(kTaskReadKeyTables);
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

std::optional<KeyMappingRecord> KeyFunctions::AssignmentOf(const KeyTarget& target) {
  KeyMappingRecord record;
  if (!runtime_.Database().ReadKeyMapping(target.profile_id, target.layer, target.key_code,
                                          record)) {
    return std::nullopt;
  }
  return record;
}

std::optional<std::vector<MacroRecord>> KeyFunctions::Macros() {
  std::vector<MacroRecord> macros;
  if (runtime_.Database().ReadAllMacros(macros) < 0) return std::nullopt;
  return macros;
}

bool KeyFunctions::ShowLayerFunctions(int profile_id, int layer) {
  KeyboardPicture* picture = runtime_.View().Picture();
  if (picture == nullptr) return false;
  std::vector<KeyMappingRecord> records;
  if (runtime_.Database().ReadLayerMappings(profile_id, layer, records) < 0) return false;
  picture->ResetAllItemCheck(0);
  picture->ResetTipKey();
  for (const KeyMappingRecord& record : records) {
    picture->SetKeyItemInfo(record.key_code, record.function_text, record.function_type,
                            record.function_text);
  }
  return true;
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
  // Without the keyboard's answer to the last synchronisation its layer count is not
  // known (0 before any keyboard answered): giving it the profile's keys and reading
  // them back over that count could reach no layer and still note the profile as the
  // one it holds. The synchronisation once it answers does both.
  if (!state.SyncState().information_read) return;
  const KeyFunctionsMerge merge =
      SyncProfileKeys(runtime_.Channel(), runtime_.Database(), state.CurrentProfile(),
                      state.SyncState().information.LayerCount(), state.Layout()->keyCodeByIndex,
                      state.Layout()->keyIndexByCode);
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
  // A change the keyboard did not take is given to it at the next synchronisation.
  if (result && *result != ExchangeResult::kReplied &&
      !runtime_.Database().StoreKeyboardProfile(ProfileDatabase::kKeyboardProfileStale)) {
    runtime_.View().ShowStoreFailure(kTextCouldNotStoreKeyboardState,
                                     runtime_.Database().LastError());
  }
  std::lock_guard lock(mutex_);
  last_key_write_ = result;
}

}  // namespace quorvex
