#pragma once
// The handlers of quorvexctl's commands, one group per file. Each returns the exit
// status and has written its output (and any reason for failing) through the
// invocation.

#include "cli/invocation.h"

namespace quorvex::cli {

// sim_commands.cpp
int RunSimStatus(Invocation& run);
int RunSimReset(Invocation& run);
int RunSimPlug(Invocation& run);
int RunSimUnplug(Invocation& run);
int RunSimLink(Invocation& run);
int RunSimBattery(Invocation& run);
int RunSimFirmware(Invocation& run);
int RunSimLayers(Invocation& run);
int RunSimLatency(Invocation& run);
int RunSimLate(Invocation& run);
int RunSimDrop(Invocation& run);
int RunSimFlashFault(Invocation& run);

// profile_commands.cpp
int RunProfileList(Invocation& run);
int RunProfileAdd(Invocation& run);
int RunProfileRename(Invocation& run);
int RunProfileDelete(Invocation& run);
int RunProfileActivate(Invocation& run);
int RunProfileExport(Invocation& run);
int RunProfileImport(Invocation& run);

// key_commands.cpp
int RunKeysGet(Invocation& run);
int RunKeysSet(Invocation& run);
int RunKeysReset(Invocation& run);
int RunKeysFunctions(Invocation& run);

// macro_commands.cpp
int RunMacroList(Invocation& run);
int RunMacroShow(Invocation& run);
int RunMacroNew(Invocation& run);
int RunMacroRename(Invocation& run);
int RunMacroDelete(Invocation& run);
int RunMacroSet(Invocation& run);
int RunMacroUpload(Invocation& run);
// Runs what a macro change queued (task 11, then task 9 for keys it moved); the exit
// status says whether the keyboard took it.
int SendQueuedMacros(Invocation& run);
// macro_record_command.cpp
int RunMacroRecord(Invocation& run);
// light_commands.cpp
int RunLightShow(Invocation& run);
int RunLightMode(Invocation& run);
int RunLightSet(Invocation& run);
int RunLightOff(Invocation& run);
int RunLightOn(Invocation& run);
int RunLightKeysGet(Invocation& run);
int RunLightKeysSet(Invocation& run);
// music_commands.cpp
int RunMusic(Invocation& run);

// device_commands.cpp
int RunDevices(Invocation& run);
int RunInfo(Invocation& run);

// keytest_commands.cpp
int RunKeytest(Invocation& run);

// firmware_commands.cpp
int RunFirmwareFlash(Invocation& run);

// update_commands.cpp
int RunUpdateCheck(Invocation& run);
int RunUpdateInstall(Invocation& run);

// settings_commands.cpp
int RunSettingsShow(Invocation& run);
int RunSettingsSet(Invocation& run);

}  // namespace quorvex::cli
