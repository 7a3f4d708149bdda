#pragma once
// The task codes the worker runs, and how the dispatcher treats each: whether its job
// runs always ("unconditional"), only while the selected keyboard is connected
// ("device"), or both (23), and which dialog the worker ends after it. This is the
// complete set; any other code is ignored.

#include <array>

namespace quorvex {

enum TaskCode : int {
  kTaskStartup = 1,              // first refresh of the device list and selection
  kTaskDeviceArrived = 2,        // an interface arrived or a receiver linked
  kTaskDeviceRemoved = 3,        // an interface went or a receiver lost its link
  kTaskModelChosen = 4,          // another model chosen in the device list
  kTaskApplyProfile = 6,         // the newly active profile
  kTaskReloadKeyView = 7,        // key assignments of the current layer into the picture
  kTaskReadKeyTables = 8,        // the keyboard's key tables into the database, then 7
  kTaskSendKeyFunctions = 9,     // key assignments to the keyboard
  kTaskSendMacros = 11,          // macro memory to the keyboard
  kTaskSendCustomLighting = 12,  // per-key custom mode
  kTaskSendLightingMode = 13,    // the current zone's mode and parameters
  kTaskReadKeyColours = 14,      // the keyboard's per-key colours into the view
  kTaskSendKeyColour = 15,       // the colour of the selected key
  kTaskFactoryReset = 18,        // the keyboard's factory settings, then the profile list
  kTaskUpdateCheck = 20,         // newer application version
  kTaskFirmwareUpgrade = 22,     // firmware image through the bootloader
  kTaskApplicationUpdate = 23,   // download and start the application update
};

struct TaskCodeInfo {
  int code = 0;
  bool unconditional = false;  // the job runs whatever the connection
  bool device = false;         // the job runs while a keyboard is present and connected
  bool ends_busy_dialog = false;
  bool ends_progress_dialog = false;  // after the unconditional run, between two pauses
};

inline constexpr std::array<TaskCodeInfo, 17> kTaskCodes = {{
    {kTaskStartup, true, false, false, false},
    {kTaskDeviceArrived, true, false, false, false},
    {kTaskDeviceRemoved, true, false, false, false},
    {kTaskModelChosen, true, false, false, false},
    {kTaskApplyProfile, false, true, true, false},
    {kTaskReloadKeyView, false, true, true, false},
    {kTaskReadKeyTables, false, true, false, false},
    {kTaskSendKeyFunctions, false, true, true, false},
    {kTaskSendMacros, false, true, true, false},
    {kTaskSendCustomLighting, false, true, false, false},
    {kTaskSendLightingMode, false, true, false, false},
    {kTaskReadKeyColours, false, true, false, false},
    {kTaskSendKeyColour, false, true, true, false},
    {kTaskFactoryReset, false, true, true, false},
    {kTaskUpdateCheck, true, false, false, false},
    {kTaskFirmwareUpgrade, true, false, false, true},
    {kTaskApplicationUpdate, true, true, false, true},
}};

// The row of a code; null for a code that is not in the table.
constexpr const TaskCodeInfo* FindTaskCode(int code) {
  for (const TaskCodeInfo& info : kTaskCodes) {
    if (info.code == code) return &info;
  }
  return nullptr;
}

}  // namespace quorvex
