#include "cli/keyboard_session.h"

#include <set>

#include "app/text_ids.h"
#include "app/utf8.h"
#include "controller/task_codes.h"
#include "db/profile_database.h"

namespace quorvex::cli {

namespace {

// Enough cycles for any task chain a command starts (a hot-plug task queued by a
// notification included); each cycle runs one task or one idle poll.
constexpr int kMaxCycles = 200;

// What the jobs could not store, in the words of this tool.
struct StoreFailureWords {
  int text;
  const char* words;
};

constexpr StoreFailureWords kStoreFailureWords[] = {
    {kTextCouldNotLoadProfiles, "could not load the profile list"},
    {kTextCouldNotStoreKeyboardState, "could not store what the keyboard reported"},
};

std::string StoreFailureText(const StoreFailure& failure) {
  for (const StoreFailureWords& entry : kStoreFailureWords) {
    if (entry.text == failure.text) return std::string(entry.words) + ": " + failure.reason;
  }
  return "could not store a change: " + failure.reason;
}

}  // namespace

std::unique_ptr<KeyboardSession> KeyboardSession::Open(const GlobalOptions& global,
                                                       InputProblem& problem) {
  HidOptions options;
  options.simulate = global.simulate;
  if (global.sim_state) options.sim_state = *global.sim_state;
  if (global.trace_hid) options.trace_hid = *global.trace_hid;
  std::string error;
  std::unique_ptr<KeyboardSession> session(new KeyboardSession());
  session->setup_ = HidSetup::Open(options, SystemClock(), error);
  if (!session->setup_) {
    problem = NotUsable(error);
    return nullptr;
  }
  session->manager_ =
      std::make_unique<DeviceManager>(session->setup_->Backend(), session->setup_->GetClock());
  session->runtime_ = std::make_unique<ControllerRuntime>(
      *session->manager_, ProfileDatabase::Instance(), session->view_);
  KeyboardSession* self = session.get();
  // The window hands the link notifications the exchange posts to the runtime; here
  // they come on this same thread, between the worker's cycles.
  session->view_.SetMessageSink([self](const PostedMessage& posted) {
    self->runtime_->HandleWindowMessage(posted.message, posted.wparam, posted.lparam);
  });
  session->runtime_->AttachMessageTarget();
  session->profiles_ = std::make_unique<ProfileJobs>(*session->runtime_);
  session->profiles_->Register();
  session->keys_ = std::make_unique<KeyFunctions>(*session->runtime_);
  session->keys_->Register();
  session->macros_ = std::make_unique<MacroJobs>(*session->runtime_);
  session->macros_->Register();
  session->lighting_ = std::make_unique<LightingService>(*session->runtime_);
  session->lighting_->Register();
  session->profiles_->AddActivationStep(
      [lighting = session->lighting_.get()](int id) { (void)lighting->ApplyProfileLighting(id); });
  session->music_ =
      std::make_unique<MusicLighting>(*session->runtime_, session->setup_->GetClock());
  session->music_->Register();
  session->music_->SetLightingRestore(
      [self] { (void)self->lighting_->QueueProfileLighting(self->State().CurrentProfile()); });
  session->firmware_ = std::make_unique<FirmwareService>(*session->runtime_, [self](int percent) {
    if (self->firmware_progress_) self->firmware_progress_(percent);
  });
  session->firmware_->Register();
  session->runtime_->LoadCatalogue();
  return session;
}

KeyboardSession::~KeyboardSession() {
  if (runtime_) runtime_->DetachMessageTarget();
  firmware_.reset();
  macros_.reset();
  lighting_.reset();
  music_.reset();
  keys_.reset();
  profiles_.reset();
  view_.SetMessageSink(nullptr);
  runtime_.reset();
  manager_.reset();
}

void KeyboardSession::RunTask(int code, TaskArguments arguments) {
  runtime_->GetWorker().QueueTask(code, arguments);
  RunQueuedTasks();
}

void KeyboardSession::RunQueuedTasks() {
  (void)runtime_->GetWorker().RunUntilIdle(kMaxCycles);
}

std::optional<InputProblem> KeyboardSession::Connect() {
  const std::size_t earlier_failures = view_.StoreFailures().size();
  RunTask(kTaskModelChosen);
  const std::vector<StoreFailure> failures = view_.StoreFailures();
  if (failures.size() > earlier_failures) return NotUsable(StoreFailureText(failures.back()));
  if (State().IsConnected()) return std::nullopt;
  return NotUsable(NotConnectedReason());
}

std::string KeyboardSession::NotConnectedReason() {
  const SelectedModelRecord model = State().Model();
  const std::string name = model.keyboard.name.empty() ? "keyboard" : ToUtf8(model.keyboard.name);
  const auto& entries = manager_->Entries();
  if (entries.empty()) return "no keyboard connected";
  std::set<std::string> others;
  bool unlinked_receiver = false;
  const Catalogue catalogue = State().CatalogueCopy();
  for (const auto& entry : entries) {
    if (entry->device_type == model.device_type) {
      if (entry->kind == kReceiverInterface && entry->linked != 1) unlinked_receiver = true;
      continue;
    }
    const CatalogueKeyboard* other = catalogue.FindKeyboard(entry->device_type);
    others.insert(other ? ToUtf8(other->name) + " (--model " + std::to_string(other->device_type) +
                              ")"
                        : "device type " + std::to_string(entry->device_type));
  }
  if (unlinked_receiver) return "the " + name + "'s receiver has no keyboard linked";
  std::string found;
  for (const std::string& other : others) found += (found.empty() ? "" : ", ") + other;
  return "no " + name + " connected" + (found.empty() ? "" : "; found " + found);
}

std::string KeyboardSession::NoAnswerReason() {
  std::string reason = "the keyboard did not answer the device information request";
  // A receiver counts as linked until it reports otherwise.
  if (State().ConnectionKind() == kReceiverInterface) {
    reason += " (it is reached through its receiver: is it linked?)";
  }
  return reason;
}

}  // namespace quorvex::cli
