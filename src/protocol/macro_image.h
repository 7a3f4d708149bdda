#pragma once
// The keyboard's macro memory: one image of at most 4000 bytes, rebuilt whole from the
// macro library and written in chunks (command 0x0D). Keys name a macro by its
// position in the library, so the image keeps the library's order.
//
//   bytes 0..63   offset table: 32 little-endian 16-bit entries, entry i = the byte
//                 offset of macro i's first event (0 for no macro)
//   bytes 64..    the events of macro 0, then macro 1, ..., 4 bytes each, no gaps
//
// An event is its delay (2 bytes, little-endian), an event code and a value; the code
// of each macro's last event carries bit 7. Building is pure: no database, no device.
// The events come as plain values in the keyboard's terms (key codes, not the PC's
// virtual keys); the macro service translates the stored library into them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/command_channel.h"

namespace quorvex {

inline constexpr std::size_t kMacroImageBytes = 4000;
inline constexpr std::size_t kMacroImageSlots = 32;
inline constexpr std::size_t kMacroOffsetTableBytes = 2 * kMacroImageSlots;
inline constexpr std::size_t kMacroEventBytes = 4;
inline constexpr std::size_t kMacroImageEvents =
    (kMacroImageBytes - kMacroOffsetTableBytes) / kMacroEventBytes;
inline constexpr uint8_t kMacroLastEventBit = 0x80;

static_assert(kMacroOffsetTableBytes == 64);
static_assert(kMacroImageEvents == 984);
static_assert(kMacroOffsetTableBytes + kMacroEventBytes * kMacroImageEvents == kMacroImageBytes,
              "the events fill the memory exactly");

// Macro event types, as the library stores them.
inline constexpr int kMacroEventPause = 1;      // value: milliseconds
inline constexpr int kMacroEventKeyDown = 2;    // value: key (virtual-key code when stored)
inline constexpr int kMacroEventKeyUp = 3;      // value: key (virtual-key code when stored)
inline constexpr int kMacroEventMouseDown = 4;  // value: mouse-button mask
inline constexpr int kMacroEventMouseUp = 5;    // value: mouse-button mask
inline constexpr int kMacroEventWheelUp = 6;    // one wheel step (never recorded)
inline constexpr int kMacroEventWheelDown = 7;  // one wheel step (never recorded)
inline constexpr int kMacroEventFirstRaw = 8;   // 8..11: value sent as it stands
inline constexpr int kMacroEventLastRaw = 11;

// One event as the keyboard will play it. Key events carry the keyboard's key code
// (modifiers 0xE0..0xE7 have codes of their own), mouse events a button mask; a pause
// carries its length.
struct MacroImageEvent {
  int type = 0;
  int value = 0;
  int delay = 0;  // milliseconds after the event
  friend bool operator==(const MacroImageEvent&, const MacroImageEvent&) = default;
};

using MacroEventBytes = std::array<uint8_t, kMacroEventBytes>;

// The 4 bytes of one event, without the last-event bit. Types the keyboard does not
// know (a pause among them) are all zero.
[[nodiscard]] MacroEventBytes EncodeMacroEvent(const MacroImageEvent& event);

// Where one macro of the library went.
struct MacroPlacement {
  int events = 0;          // its events in the library
  int events_written = 0;  // of those, the ones in the image
  bool in_table = false;   // among the first 32, with an offset that lies in the image

  // True when the keyboard can play the macro as stored.
  bool Whole() const { return in_table && events_written == events; }
};

struct MacroImage {
  std::array<uint8_t, kMacroImageBytes> bytes{};
  std::size_t length = 0;                 // N: the bytes that count, at most 4000
  std::vector<MacroPlacement> placement;  // one per macro given, in order
};

// Where each macro of a library with these event counts (library order) lands, without
// building the bytes.
[[nodiscard]] std::vector<MacroPlacement> PlaceMacros(std::span<const int> event_counts);

// The image of a library: `macros[i]` are the events of the library's i-th macro in
// event order. Macros after the 32nd and events that would pass byte 4000 are left out.
//
// Two things differ from a plain event-by-event copy, both so that the keyboard plays
// what the editor shows:
// - A macro cut short by the 4000-byte bound marks its last written event as its last,
//   and a macro of which nothing fits gets table entry 0, as a slot without a macro.
// - A pause carries no code the keyboard knows and stays an all-zero event; its length
//   and its own delay are added to the delay of the event before it in the macro (at
//   most 65535 ms). A pause that opens a macro has no event before it and is lost.
[[nodiscard]] MacroImage BuildMacroImage(std::span<const std::vector<MacroImageEvent>> macros);

// ---- Chunks (command 0x0D)

inline constexpr uint8_t kCommandWriteMacroChunk = 0x0D;
inline constexpr std::size_t kMacroChunkDataAt = 5;
inline constexpr std::size_t kMacroChunkBytes = kCommandPayloadSize - kMacroChunkDataAt;  // 59
static_assert(kMacroChunkBytes == 59);

// floor(N / 59) + 1: an image whose length is a multiple of 59 ends with an empty chunk.
constexpr std::size_t MacroChunkCount(std::size_t image_length) {
  return image_length / kMacroChunkBytes + 1;
}
static_assert(MacroChunkCount(kMacroImageBytes) == 68);
static_assert(MacroChunkCount(236) == 5);

// Chunk `chunk` of the image: length byte 59 (N mod 59 for the last chunk), the start
// offset, then image bytes 59k..59k+58 (0 past N).
[[nodiscard]] CommandPayload MacroChunkRequest(const MacroImage& image, std::size_t chunk);

}  // namespace quorvex
