#include "controller/model_selection.h"

#include "app/paths.h"
#include "app/settings_store.h"
#include "app/text_ids.h"
#include "app/trace.h"
#include "model/keyboard_layout.h"

namespace quorvex {

int StoredModelChoice() {
  const int device_type = ReadDeviceTypeSetting();
  return device_type < kFirstDeviceType ? kDefaultDeviceType : device_type;
}

ModelSelection::ModelSelection(ControllerState& state, ControllerView& view,
                               ProfileDatabase& database, DeviceManager& manager)
    : state_(state), view_(view), database_(database), manager_(manager) {}

void ModelSelection::LoadCatalogue(ModelData model_data) {
  DeviceListModel& list = state_.DeviceList();
  list.ClearDevices();
  Catalogue catalogue = LoadCatalogueFile(ShippedDataFolder());
  for (const CatalogueKeyboard& keyboard : catalogue.keyboards) {
    list.AddDevice(keyboard.name, keyboard.device_type, keyboard.disconnected_picture,
                   keyboard.connected_picture);
  }
  manager_.SetCatalogue(catalogue);
  if (!catalogue.version.empty()) view_.ShowApplicationVersion(catalogue.version);
  view_.ShowLinkButtons(!catalogue.links.website.empty(), !catalogue.links.feedback.empty());
  state_.SetCatalogue(std::move(catalogue));

  const int device_type = StoredModelChoice();
  list.SelectDevice(device_type);
  if (model_data == ModelData::kOpenNow) {
    SelectModel(device_type);
    return;
  }
  std::lock_guard<std::mutex> lock(select_mutex_);
  MakeCurrent(device_type);
  model_data_deferred_ = true;
}

void ModelSelection::SelectModel(int device_type) {
  std::lock_guard<std::mutex> lock(select_mutex_);
  MakeCurrent(device_type);
  OpenModelData();
  model_data_deferred_ = false;
}

void ModelSelection::OpenDeferredModelData() {
  std::lock_guard<std::mutex> lock(select_mutex_);
  if (!model_data_deferred_) return;
  OpenModelData();
  model_data_deferred_ = false;
}

void ModelSelection::MakeCurrent(int device_type) {
  const Catalogue catalogue = state_.CatalogueCopy();
  SelectedModelRecord model = state_.Model();
  model.device_type = device_type;
  model.modes.clear();
  if (const CatalogueKeyboard* keyboard = catalogue.FindKeyboard(device_type)) {
    model.keyboard = *keyboard;
    for (const CatalogueMode& mode : catalogue.modes) {
      if (mode.keyboard.device_type == device_type) model.modes.push_back(mode);
    }
  } else {
    // No such model: name and information go, the pictures stay as they were.
    model.keyboard.name.clear();
    model.keyboard.device_info.clear();
  }
  const std::wstring name = model.keyboard.name;
  state_.SetModel(std::move(model));
  view_.ShowModelCaption(name);
}

void ModelSelection::OpenModelData() {
  const SelectedModelRecord model = state_.Model();
  const std::wstring& name = model.keyboard.name;
  const uint16_t vendor_id = model.modes.empty() ? 0 : model.modes.front().vendor_id;
  const uint16_t product_id = model.modes.empty() ? 0 : model.modes.front().product_id;
  database_.CloseIfOpen();
  if (!database_.OpenForDevice(DataFolder(), name)) {
    Trace("SelectModel: the profile database of device type %d cannot be opened\n",
          model.device_type);
  }
  if (const std::filesystem::path kept = database_.SetAsideFile(); !kept.empty()) {
    view_.ShowStoreFailure(kTextDamagedDatabaseKept, kept.string());
  }

  KeyboardLayout layout = LoadKeyboardLayout(KeyboardLayoutPath(vendor_id, product_id));
  if (KeyboardPicture* picture = view_.Picture()) ApplyKeyboardLayout(layout, *picture);
  state_.SetLayout(std::move(layout));
}

}  // namespace quorvex
