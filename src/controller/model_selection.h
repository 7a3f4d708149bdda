#pragma once
// Loading the device catalogue into the window's state and making a keyboard model the
// selected one: its catalogue record and caption, its profile database and its
// keyboard layout.

#include <mutex>

#include "controller/controller_state.h"
#include "controller/controller_view.h"
#include "db/profile_database.h"
#include "device/device_manager.h"

namespace quorvex {

// A stored "DeviceType" below this is no model; 101 is taken instead.
inline constexpr int kFirstDeviceType = 100;
inline constexpr int kDefaultDeviceType = 101;

// The model the stored "DeviceType" selects (101 for a value below 100).
int StoredModelChoice();

class ModelSelection {
 public:
  ModelSelection(ControllerState& state, ControllerView& view, ProfileDatabase& database,
                 DeviceManager& manager);

  // Reads config.xml of the program folder: the catalogue into the state (the device
  // list gets one entry per model, the manager its table), the version caption and the
  // link buttons; then selects the stored "DeviceType" (below 100: 101) in the device
  // list and calls SelectModel with it. A missing file gives an empty catalogue. Runs
  // before the worker starts (it sets the manager's table).
  //
  // kOnStartup makes the model current without opening its database and layout: the
  // window's start-up task selects the connected model moments later, and opening (with
  // its integrity check) is then done once, on the worker, by that task's SelectModel or
  // by OpenDeferredModelData.
  enum class ModelData { kOpenNow, kOnStartup };
  void LoadCatalogue(ModelData model_data = ModelData::kOpenNow);

  // Makes the model of `device_type` current: its record and caption (empty name and
  // device information, pictures kept, when no model has that type), its profile
  // database (closed and opened again under the data folder) and its layout (the file
  // of the model's first interface) into the state and onto the view's picture.
  // Serialised: the window thread (another model chosen) and the worker (applying the
  // selection) may both call it.
  void SelectModel(int device_type);

  // Opens the database and layout of the current model when LoadCatalogue left them to
  // the start-up task and no SelectModel has opened them since; else does nothing.
  void OpenDeferredModelData();

 private:
  // The record and caption of SelectModel; the caller holds select_mutex_.
  void MakeCurrent(int device_type);
  // The database and layout of the current model; the caller holds select_mutex_.
  void OpenModelData();

  ControllerState& state_;
  ControllerView& view_;
  ProfileDatabase& database_;
  DeviceManager& manager_;
  std::mutex select_mutex_;
  bool model_data_deferred_ = false;  // under select_mutex_
};

}  // namespace quorvex
