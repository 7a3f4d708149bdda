#include "cli/invocation.h"

#include <algorithm>

#include "app/paths.h"
#include "app/settings_store.h"
#include "app/utf8.h"
#include "cli/numbers.h"
#include "db/profile_database.h"
#include "profile/profile_list.h"

namespace quorvex::cli {

namespace {

// A stored device type below this is no selection; the default model takes its place.
constexpr int kLowestDeviceType = 100;
constexpr int kDefaultDeviceType = 101;

std::string KnownModels(const Catalogue& catalogue) {
  std::string known;
  for (const CatalogueKeyboard& keyboard : catalogue.keyboards) {
    known += (known.empty() ? "" : ", ") + std::to_string(keyboard.device_type) + " " +
             ToUtf8(keyboard.name);
  }
  return known.empty() ? "none" : known;
}

}  // namespace

std::optional<InputProblem> Invocation::PrepareModel() {
  if (model_ != nullptr) return std::nullopt;
  catalogue_ = LoadCatalogueFile(ExecutableFolder());
  int device_type = Global().model ? *Global().model : ReadDeviceTypeSetting();
  if (device_type < kLowestDeviceType) device_type = kDefaultDeviceType;
  const CatalogueKeyboard* model = catalogue_.FindKeyboard(device_type);
  if (model == nullptr) {
    const std::string how = Global().model ? "" : " (stored choice; pick another with --model)";
    return NotUsable("no keyboard model with device type " + std::to_string(device_type) + how +
                     "; known models: " + KnownModels(catalogue_));
  }
  if (Global().model) WriteDeviceTypeSetting(device_type);

  ProfileDatabase& database = ProfileDatabase::Instance();
  if (!database.OpenForDevice(DataFolder(), model->name)) {
    return NotUsable("cannot open the profile database " +
                     ProfileDatabase::DatabaseFile(DataFolder(), model->name).string());
  }
  // The model's layout file is named after its first interface's ids.
  const auto mode = std::find_if(
      catalogue_.modes.begin(), catalogue_.modes.end(),
      [device_type](const CatalogueMode& m) { return m.keyboard.device_type == device_type; });
  if (mode != catalogue_.modes.end()) {
    layout_file_ = KeyboardLayoutPath(mode->vendor_id, mode->product_id);
    layout_ = LoadKeyboardLayout(layout_file_);
  }
  model_ = model;
  database_ = &database;
  return std::nullopt;
}

std::vector<KeyLabel> Invocation::KeyLabels() const {
  std::vector<KeyLabel> keys;
  keys.reserve(layout_.keys.size());
  for (const KeyItem& key : layout_.keys) keys.push_back({key.code, key.name});
  return keys;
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

Parsed<int> Invocation::TargetProfile() {
  const std::vector<ProfileListItem> items =
      LoadProfileList(Database(), ProfileListView::kMainWindow, KeyLabels());
  if (const std::string* text = Line().Value("--profile")) {
    const auto id = ParseNumber(*text);
    if (!id) return BadUsage("--profile needs a profile id, not '" + *text + "'");
    const bool known = std::any_of(items.begin(), items.end(),
                                   [&id](const ProfileListItem& item) { return item.id == *id; });
    if (!known) return NotUsable("no profile " + std::to_string(*id) + " (see 'profile list')");
    return *id;
  }
  const auto active = std::find_if(items.begin(), items.end(),
                                   [](const ProfileListItem& item) { return item.active; });
  if (active == items.end()) return NotUsable("no active profile (see 'profile activate')");
  return active->id;
}

}  // namespace quorvex::cli
