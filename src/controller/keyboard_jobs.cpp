#include "controller/keyboard_jobs.h"

#include <vector>

#include "app/text_ids.h"
#include "controller/task_codes.h"
#include "profile/profile_list.h"
#include "protocol/device_information.h"

namespace quorvex {

KeyboardJobs::KeyboardJobs(ControllerRuntime& runtime) : runtime_(runtime) {}

void KeyboardJobs::Register() {
  runtime_.Jobs().AddModelReloadStep([this] { ReloadProfileList(); });
  Worker& worker = runtime_.GetWorker();
  worker.RegisterJob(kTaskReadKeyTables, [this] { ReadKeyTables(); });
  worker.RegisterJob(kTaskSendKeyFunctions,
                     [this](const TaskArguments& arguments) { SendKeyFunction(arguments); });
  worker.RegisterJob(kTaskFactoryReset, [this] { ResetKeyboard(); });
}

std::optional<SynchronisationResult> KeyboardJobs::LastSynchronisation() const {
  std::lock_guard lock(mutex_);
  return last_sync_;
}

KeyboardSyncState KeyboardJobs::SyncState() const {
  std::lock_guard lock(mutex_);
  return sync_state_;
}

std::optional<ExchangeResult> KeyboardJobs::LastKeyWrite() const {
  std::lock_guard lock(mutex_);
  return last_key_write_;
}

void KeyboardJobs::ReloadProfileList() {
  ControllerState& state = runtime_.State();
  const std::shared_ptr<const KeyboardLayout> layout = state.Layout();
  const std::optional<std::vector<ProfileListItem>> items =
      LoadProfileList(runtime_.Database(), ProfileListView::kMainWindow, KeyLabelsOf(*layout));
  if (!items) {
    // Without the profiles there is no profile to keep in step with the keyboard.
    runtime_.View().ShowStoreFailure(kTextCouldNotLoadProfiles, runtime_.Database().LastError());
    return;
  }
  for (const ProfileListItem& item : *items) {
    if (item.active) state.SetCurrentProfile(item.id);
  }
  if (!state.IsConnected()) return;

  KeyboardSyncState sync_state = SyncState();
  const SyncContext context{state.CurrentProfile(), layout->keyCodeByIndex};
  const SynchronisationResult result =
      Synchronise(runtime_.Channel(), runtime_.Database(), context, sync_state);
  {
    std::lock_guard lock(mutex_);
    sync_state_ = sync_state;
    last_sync_ = result;
  }
  if (!result.Stored()) {
    runtime_.View().ShowStoreFailure(kTextCouldNotStoreKeyboardState,
                                     runtime_.Database().LastError());
  }
  const VersionCaptions& captions = result.device.captions;
  runtime_.View().ShowVersionCaption(captions.firmware_caption);
  if (captions.offer_firmware) {
    runtime_.View().PostWindowMessage(kFirmwareOfferMessage, kFirmwareOfferWParam,
                                      kFirmwareOfferLParam);
  }
}

void KeyboardJobs::ReadKeyTables() {
  const std::shared_ptr<const KeyboardLayout> layout = runtime_.State().Layout();
  const int layer_count = SyncState().information.LayerCount();
  const KeyFunctionsMerge merge = ReadCurrentKeyFunctions(runtime_.Channel(), runtime_.Database(),
                                                          runtime_.State().CurrentProfile(),
                                                          layer_count, layout->keyCodeByIndex);
  if (!merge.stored) {
    runtime_.View().ShowStoreFailure(kTextCouldNotStoreKeyboardState,
                                     runtime_.Database().LastError());
  }
}

void KeyboardJobs::SendKeyFunction(const TaskArguments& arguments) {
  const std::shared_ptr<const KeyboardLayout> layout = runtime_.State().Layout();
  const std::optional<ExchangeResult> result =
      WriteKeyFunction(runtime_.Channel(), runtime_.Database(), runtime_.State().CurrentProfile(),
                       arguments.key_code, arguments.layer, layout->keyIndexByCode);
  std::lock_guard lock(mutex_);
  last_key_write_ = result;
}

void KeyboardJobs::ResetKeyboard() {
  (void)FactoryReset(runtime_.Channel());
  ReloadProfileList();
}

}  // namespace quorvex
