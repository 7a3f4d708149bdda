#include "profile/profile_jobs.h"

#include <vector>

#include "app/text_ids.h"
#include "controller/task_codes.h"
#include "db/profile_database.h"
#include "profile/profile_list.h"
#include "profile/profile_manager.h"
#include "protocol/version_captions.h"

namespace quorvex {

ProfileJobs::ProfileJobs(ControllerRuntime& runtime) : runtime_(runtime) {}

void ProfileJobs::Register() {
  runtime_.Jobs().AddModelReloadStep([this] { ReloadProfileList(); });
  runtime_.GetWorker().RegisterJob(kTaskFactoryReset, [this] { ResetKeyboard(); });
}

std::optional<SynchronisationResult> ProfileJobs::LastSynchronisation() const {
  std::lock_guard lock(mutex_);
  return last_sync_;
}

void ProfileJobs::ReloadProfileList() {
  ControllerState& state = runtime_.State();
  ControllerView& view = runtime_.View();
  ProfileDatabase& db = runtime_.Database();
  const std::shared_ptr<const KeyboardLayout> layout = state.Layout();
  const std::optional<std::vector<ProfileListItem>> items =
      ProfileManager(db).Load(ProfileListView::kMainWindow, KeyLabelsOf(*layout));
  if (!items) {
    // Without the profiles there is no profile to keep in step with the keyboard.
    view.ShowStoreFailure(kTextCouldNotLoadProfiles, db.LastError());
    return;
  }
  for (const ProfileListItem& item : *items) {
    if (item.active) state.SetCurrentProfile(item.id);
  }
  if (!state.IsConnected()) return;

  KeyboardSyncState sync_state = state.SyncState();
  const SyncContext context{state.CurrentProfile(), layout->keyCodeByIndex};
  const SynchronisationResult result = Synchronise(runtime_.Channel(), db, context, sync_state);
  state.SetSyncState(sync_state);
  {
    std::lock_guard lock(mutex_);
    last_sync_ = result;
  }
  if (!result.Stored()) view.ShowStoreFailure(kTextCouldNotStoreKeyboardState, db.LastError());
  const VersionCaptions& captions = result.device.captions;
  view.ShowVersionCaption(captions.firmware_caption);
  if (captions.offer_firmware) {
    view.PostWindowMessage(kFirmwareOfferMessage, kFirmwareOfferWParam, kFirmwareOfferLParam);
  }
}

void ProfileJobs::ResetKeyboard() {
  // Whatever the keyboard answered, the recreated database needs its profile list; the
  // synchronisation then stores what the keyboard kept.
  (void)FactoryReset(runtime_.Channel());
  ReloadProfileList();
}

}  // namespace quorvex
