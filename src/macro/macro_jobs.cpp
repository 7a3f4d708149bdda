#include "macro/macro_jobs.h"

#include <string>

#include "app/text_ids.h"
#include "controller/task_codes.h"
#include "db/profile_database.h"

namespace quorvex {

MacroJobs::MacroJobs(ControllerRuntime& runtime) : runtime_(runtime) {}

void MacroJobs::Register() {
  runtime_.GetWorker().RegisterJob(kTaskSendMacros, [this] { SendMacros(); });
}

void MacroJobs::QueueSend(std::span<const KeyOnLayer> keys) {
  Worker& worker = runtime_.GetWorker();
  worker.QueueTask(kTaskSendMacros);
  for (const KeyOnLayer& key : keys) {
    worker.QueueTask(kTaskSendKeyFunctions, {.layer = key.layer, .key_code = key.key_code});
  }
}

KeyRepairDefaults MacroJobs::RepairDefaults() const {
  ControllerState& state = runtime_.State();
  KeyRepairDefaults defaults;
  defaults.active_profile = runtime_.Database().ReadActiveProfile();
  if (const auto layout = state.Layout()) defaults.key_index_by_code = layout->keyIndexByCode;
  defaults.defaults = state.SyncState().reference_tables;
  return defaults;
}

std::optional<MacroSendResult> MacroJobs::LastSend() const {
  std::lock_guard lock(mutex_);
  return last_send_;
}

void MacroJobs::SendMacros() {
  const MacroSendResult result = DownloadMacros(runtime_.Channel(), runtime_.Database());
  {
    std::lock_guard lock(mutex_);
    last_send_ = result;
  }
  const std::string problem = MacroSendProblem(result);
  if (!problem.empty()) runtime_.View().ShowStoreFailure(kTextMacroSendFailed, problem);
}

std::string MacroSendProblem(const MacroSendResult& result) {
  switch (result.status) {
    case MacroSendStatus::kSent:
    case MacroSendStatus::kNothingToSend:
      return {};
    case MacroSendStatus::kReadFailed:
      return "the macro library could not be read: " + result.read_error;
    case MacroSendStatus::kNoDevice:
      return "the keyboard went away before it took the macros";
    case MacroSendStatus::kUnanswered:
      return "the keyboard did not answer " + std::to_string(result.download.chunks_unanswered) +
             " of " + std::to_string(result.download.chunks) + " parts of the macro memory";
  }
  return {};
}

}  // namespace quorvex
