#include "controller/controller_state.h"

#include <cctype>

namespace quorvex {

std::string UpperInterfaceName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

ControllerState::ControllerState() : layout_(std::make_shared<const KeyboardLayout>()) {}

void ControllerState::SetCatalogue(Catalogue catalogue) {
  std::lock_guard<std::mutex> lock(mutex_);
  catalogue_ = std::move(catalogue);
}

Catalogue ControllerState::CatalogueCopy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return catalogue_;
}

std::vector<CatalogueMode> ControllerState::Modes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return catalogue_.modes;
}

CatalogueLinks ControllerState::Links() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return catalogue_.links;
}

std::wstring ControllerState::SoftwareVersion() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return catalogue_.version;
}

void ControllerState::SetModePresent(std::size_t index, bool present) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (index < catalogue_.modes.size()) catalogue_.modes[index].present = present;
}

std::optional<int> ControllerState::ModelOfArrival(std::string_view interface_name) const {
  const std::string name = UpperInterfaceName(interface_name);
  std::lock_guard<std::mutex> lock(mutex_);
  for (const CatalogueMode& mode : catalogue_.modes) {
    if (name.find(mode.interface_pattern) != std::string::npos) {
      return mode.keyboard.device_type;
    }
  }
  return std::nullopt;
}

std::optional<int> ControllerState::TakeRemovedInterface(std::string_view interface_name) {
  const std::string name = UpperInterfaceName(interface_name);
  std::lock_guard<std::mutex> lock(mutex_);
  for (CatalogueMode& mode : catalogue_.modes) {
    if (mode.present && name.find(mode.interface_pattern) != std::string::npos) {
      mode.present = false;
      return mode.keyboard.device_type;
    }
  }
  return std::nullopt;
}

SelectedModelRecord ControllerState::Model() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return model_;
}

void ControllerState::SetModel(SelectedModelRecord model) {
  std::lock_guard<std::mutex> lock(mutex_);
  selected_model_.store(model.device_type);
  model_ = std::move(model);
}

std::shared_ptr<const KeyboardLayout> ControllerState::Layout() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return layout_;
}

void ControllerState::SetLayout(KeyboardLayout layout) {
  auto snapshot = std::make_shared<const KeyboardLayout>(std::move(layout));
  std::lock_guard<std::mutex> lock(mutex_);
  layout_ = std::move(snapshot);
}

KeyboardSyncState ControllerState::SyncState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sync_state_;
}

void ControllerState::SetSyncState(const KeyboardSyncState& sync_state) {
  std::lock_guard<std::mutex> lock(mutex_);
  sync_state_ = sync_state;
}

}  // namespace quorvex
