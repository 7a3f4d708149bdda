#include "macro/download_macros.h"

#include <algorithm>
#include <vector>

#include "app/trace.h"
#include "db/profile_database.h"
#include "macro/macro_image_events.h"

namespace quorvex {

MacroSendResult DownloadMacros(CommandChannel& channel, ProfileDatabase& db,
                               const MacroDownloadProgress& progress) {
  MacroSendResult result;
  std::vector<MacroRecord> macros;
  const int count = db.ReadAllMacros(macros);
  if (count <= 0) {
    result.status = count == 0 ? MacroSendStatus::kNothingToSend : MacroSendStatus::kReadFailed;
    if (count < 0) result.read_error = db.LastError();
    return result;
  }
  // Only the macros the memory has slots for are read. A half-read library would put
  // the wrong macros behind the keys, so a failed read sends nothing.
  macros.resize(std::min(macros.size(), kMacroImageSlots));
  std::vector<std::vector<MacroEventRecord>> events(macros.size());
  for (std::size_t i = 0; i < macros.size(); ++i) {
    if (db.ReadMacroEvents(macros[i].id, events[i]) < 0) {
      result.status = MacroSendStatus::kReadFailed;
      result.read_error = db.LastError();
      return result;
    }
  }

  const MacroImage image = BuildLibraryImage(events);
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

}  // namespace quorvex
