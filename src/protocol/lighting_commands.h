#pragma once
// The lighting commands: a zone's mode and its parameters (0x16, then 0x0B), the
// keyboard's per-key colour table (read in chunks with 0x13, one key written with
// 0x14) and the live per-key frame (chunks 0x20 and a last chunk 0x06, streamed).
//
// Zones: 0 the key backlight, 1 the secondary zone (sent as zone + 1). Modes are the
// application's: kPerKeyLightingMode (128) is the keyboard's mode 0x0E. The functions
// take the values to send and give what the keyboard answered; reading and storing
// rows is the lighting service's work.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "protocol/colour_value.h"
#include "protocol/command_channel.h"
#include "protocol/device_information.h"

namespace quorvex {

inline constexpr uint8_t kCommandSelectLightingMode = 0x16;
inline constexpr uint8_t kCommandLightingParameters = 0x0B;
inline constexpr uint8_t kCommandReadKeyColours = 0x13;
inline constexpr uint8_t kCommandWriteKeyColour = 0x14;
inline constexpr uint8_t kCommandLiveFrameChunk = 0x20;
inline constexpr uint8_t kCommandLiveFrameLastChunk = 0x06;

// The keyboard's per-key colour table: red, green, blue per key index.
inline constexpr std::size_t kKeyColourEntries = 128;
inline constexpr std::size_t kKeyColourChunkBytes = 56;  // reply bytes 8 to 63
inline constexpr std::size_t kKeyColourChunks = 7;
inline constexpr std::size_t kKeyColourTableBytes = kKeyColourChunks * kKeyColourChunkBytes;
static_assert(kKeyColourTableBytes == 392);
static_assert(8 + kKeyColourChunkBytes == kCommandPayloadSize, "a chunk fills the reply's tail");
static_assert(3 * kKeyColourEntries <= kKeyColourTableBytes, "every key's colour is read");

// The live frame: 7 chunks of 20 keys (request bytes 4 to 63), key indices 0 to 139.
inline constexpr std::size_t kLiveFrameChunkKeys = 20;
inline constexpr std::size_t kLiveFrameChunks = 7;
inline constexpr std::size_t kLiveFrameKeys = kLiveFrameChunks * kLiveFrameChunkKeys;
inline constexpr std::size_t kLiveFrameChunkBytes = 3 * kLiveFrameChunkKeys;
inline constexpr std::size_t kLiveFrameChunkDataAt = 4;
static_assert(kLiveFrameChunkDataAt + kLiveFrameChunkBytes == kCommandPayloadSize);
using LiveFrameTable = std::array<uint8_t, 3 * kLiveFrameKeys>;

// The zone that carries the colour index (byte 12 of 0x0B), and its modes that use it.
inline constexpr int kColourIndexZone = 1;
inline constexpr int kColourIndexModes[] = {3, 4};

// A mode and its parameters, as a lighting row holds them (ranges of the lighting page:
// brightness 0..4, speed 1..4, direction 0 right, 1 left, 2 up, 3 down, colour index
// 0..8); values are sent as bytes without further checks.
struct LightingParameters {
  int mode = 0;
  int brightness = 0;
  int speed = 0;
  int direction = 0;
  int colorful = 0;  // 1: several colours; 0: `color_value` alone
  int color_index = 0;
  ColourValue color_value = 0;
  friend bool operator==(const LightingParameters&, const LightingParameters&) = default;
};

enum class LightingSendResult {
  kSent,      // every packet was answered
  kSkipped,   // nothing to send (see each command)
  kNoDevice,  // no keyboard takes commands: nothing was sent
  kNoReply,   // a packet went unanswered; the packets that depend on it were not sent
};

// The keyboard's mode byte for an application mode.
constexpr uint8_t DeviceLightingMode(int mode) {
  return mode == kPerKeyLightingMode ? kDevicePerKeyLightingMode : static_cast<uint8_t>(mode);
}

// ---- Requests (bytes not set are 0)

constexpr CommandPayload SelectLightingModeRequest(int zone, int mode) {
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = kCommandSelectLightingMode;
  request[5] = static_cast<uint8_t>(zone + 1);
  request[7] = DeviceLightingMode(mode);
  return request;
}

constexpr bool UsesColourIndex(int zone, int mode) {
  return zone == kColourIndexZone && (mode == kColourIndexModes[0] || mode == kColourIndexModes[1]);
}

constexpr CommandPayload LightingParametersRequest(int zone, const LightingParameters& p) {
  const HsvBytes hsv = ColourToHsv(p.color_value);
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = kCommandLightingParameters;
  request[2] = kCommandLightingParameters;
  request[5] = static_cast<uint8_t>(zone + 1);
  request[7] = DeviceLightingMode(p.mode);
  request[8] = static_cast<uint8_t>(p.brightness);
  request[9] = static_cast<uint8_t>(p.speed);
  request[10] = static_cast<uint8_t>(p.direction);
  request[11] = p.colorful == 0 ? 1 : 0;  // the keyboard's flag means "single colour"
  request[12] = UsesColourIndex(zone, p.mode) ? static_cast<uint8_t>(p.color_index) : 0;
  request[13] = hsv.hue;
  request[14] = hsv.saturation;
  request[15] = hsv.value;
  return request;
}

// Chunk 0..6 of the per-key colour table, at byte offset 56 x chunk.
constexpr CommandPayload KeyColourChunkRequest(int chunk) {
  const std::size_t offset = kKeyColourChunkBytes * static_cast<std::size_t>(chunk);
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = kCommandReadKeyColours;
  request[2] = static_cast<uint8_t>(kKeyColourChunkBytes);
  request[3] = static_cast<uint8_t>(offset & 0xFF);
  request[4] = static_cast<uint8_t>(offset >> 8);
  return request;
}

// One key's colour at byte offset 3 x colour index of the table.
constexpr CommandPayload WriteKeyColourRequest(int colour_index, ColourValue colour) {
  const std::size_t offset = 3 * static_cast<std::size_t>(colour_index);
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = kCommandWriteKeyColour;
  request[2] = 0x03;
  request[3] = static_cast<uint8_t>(offset & 0xFF);
  request[4] = static_cast<uint8_t>(offset >> 8);
  request[8] = RedOf(colour);
  request[9] = GreenOf(colour);
  request[10] = BlueOf(colour);
  return request;
}

// What the first live frame sends before its chunks: the key backlight (byte 5 = 1) in
// the per-key mode, brightness 3, speed 2, nothing else.
constexpr CommandPayload LiveFrameModeRequest() {
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = kCommandLightingParameters;
  request[2] = kCommandLightingParameters;
  request[5] = 1;
  request[7] = kDevicePerKeyLightingMode;
  request[8] = 3;
  request[9] = 2;
  return request;
}

// Chunk 0..6 of a live frame: keys 20 x chunk to 20 x chunk + 19.
constexpr CommandPayload LiveFrameChunkRequest(int chunk, const LiveFrameTable& table) {
  const std::size_t first = kLiveFrameChunkBytes * static_cast<std::size_t>(chunk);
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = static_cast<std::size_t>(chunk) + 1 == kLiveFrameChunks ? kCommandLiveFrameLastChunk
                                                                       : kCommandLiveFrameChunk;
  request[2] = 0x3C;
  request[3] = static_cast<uint8_t>(kLiveFrameChunkKeys * static_cast<std::size_t>(chunk));
  for (std::size_t i = 0; i < kLiveFrameChunkBytes; ++i) {
    request[kLiveFrameChunkDataAt + i] = table[first + i];
  }
  return request;
}

static_assert(KeyColourChunkRequest(6)[3] == 0x50 && KeyColourChunkRequest(6)[4] == 0x01,
              "the last colour chunk starts at 336");
static_assert(WriteKeyColourRequest(100, 0)[3] == 0x2C && WriteKeyColourRequest(100, 0)[4] == 0x01,
              "colour index 100 sits at byte offset 300");
static_assert(LightingParametersRequest(1, {.mode = 3, .color_index = 5})[12] == 5 &&
                  LightingParametersRequest(0, {.mode = 3, .color_index = 5})[12] == 0,
              "only zone 1 modes 3 and 4 carry the colour index");

// ---- Commands

// 0x16 with the zone and mode, then (when it was answered) 0x0B with the parameters.
// Skipped for the per-key mode, which ApplyCustomMode sends.
[[nodiscard]] LightingSendResult ApplyLightingMode(CommandChannel& channel, int zone,
                                                   const LightingParameters& parameters);

// The per-key mode in zone 0: 0x16 with mode 0x0E, then 0x0B with the parameters of
// the per-key mode's row (whatever mode `parameters` names) and no colour index.
[[nodiscard]] LightingSendResult ApplyCustomMode(CommandChannel& channel,
                                                 const LightingParameters& parameters);

// The keyboard's per-key colour table as far as it was read: the read stops at the
// first chunk without a reply, and the bytes of the chunks not read stay 0.
struct KeyColourTableRead {
  int chunks_read = 0;
  ExchangeResult stopped_by = ExchangeResult::kReplied;  // why it stopped early
  std::array<uint8_t, kKeyColourTableBytes> table{};

  bool Complete() const { return chunks_read == static_cast<int>(kKeyColourChunks); }
};
[[nodiscard]] KeyColourTableRead ReadKeyColours(CommandChannel& channel);

// The colour of every key index 0..127 that `key_code_by_index` maps to a key code above
// 0, in index order; indices past the end of `table` are left out.
[[nodiscard]] std::vector<KeyColour> KeyColoursFromTable(
    std::span<const uint8_t> table, const std::map<int, int>& key_code_by_index);

// The colour index of a key (0..127), or -1 for a key code of 0 or less and a key
// without one.
[[nodiscard]] int ColourIndexOf(int key_code, const std::map<int, int>& colour_index_by_code);

// 0x14 with one key's colour. Skipped (nothing sent) for a key without a colour index.
[[nodiscard]] LightingSendResult WriteKeyColour(CommandChannel& channel, const KeyColour& key,
                                                const std::map<int, int>& colour_index_by_code);

// Whether the live view has switched the keyboard to its per-key mode yet. The worker
// sets it, the page clears it (Reset) whenever the shown page changes.
class LiveFrameMark {
 public:
  void Reset() { mode_sent_.store(false); }
  bool ModeSent() const { return mode_sent_.load(); }
  void SetModeSent() { mode_sent_.store(true); }

 private:
  std::atomic<bool> mode_sent_{false};
};

// The 420 bytes a live frame sends: each key's colour at 3 x its colour index; keys
// without a colour index, or with one of 140 or more, leave their bytes 0.
[[nodiscard]] LiveFrameTable BuildLiveFrame(std::span<const KeyColour> keys,
                                            const std::map<int, int>& colour_index_by_code);

// One frame of the live view. The first frame after the mark was reset first switches
// the keyboard to its per-key mode (0x0B through Exchange; the mark is set once it was
// answered, so an unanswered switch is tried again with the next frame and no chunk is
// streamed without it). Then the 7 chunks go through Stream with 1 ms after each.
// kNoReply when a chunk went unanswered (the others are still sent: the next frame
// replaces them all), kNoDevice when the keyboard went away.
[[nodiscard]] LightingSendResult SendLiveFrame(CommandChannel& channel, LiveFrameMark& mark,
                                               std::span<const KeyColour> keys,
                                               const std::map<int, int>& colour_index_by_code);

}  // namespace quorvex
