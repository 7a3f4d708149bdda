#include "macro/download_macros.h"

#include <vector>

#include "app/trace.h"
#include "db/profile_database.h"
#include "protocol/key_tables.h"

namespace quorvex {

MacroSendResult DownloadMacros(CommandChannel& channel, ProfileDatabase& db,
                               const MacroDownloadProgress& progress) {
  MacroSendResult result;
  std::vector<MacroRecord> macros;
  if (db.ReadAllMacros(macros) == 0) {
    result.status = MacroSendStatus::kNothingToSend;
    return result;
  }
  // Only the macros the memory has slots for are read.
  macros.resize(std::min(macros.size(), kMacroImageSlots));
  std::vector<std::vector<MacroEventRecord>> events(macros.size());
  for (std::size_t i = 0; i < macros.size(); ++i) db.ReadMacroEvents(macros[i].id, events[i]);

  const MacroImage image = BuildMacroImage(events);
  result.placement = image.placement;
  result.download = SendMacroImage(channel, image, progress);
  if (result.download.no_device) {
    result.status = MacroSendStatus::kNoDevice;
  } else if (!result.download.Complete()) {
    Trace("DownloadMacros: %zu of %zu chunks unanswered\n", result.download.chunks_unanswered,
          result.download.chunks);
    result.status = MacroSendStatus::kUnanswered;
  }
  return result;
}

KeySendResult SendKeyFunctions(CommandChannel& channel, ProfileDatabase& db, int profile_id,
                               std::span<const KeyOnLayer> keys,
                               const std::map<int, int>& key_index_by_code) {
  KeySendResult result;
  for (const KeyOnLayer& key : keys) {
    const auto sent =
        WriteKeyFunction(channel, db, profile_id, key.key_code, key.layer, key_index_by_code);
    if (!sent) {
      ++result.skipped;
    } else if (*sent == ExchangeResult::kNoDevice) {
      result.no_device = true;
      break;
    } else if (*sent == ExchangeResult::kReplied) {
      ++result.sent;
    } else {
      ++result.unanswered;
    }
  }
  return result;
}

}  // namespace quorvex
