#pragma once
// Writing a macro image into the keyboard's macro memory: every chunk of the image with
// command 0x0D, each followed by a 10 ms pause for the keyboard to store it. Replies
// carry nothing; a chunk without one does not stop the others, but the result says so.

#include <chrono>
#include <cstddef>
#include <functional>

#include "protocol/command_channel.h"
#include "protocol/macro_image.h"

namespace quorvex {

inline constexpr std::chrono::milliseconds kMacroChunkPause{10};

struct MacroDownloadResult {
  std::size_t chunks = 0;             // the image's chunks
  std::size_t chunks_answered = 0;    // written, and the keyboard replied
  std::size_t chunks_unanswered = 0;  // written, or tried, without a reply
  bool no_device = false;             // no keyboard took commands; the rest was not sent

  // True when every chunk reached the keyboard.
  bool Complete() const { return !no_device && chunks_answered == chunks; }
};

// Called after each chunk with the chunks done and the total.
using MacroDownloadProgress = std::function<void(std::size_t done, std::size_t total)>;

// Sends `image` chunk by chunk. Stops at the first chunk that finds no keyboard.
[[nodiscard]] MacroDownloadResult SendMacroImage(CommandChannel& channel, const MacroImage& image,
                                                 const MacroDownloadProgress& progress = {});

}  // namespace quorvex
