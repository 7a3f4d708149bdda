#include "profile/profile_jobs.h"

#include <vector>

#include "app/text_ids.h"
#include "controller/task_codes.h"
#include "db/profile_database.h"
#include "profile/profile_list.h"
#include "protocol/version_captions.h"

namespace quorvex {

namespace {

// The device page's captions and, when the shipped firmware is newer, the offer.
void ShowFirmwareVersion(ControllerView& view, std::uint16_t version) {
  view.ShowFirmwareVersion(version);
  if (MakeVersionCaptions(version).offer_firmware) {
    view.PostWindowMessage(kFirmwareOfferMessage, kFirmwareOfferWParam, kFirmwareOfferLParam);
  }
}

}  // namespace

ProfileJobs::ProfileJobs(ControllerRuntime& runtime)
    : runtime_(runtime), manager_(runtime.Database()) {}

void ProfileJobs::Register() {
  runtime_.Jobs().AddModelReloadStep([this] { ReloadProfileList(); });
  runtime_.GetWorker().RegisterJob(kTaskApplyProfile, [this] { ApplyProfile(); });
  runtime_.GetWorker().RegisterJob(kTaskFactoryReset, [this] { ResetKeyboard(); });
}

void ProfileJobs::AddActivationStep(std::function<void(int profile_id)> step) {
  activation_steps_.push_back(std::move(step));
}

std::optional<KeyPush> ProfileJobs::LastKeyPush() const {
  std::lock_guard lock(mutex_);
  return last_push_;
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
      manager_.Load(ProfileListView::kMainWindow, KeyLabelsOf(*layout));
  if (!items) {
    // Without the profiles there is no profile to keep in step with the keyboard.
    view.ShowStoreFailure(kTextCouldNotLoadProfiles, db.LastError());
    return;
  }
  for (const ProfileListItem& item : *items) {
    if (item.active) state.SetCurrentProfile(item.id);
  }
  ListListener listener;
  {
    std::lock_guard lock(mutex_);
    listener = list_listener_;
  }
  if (listener) listener(*items);
  if (!state.IsConnected()) {
    // Without a keyboard the captions and the firmware offer come from the version the
    // last one reported (0 when none has answered yet).
    ShowFirmwareVersion(view, state.SyncState().information.firmware_version);
    return;
  }

  KeyboardSyncState sync_state = state.SyncState();
  const SyncContext context{state.CurrentProfile(), layout->keyCodeByIndex, layout->keyIndexByCode};
  const SynchronisationResult result = Synchronise(runtime_.Channel(), db, context, sync_state);
  state.SetSyncState(sync_state);
  {
    std::lock_guard lock(mutex_);
    last_sync_ = result;
  }
  if (!result.Stored()) view.ShowStoreFailure(kTextCouldNotStoreKeyboardState, db.LastError());
  ShowFirmwareVersion(view, sync_state.information.firmware_version);
}

void ProfileJobs::ApplyProfile() {
  ControllerState& state = runtime_.State();
  const int profile_id = state.CurrentProfile();
  // The keys go to every layer the keyboard has; a process that has not talked to it yet
  // asks first (without storing what it reports: that is the previous profile's state).
  KeyboardSyncState sync = state.SyncState();
  if (!sync.information_read) {
    sync.information_read = ReadDeviceState(runtime_.Channel(), sync.information).information_read;
    state.SetSyncState(sync);
  }
  // Without the keyboard's answer its layer count is not known (0 in a process that never
  // heard it, else an earlier connection's): a push over that count could miss layers,
  // or reach none, and still count as done; the next synchronisation would then read the
  // previous profile's keys into this one. It gives the keyboard the keys instead.
  KeyPush push;
  if (sync.information_read) {
    push = PushProfileKeys(runtime_.Channel(), runtime_.Database(), profile_id,
                           sync.information.LayerCount(), state.Layout()->keyIndexByCode);
  } else {
    push.result = KeyPush::Result::kNoReply;
  }
  {
    std::lock_guard lock(mutex_);
    last_push_ = push;
  }
  // Until the keyboard has all of them, the next synchronisation gives it the keys again.
  const int held =
      push.result == KeyPush::Result::kDone ? profile_id : ProfileDatabase::kKeyboardProfileStale;
  if (!runtime_.Database().StoreKeyboardProfile(held) ||
      push.result == KeyPush::Result::kStoreFailed) {
    runtime_.View().ShowStoreFailure(kTextCouldNotLoadProfiles, runtime_.Database().LastError());
  }
  for (const auto& step : activation_steps_) step(profile_id);
}

void ProfileJobs::ResetKeyboard() {
  // Whatever the keyboard answered, the recreated database needs its profile list; the
  // synchronisation then stores what the keyboard kept.
  (void)FactoryReset(runtime_.Channel());
  ReloadProfileList();
}

void ProfileJobs::SetListListener(ListListener listener) {
  std::lock_guard lock(mutex_);
  list_listener_ = std::move(listener);
}

std::vector<KeyLabel> ProfileJobs::KeyLabels() const {
  const std::shared_ptr<const KeyboardLayout> layout = runtime_.State().Layout();
  return layout ? KeyLabelsOf(*layout) : std::vector<KeyLabel>{};
}

ProfileChange ProfileJobs::Activate(int profile_id) {
  const ProfileChange change = manager_.Activate(profile_id);
  if (change == ProfileChange::kDone) QueueActivation(profile_id);
  return change;
}

AddedProfile ProfileJobs::Add() {
  AddedProfile added = manager_.Add(ProfileListView::kMainWindow, KeyLabels());
  if (added.result == ProfileChange::kDone) QueueActivation(added.id);
  return added;
}

DeletedProfile ProfileJobs::Delete(int profile_id) {
  const DeletedProfile deleted = manager_.Delete(profile_id);
  if (deleted.result == ProfileChange::kDone) QueueActivation(deleted.active_id);
  return deleted;
}

ImportedProfile ProfileJobs::Import(const std::filesystem::path& file) {
  ImportedProfile imported = ImportProfileFile(runtime_.Database(), file, KeyLabels());
  if (imported.result.ok()) QueueActivation(imported.id);
  return imported;
}

void ProfileJobs::QueueActivation(int profile_id) {
  runtime_.State().SetCurrentProfile(profile_id);
  runtime_.GetWorker().QueueTask(kTaskApplyProfile);
}

}  // namespace quorvex
