#include "cli/invocation.h"

#include <algorithm>

#include "app/paths.h"
#include "app/settings_store.h"
#include "app/utf8.h"
#include "cli/numbers.h"
#include "controller/model_selection.h"
#include "db/profile_database.h"
#include "profile/profile_list.h"
#include "profile/profile_manager.h"

namespace quorvex::cli {

namespace {

constexpr std::chrono::seconds kKeyboardLockWait{30};

std::string KnownModels(const Catalogue& catalogue) {
  std::string known;
  for (const CatalogueKeyboard& keyboard : catalogue.keyboards) {
    known += (known.empty() ? "" : ", ") + std::to_string(keyboard.device_type) + " " +
             ToUtf8(keyboard.name);
  }
  return known.empty() ? "none" : known;
}

}  // namespace

std::optional<InputProblem> StoreModelChoice(const GlobalOptions& global) {
  if (!global.model) return std::nullopt;
  const Catalogue catalogue = LoadCatalogueFile(ShippedDataFolder());
  if (catalogue.FindKeyboard(*global.model) == nullptr) {
    return NotUsable("no keyboard model with device type " + std::to_string(*global.model) +
                     "; known models: " + KnownModels(catalogue));
  }
  // Stored for later runs; this run uses it even when the settings cannot be written.
  ChooseDeviceTypeForThisRun(*global.model);
  return std::nullopt;
}

std::optional<InputProblem> Invocation::PrepareModel() {
  if (model_ != nullptr) return std::nullopt;
  catalogue_ = LoadCatalogueFile(ShippedDataFolder());
  // The runtime selects the stored model, as the window does at start-up (--model was
  // stored before any command ran).
  const int device_type = StoredModelChoice();
  const CatalogueKeyboard* model = catalogue_.FindKeyboard(device_type);
  if (model == nullptr) {
    return NotUsable("the stored keyboard model " + std::to_string(device_type) +
                     " is not in the catalogue; choose one with --model (" +
                     KnownModels(catalogue_) + ")");
  }

  keyboard_lock_ = KeyboardLock::Acquire(KeyboardLockFile(device_type), kKeyboardLockWait);
  if (keyboard_lock_.Busy()) return NotUsable(keyboard_lock_.Error());

  InputProblem problem;
  session_ = KeyboardSession::Open(Global(), problem);
  if (!session_) return problem;
  ProfileDatabase& database = session_->Runtime().Database();
  if (!database.IsOpen()) {
    return NotUsable("cannot open the profile database " +
                     ProfileDatabase::DatabaseFile(DataFolder(), model->name).string());
  }
  if (const std::filesystem::path kept = database.SetAsideFile(); !kept.empty()) {
    // Not a failure: the command goes on with the new file.
    (void)output_.Fail(kExitSuccess, "the profile database was damaged; it was kept as " +
                                         kept.string() + " and a new one was made");
  }
  const SelectedModelRecord selected = session_->State().Model();
  if (!selected.modes.empty()) {
    layout_file_ =
        KeyboardLayoutPath(selected.modes.front().vendor_id, selected.modes.front().product_id);
  }
  layout_ = *session_->State().Layout();
  model_ = model;
  database_ = &database;
  return std::nullopt;
}

std::optional<InputProblem> Invocation::Connect() {
  if (auto problem = PrepareModel()) return problem;
  return session_->Connect();
}

std::vector<KeyLabel> Invocation::KeyLabels() const {
  return KeyLabelsOf(layout_);
}

std::optional<InputProblem> Invocation::RequireLayout() const {
  if (layout_.usable) return std::nullopt;
  const std::string file =
      layout_file_.empty() ? "(no interface in the catalogue)" : layout_file_.string();
  return NotUsable("no usable keyboard layout for " + ToUtf8(model_->name) + ": " + file);
}

const KeyFunctionCatalogue& Invocation::Functions() {
  if (!functions_) functions_ = BuildKeyFunctionCatalogue();
  return *functions_;
}

Parsed<std::vector<ProfileListItem>> Invocation::ProfileList() const {
  std::optional<std::vector<ProfileListItem>> items =
      ProfileManager(Database()).Load(ProfileListView::kMainWindow, KeyLabels());
  if (!items) return NotUsable("could not load the profile list: " + Database().LastError());
  return std::move(*items);
}

int Invocation::StoreFailed(const std::string& what) {
  return output_.Fail(kExitNotUsable, "could not store " + what + ": " + Database().LastError());
}

Parsed<ProfileListItem> Invocation::TargetProfile() const {
  const Parsed<std::vector<ProfileListItem>> list = ProfileList();
  if (!list.ok()) return list.problem();
  const std::vector<ProfileListItem>& items = *list;
  if (const std::string* text = Line().Value("--profile")) {
    const auto id = ParseNumber(*text);
    if (!id) return BadUsage("--profile needs a profile id, not '" + *text + "'");
    const auto named = std::find_if(items.begin(), items.end(),
                                    [&id](const ProfileListItem& item) { return item.id == *id; });
    if (named == items.end()) {
      return NotUsable("no profile " + std::to_string(*id) + " (see 'profile list')");
    }
    return *named;
  }
  const auto active = std::find_if(items.begin(), items.end(),
                                   [](const ProfileListItem& item) { return item.active; });
  if (active == items.end()) return NotUsable("no active profile (see 'profile activate')");
  return *active;
}

}  // namespace quorvex::cli
