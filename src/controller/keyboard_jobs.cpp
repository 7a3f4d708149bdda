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
  worker.RegisterJob(kTaskSendKeyFunctions, [this] { SendKeyFunction(); });
  worker.RegisterJob(kTaskFactoryReset, [this] { ResetKeyboard(); });
}

void KeyboardJobs::SelectKey(int key_code, int layer) {
  current_key_.store(key_code);
  current_layer_.store(layer);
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
  current_layer_.store(0);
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

void KeyboardJobs::SendKeyFunction() {
  const std::shared_ptr<const KeyboardLayout> layout = runtime_.State().Layout();
  const std::optional<ExchangeResult> result =
      WriteKeyFunction(runtime_.Channel(), runtime_.Database(), runtime_.State().CurrentProfile(),
                       current_key_.load(), current_layer_.load(), layout->keyIndexByCode);
  std::lock_guard lock(mutex_);
  last_key_write_ = result;
}

void KeyboardJobs::ResetKeyboard() {
  (void)FactoryReset(runtime_.Channel());
  ReloadProfileList();
}

}  // namespace quorvex
