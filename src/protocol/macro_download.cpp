#include "protocol/macro_download.h"

namespace quorvex {

MacroDownloadResult SendMacroImage(CommandChannel& channel, const MacroImage& image,
                                   const MacroDownloadProgress& progress) {
  MacroDownloadResult result;
  result.chunks = MacroChunkCount(image.length);
  for (std::size_t chunk = 0; chunk < result.chunks; ++chunk) {
    CommandPayload request = MacroChunkRequest(image, chunk);
    const ExchangeResult sent = channel.Exchange(request);
    if (sent == ExchangeResult::kNoDevice) {
      result.no_device = true;
      break;
    }
    if (sent == ExchangeResult::kReplied) {
      ++result.chunks_answered;
    } else {
      ++result.chunks_unanswered;
    }
    channel.Pause(kMacroChunkPause);
    if (progress) progress(chunk + 1, result.chunks);
  }
  return result;
}

}  // namespace quorvex
