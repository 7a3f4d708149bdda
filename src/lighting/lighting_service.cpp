#include "lighting/lighting_service.h"

#include <algorithm>

#include "app/text_ids.h"
#include "controller/task_codes.h"
#include "db/profile_database.h"

namespace quorvex {

LightingService::LightingService(ControllerRuntime& runtime) : runtime_(runtime) {}

void LightingService::Register() {
  Worker& worker = runtime_.GetWorker();
  worker.RegisterJob(kTaskSendCustomLighting,
                     [this](const TaskArguments& arguments) { SendCustomMode(arguments); });
  worker.RegisterJob(kTaskSendLightingMode,
                     [this](const TaskArguments& arguments) { SendLightingMode(arguments); });
  worker.RegisterJob(kTaskReadKeyColours,
                     [this](const TaskArguments& arguments) { ReadKeyColours(arguments); });
  worker.RegisterJob(kTaskSendKeyColour,
                     [this](const TaskArguments& arguments) { SendKeyColours(arguments); });
}

void LightingService::SetKeyColourView(KeyColourView* view) {
  std::lock_guard lock(mutex_);
  key_view_ = view;
}

void LightingService::SetCurrentZone(int zone) {
  std::lock_guard lock(mutex_);
  current_zone_ = std::clamp(zone, kBacklightZone, kSecondaryZone);
}

int LightingService::CurrentZone() const {
  std::lock_guard lock(mutex_);
  return current_zone_;
}

ModeList LightingService::Modes(int profile_id, int zone) {
  return LoadModeList(runtime_.Database(), profile_id, zone);
}

std::optional<ParameterControls> LightingService::Controls(int profile_id, int zone, int mode) {
  return ReadParameterControls(runtime_.Database(), profile_id, zone, mode);
}

bool LightingService::Queue(int profile_id, const std::vector<LightingTaskRequest>& tasks) {
  if (tasks.empty() || profile_id != runtime_.Database().ReadActiveProfile()) return false;
  Worker& worker = runtime_.GetWorker();
  for (const LightingTaskRequest& request : tasks) {
    if (request.task.code == kTaskSendKeyColour) {
      std::lock_guard lock(mutex_);
      for (const KeyColour& key : request.task.arguments.key_colours) {
        unsent_key_colours_[key.key_code] = key.colour;
      }
    }
    if (request.rule == QueueRule::kAppend) {
      worker.QueueTask(request.task.code, request.task.arguments);
      continue;
    }
    if (worker.QueueTaskIfIdle(request.task.code, request.task.arguments)) continue;
    // A busy queue takes no colour task, but one of the same kind must still be waiting
    // to send it: a waiting task 13 reads the row when it runs and task 15 sends the
    // unsent colours. Behind other work alone the colour would never reach the keyboard.
    const std::vector<int> waiting = worker.Queue().Snapshot();
    if (std::ranges::find(waiting, request.task.code) == waiting.end()) {
      worker.QueueTask(request.task.code, request.task.arguments);
    }
  }
  return true;
}

template <typename Change>
Change LightingService::Queued(int profile_id, Change change) {
  if (change.result == LightingResult::kDone) change.queued = Queue(profile_id, change.tasks);
  return change;
}

LightingChange LightingService::QueuedForCurrentMode(const LightTarget& target,
                                                     LightingChange change) {
  // A mode that is not the one the keyboard shows (quorvexctl's --mode) is only stored:
  // sending it would leave the keyboard showing another mode than the stored active one.
  if (change.result == LightingResult::kDone && target.mode != CurrentMode(target)) return change;
  return Queued(target.profile, std::move(change));
}

int LightingService::CurrentMode(const LightTarget& target) {
  ProfileDatabase& db = runtime_.Database();
  std::wstring enabled;
  if (db.ReadConfigValue(target.profile, std::wstring(kEnableLightKey), enabled) &&
      enabled != L"1") {
    return 0;
  }
  return db.ReadSelectedLightMode(target.profile, target.zone);
}

LightingChange LightingService::ChooseMode(int profile_id, int zone, int mode) {
  return Queued(profile_id, quorvex::ChooseMode(runtime_.Database(), profile_id, zone, mode));
}

LightingChange LightingService::SetLightingSwitch(int profile_id, int zone, bool on) {
  return Queued(profile_id, quorvex::SetLightingSwitch(runtime_.Database(), profile_id, zone, on));
}

LightingChange LightingService::SetBrightness(const LightTarget& target, int brightness) {
  return QueuedForCurrentMode(target,
                              quorvex::SetBrightness(runtime_.Database(), target, brightness));
}

LightingChange LightingService::SetSpeed(const LightTarget& target, int speed) {
  return QueuedForCurrentMode(target, quorvex::SetSpeed(runtime_.Database(), target, speed));
}

LightingChange LightingService::SetDirection(const LightTarget& target, LightDirection direction) {
  return QueuedForCurrentMode(target,
                              quorvex::SetDirection(runtime_.Database(), target, direction));
}

LightingChange LightingService::SetColourful(const LightTarget& target, bool colourful) {
  return QueuedForCurrentMode(target,
                              quorvex::SetColourful(runtime_.Database(), target, colourful));
}

LightingChange LightingService::SetColour(const LightTarget& target, ColourValue colour) {
  return QueuedForCurrentMode(target, quorvex::SetColour(runtime_.Database(), target, colour));
}

LightingChange LightingService::ChoosePreset(const LightTarget& target, int preset) {
  return QueuedForCurrentMode(target, quorvex::ChoosePreset(runtime_.Database(), target, preset));
}

LightingChange LightingService::Apply(const LightTarget& target,
                                      std::optional<KeyColour> current_key) {
  return QueuedForCurrentMode(target, quorvex::Apply(target, current_key));
}

LightingChange LightingService::ReenterCustomMode(int profile_id) {
  LightingChange change;
  change.result = LightingResult::kDone;
  change.current_mode = kPerKeyLightingMode;
  change.tasks = EnterCustomModeTasks(profile_id);
  return Queued(profile_id, std::move(change));
}

ZoneChange LightingService::ChangeZone(int profile_id, int zone, bool key_selection_on) {
  SetCurrentZone(zone);
  ZoneChange change = quorvex::ChangeZone(runtime_.Database(), profile_id, zone, key_selection_on);
  change.queued = Queue(profile_id, change.tasks);
  return change;
}

KeyHit LightingService::HitKey(int profile_id, int current_mode, int current_key,
                               std::span<const ViewKey> view) {
  return Queued(profile_id,
                quorvex::HitKey(runtime_.Database(), profile_id, current_mode, current_key, view));
}

KeyColouring LightingService::ColourKeys(int profile_id, std::span<const ViewKey> view,
                                         std::span<const KeyColour> changes) {
  return Queued(profile_id, quorvex::ColourKeys(runtime_.Database(), profile_id, view, changes));
}

KeyColouring LightingService::ColourCheckedKeys(int profile_id, std::span<const ViewKey> view,
                                                ColourValue colour) {
  return Queued(profile_id,
                quorvex::ColourCheckedKeys(runtime_.Database(), profile_id, view, colour));
}

bool LightingService::QueueReadKeyColours(int profile_id) {
  return Queue(profile_id, {{ReadKeyColoursTask(profile_id)}});
}

LightingResult LightingService::ApplyProfileLighting(int profile_id) {
  const LightingResult result = SendProfileLighting(profile_id);
  std::lock_guard lock(mutex_);
  last_profile_lighting_ = result;
  return result;
}

LightingResult LightingService::SendProfileLighting(int profile_id) {
  const ModeList modes = Modes(profile_id, CurrentZone());
  if (modes.result != LightingResult::kDone) return modes.result;
  if (modes.current_mode < kPerKeyLightingMode) {
    SendLightingMode(LightingModeTask(profile_id, CurrentZone(), modes.current_mode).arguments);
    return LastModeSend().value_or(LightingResult::kNothingToDo);
  }
  SendCustomMode(CustomModeTask(profile_id).arguments);
  const LightingResult mode = LastModeSend().value_or(LightingResult::kNothingToDo);
  if (Failed(mode)) return mode;
  // The keyboard's per-key table still holds the colours of the profile it had before.
  return SendStoredKeyColours(profile_id);
}

LightingResult LightingService::SendStoredKeyColours(int profile_id) {
  const auto layout = runtime_.State().Layout();
  const std::map<int, int> no_keys;
  const KeyColoursSent sent =
      RunStoredKeyColoursTask(runtime_.Database(), runtime_.Channel(), profile_id,
                              layout ? layout->colorIndexByCode : no_keys);
  // A profile without stored colours leaves the keyboard's table as it is.
  return sent.result == LightingResult::kNothingToDo ? LightingResult::kDone : sent.result;
}

bool LightingService::QueueProfileLighting(int profile_id) {
  const ModeList modes = Modes(profile_id, kBacklightZone);
  if (modes.result != LightingResult::kDone) return false;
  return Queue(profile_id, {SendModeTask({profile_id, kBacklightZone, modes.current_mode})});
}

std::optional<LightingResult> LightingService::LastProfileLighting() const {
  std::lock_guard lock(mutex_);
  return last_profile_lighting_;
}

std::optional<LightingResult> LightingService::LastModeSend() const {
  std::lock_guard lock(mutex_);
  return last_mode_send_;
}

std::optional<KeyColoursRead> LightingService::LastKeyColoursRead() const {
  std::lock_guard lock(mutex_);
  return last_read_;
}

std::optional<KeyColoursSent> LightingService::LastKeyColoursSent() const {
  std::lock_guard lock(mutex_);
  return last_sent_;
}

void LightingService::SendCustomMode(const TaskArguments& arguments) {
  const LightingResult result =
      RunCustomModeTask(runtime_.Database(), runtime_.Channel(), arguments);
  std::lock_guard lock(mutex_);
  last_mode_send_ = result;
}

void LightingService::SendLightingMode(const TaskArguments& arguments) {
  const LightingResult result =
      RunLightingModeTask(runtime_.Database(), runtime_.Channel(), arguments);
  std::lock_guard lock(mutex_);
  last_mode_send_ = result;
}

void LightingService::ReadKeyColours(const TaskArguments& arguments) {
  KeyColourView* view = nullptr;
  {
    std::lock_guard lock(mutex_);
    view = key_view_;
  }
  if (view != nullptr) view->ClearKeyColours();
  const auto layout = runtime_.State().Layout();
  const std::map<int, int> no_keys;
  const KeyColoursRead read =
      RunReadKeyColoursTask(runtime_.Database(), runtime_.Channel(), arguments,
                            layout ? layout->keyCodeByIndex : no_keys);
  if (view != nullptr && !read.keys.empty()) view->ShowKeyColours(read.keys);
  if (read.result == LightingResult::kNotStored) {
    runtime_.View().ShowStoreFailure(kTextCouldNotStoreKeyColours, runtime_.Database().LastError());
  }
  std::lock_guard lock(mutex_);
  last_read_ = read;
}

void LightingService::SendKeyColours(const TaskArguments& arguments) {
  // The task's keys first, each with the last colour it was given, then any other key
  // a colour change left unsent.
  TaskArguments sent = arguments;
  {
    std::lock_guard lock(mutex_);
    for (KeyColour& key : sent.key_colours) {
      const auto unsent = unsent_key_colours_.find(key.key_code);
      if (unsent == unsent_key_colours_.end()) continue;
      key.colour = unsent->second;
      unsent_key_colours_.erase(unsent);
    }
    for (const auto& [key_code, colour] : unsent_key_colours_) {
      sent.key_colours.push_back({key_code, colour});
    }
    unsent_key_colours_.clear();
  }
  const auto layout = runtime_.State().Layout();
  const std::map<int, int> no_keys;
  const KeyColoursSent result =
      RunKeyColourTask(runtime_.Channel(), sent, layout ? layout->colorIndexByCode : no_keys);
  std::lock_guard lock(mutex_);
  last_sent_ = result;
}

}  // namespace quorvex
