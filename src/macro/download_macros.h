#pragma once
// The worker's side of the macro library (task 11): the keyboard's macro memory rebuilt
// from the stored library and written to it. Worker thread only; the channel's pauses
// make this take 12 ms or more per 59 bytes of macro memory.

#include <string>
#include <vector>

#include "db/records.h"
#include "protocol/command_channel.h"
#include "protocol/macro_download.h"

namespace quorvex {

class ProfileDatabase;

enum class MacroSendStatus {
  kSent,           // every chunk reached the keyboard
  kNothingToSend,  // the library is empty; the keyboard keeps its macros
  kReadFailed,     // the library could not be read; nothing was sent
  kNoDevice,       // no keyboard takes commands now
  kUnanswered,     // some chunks got no reply; the keyboard may hold a mix
};

struct MacroSendResult {
  MacroSendStatus status = MacroSendStatus::kSent;
  MacroDownloadResult download;
  std::vector<MacroPlacement> placement;  // where each of the first 32 macros went
  std::string read_error;                 // kReadFailed: the database's message
};

// DownloadMacros: reads the library and its events, builds the image and sends it.
[[nodiscard]] MacroSendResult DownloadMacros(CommandChannel& channel, ProfileDatabase& db,
                                             const MacroDownloadProgress& progress = {});

}  // namespace quorvex
