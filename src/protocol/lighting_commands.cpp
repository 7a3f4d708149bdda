#include "protocol/lighting_commands.h"

#include <algorithm>
#include <chrono>

namespace quorvex {

namespace {

constexpr std::size_t kChunkDataAt = 8;
constexpr auto kLiveFramePause = std::chrono::milliseconds(1);

LightingSendResult FromExchange(ExchangeResult result) {
  switch (result) {
    case ExchangeResult::kReplied:
      return LightingSendResult::kSent;
    case ExchangeResult::kNoDevice:
      return LightingSendResult::kNoDevice;
    case ExchangeResult::kNoReply:
      break;
  }
  return LightingSendResult::kNoReply;
}

// The mode, then its parameters; the parameters are not sent when the mode was not
// taken, since they would describe a mode the keyboard is not in.
LightingSendResult SendModeAndParameters(CommandChannel& channel, int zone,
                                         const LightingParameters& parameters) {
  CommandPayload select = SelectLightingModeRequest(zone, parameters.mode);
  const ExchangeResult selected = channel.Exchange(select);
  if (selected != ExchangeResult::kReplied) return FromExchange(selected);
  CommandPayload values = LightingParametersRequest(zone, parameters);
  return FromExchange(channel.Exchange(values));
}

}  // namespace

LightingSendResult ApplyLightingMode(CommandChannel& channel, int zone,
                                     const LightingParameters& parameters) {
  if (parameters.mode == kPerKeyLightingMode) return LightingSendResult::kSkipped;
  return SendModeAndParameters(channel, zone, parameters);
}

LightingSendResult ApplyCustomMode(CommandChannel& channel, const LightingParameters& parameters) {
  LightingParameters custom = parameters;
  custom.mode = kPerKeyLightingMode;
  return SendModeAndParameters(channel, 0, custom);
}

KeyColourTableRead ReadKeyColours(CommandChannel& channel) {
  KeyColourTableRead read;
  for (std::size_t chunk = 0; chunk < kKeyColourChunks; ++chunk) {
    CommandPayload payload = KeyColourChunkRequest(static_cast<int>(chunk));
    const ExchangeResult result = channel.Exchange(payload);
    if (result != ExchangeResult::kReplied) {
      read.stopped_by = result;
      break;
    }
    std::copy_n(payload.begin() + kChunkDataAt, kKeyColourChunkBytes,
                read.table.begin() + static_cast<std::ptrdiff_t>(chunk * kKeyColourChunkBytes));
    ++read.chunks_read;
  }
  return read;
}

std::vector<KeyColour> KeyColoursFromTable(std::span<const uint8_t> table,
                                           const std::map<int, int>& key_code_by_index) {
  std::vector<KeyColour> keys;
  for (const auto& [index, code] : key_code_by_index) {
    if (index < 0 || static_cast<std::size_t>(index) >= kKeyColourEntries || code <= 0) continue;
    const std::size_t at = 3 * static_cast<std::size_t>(index);
    if (at + 3 > table.size()) continue;
    keys.push_back({code, ColourFromRgb(table[at], table[at + 1], table[at + 2])});
  }
  return keys;
}

int ColourIndexOf(int key_code, const std::map<int, int>& colour_index_by_code) {
  if (key_code <= 0) return -1;
  const auto found = colour_index_by_code.find(key_code);
  if (found == colour_index_by_code.end() || found->second < 0 ||
      static_cast<std::size_t>(found->second) >= kKeyColourEntries) {
    return -1;
  }
  return found->second;
}

LightingSendResult WriteKeyColour(CommandChannel& channel, const KeyColour& key,
                                  const std::map<int, int>& colour_index_by_code) {
  const int index = ColourIndexOf(key.key_code, colour_index_by_code);
  if (index < 0) return LightingSendResult::kSkipped;
  CommandPayload payload = WriteKeyColourRequest(index, key.colour);
  return FromExchange(channel.Exchange(payload));
}

LiveFrameTable BuildLiveFrame(std::span<const KeyColour> keys,
                              const std::map<int, int>& colour_index_by_code) {
  LiveFrameTable table{};
  for (const KeyColour& key : keys) {
    if (key.key_code <= 0) continue;
    const auto found = colour_index_by_code.find(key.key_code);
    if (found == colour_index_by_code.end() || found->second < 0 ||
        static_cast<std::size_t>(found->second) >= kLiveFrameKeys) {
      continue;
    }
    const std::size_t at = 3 * static_cast<std::size_t>(found->second);
    table[at] = RedOf(key.colour);
    table[at + 1] = GreenOf(key.colour);
    table[at + 2] = BlueOf(key.colour);
  }
  return table;
}

LightingSendResult SendLiveFrame(CommandChannel& channel, LiveFrameMark& mark,
                                 std::span<const KeyColour> keys,
                                 const std::map<int, int>& colour_index_by_code) {
  if (!mark.ModeSent()) {
    CommandPayload mode = LiveFrameModeRequest();
    const ExchangeResult result = channel.Exchange(mode);
    if (result != ExchangeResult::kReplied) return FromExchange(result);
    mark.SetModeSent();
  }
  const LiveFrameTable table = BuildLiveFrame(keys, colour_index_by_code);
  LightingSendResult outcome = LightingSendResult::kSent;
  for (std::size_t chunk = 0; chunk < kLiveFrameChunks; ++chunk) {
    CommandPayload payload = LiveFrameChunkRequest(static_cast<int>(chunk), table);
    const ExchangeResult result = channel.Stream(payload);
    if (result == ExchangeResult::kNoDevice) return LightingSendResult::kNoDevice;
    if (result == ExchangeResult::kNoReply) outcome = LightingSendResult::kNoReply;
    channel.Pause(kLiveFramePause);
  }
  return outcome;
}

}  // namespace quorvex
