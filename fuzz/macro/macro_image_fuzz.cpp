// Fast parser target.
// The macro library is outside input (a database another program or an imported
// profile may have filled): whatever event rows it holds, the image built from them
// stays inside the keyboard's 4000 bytes, its table points inside the image, and the
// chunks carry exactly the image. The input is a run of records, one per event:
//   byte 0      bit 0: the event starts a new macro; bits 1 to 7: copies of the event
//               that follow it (so a few records fill the whole memory)
//   byte 1      type (signed)
//   bytes 2..3  value, little-endian, signed
//   bytes 4..7  delay, little-endian, signed
//   byte 8      text length L, then L bytes of text (one character each)
// Seeds: make_macro_seeds.py.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "macro/macro_image_events.h"

namespace {

using quorvex::MacroEventRecord;

constexpr std::size_t kHeader = 9;
constexpr std::size_t kMaxMacros = 64;
// Twice what the memory holds: enough for every macro that does not fit any more.
constexpr std::size_t kMaxEvents = 2 * quorvex::kMacroImageBytes / quorvex::kMacroEventBytes;

void Check(bool condition) {
  if (!condition) abort();
}

std::vector<std::vector<MacroEventRecord>> ReadMacros(const uint8_t* data, std::size_t size) {
  std::vector<std::vector<MacroEventRecord>> macros;
  std::size_t events = 0;
  std::size_t at = 0;
  while (size - at >= kHeader && events < kMaxEvents) {
    const uint8_t* record = data + at;
    const std::size_t text_length = std::min<std::size_t>(record[8], size - at - kHeader);
    at += kHeader + text_length;
    if (macros.empty() || ((record[0] & 1) != 0 && macros.size() < kMaxMacros)) {
      macros.emplace_back();
    }
    MacroEventRecord event;
    event.type = static_cast<int8_t>(record[1]);
    event.value = static_cast<int16_t>(record[2] | record[3] << 8);
    uint32_t delay = 0;
    std::memcpy(&delay, record + 4, sizeof delay);
    event.delay = static_cast<int32_t>(delay);
    event.text.assign(record + kHeader, record + kHeader + text_length);  // one byte a character
    const std::size_t copies = std::min<std::size_t>(1 + (record[0] >> 1), kMaxEvents - events);
    for (std::size_t copy = 0; copy < copies; ++copy) {
      event.index = static_cast<int>(macros.back().size());
      macros.back().push_back(event);
    }
    events += copies;
  }
  return macros;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto macros = ReadMacros(data, size);
  const quorvex::MacroImage image = quorvex::BuildLibraryImage(macros);

  Check(image.length <= quorvex::kMacroImageBytes);
  Check(image.placement.size() == macros.size());
  std::size_t written = 0;
  for (const auto& place : image.placement) {
    Check(place.events_written >= 0 && place.events_written <= place.events);
    written += static_cast<std::size_t>(place.events_written);
  }
  Check(image.length == quorvex::kMacroOffsetTableBytes + quorvex::kMacroEventBytes * written);
  for (std::size_t i = image.length; i < image.bytes.size(); ++i) Check(image.bytes[i] == 0);
  for (std::size_t slot = 0; slot < quorvex::kMacroImageSlots; ++slot) {
    const int offset = image.bytes[2 * slot] | image.bytes[2 * slot + 1] << 8;
    Check(offset == 0 || (offset >= 64 && static_cast<std::size_t>(offset) <= image.length));
    if (slot >= macros.size()) Check(offset == 0);
  }

  std::vector<uint8_t> sent;
  const std::size_t chunks = quorvex::MacroChunkCount(image.length);
  for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
    const quorvex::CommandPayload request = quorvex::MacroChunkRequest(image, chunk);
    Check(request[2] <= quorvex::kMacroChunkBytes);
    Check((request[3] | request[4] << 8) == static_cast<int>(chunk * quorvex::kMacroChunkBytes));
    sent.insert(sent.end(), request.begin() + quorvex::kMacroChunkDataAt,
                request.begin() + quorvex::kMacroChunkDataAt + request[2]);
  }
  Check(sent.size() == image.length);
  Check(std::equal(sent.begin(), sent.end(), image.bytes.begin()));
  return 0;
}
