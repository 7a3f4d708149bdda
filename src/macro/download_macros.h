#pragma once
// The worker's side of the macro library (task 11): the keyboard's macro memory rebuilt
// from the stored library and written to it, and the keys of the active profile that
// must follow when macros change position. Worker thread only; the channel's pauses
// make this take 12 ms or more per 59 bytes of macro memory.

#include <map>
#include <span>
#include <string>
#include <vector>

#include "macro/macro_deletion.h"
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

struct KeySendResult {
  int sent = 0;        // keys the keyboard answered
  int unanswered = 0;  // keys written without a reply
  int skipped = 0;     // keys without a stored record or a slot in the key table
  bool no_device = false;

  bool Complete() const { return !no_device && unanswered == 0; }
};

// Writes the stored function of each key (command 0x10), as task 9 does for one key;
// stops when no keyboard takes commands.
[[nodiscard]] KeySendResult SendKeyFunctions(CommandChannel& channel, ProfileDatabase& db,
                                             int profile_id, std::span<const KeyOnLayer> keys,
                                             const std::map<int, int>& key_index_by_code);

}  // namespace quorvex
