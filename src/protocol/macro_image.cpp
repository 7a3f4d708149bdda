#include "protocol/macro_image.h"

#include <algorithm>
#include <optional>

namespace quorvex {

namespace {

constexpr uint8_t kCodeModifierDown = 0x41;
constexpr uint8_t kCodeKeyDown = 0x42;
constexpr uint8_t kCodeModifierUp = 0x01;
constexpr uint8_t kCodeKeyUp = 0x02;
constexpr uint8_t kCodeMouseDown = 0x43;
constexpr uint8_t kCodeMouseUp = 0x03;
constexpr uint8_t kCodeWheel = 0x44;
constexpr uint8_t kCodeRaw = 0x06;
constexpr uint8_t kWheelUp = 0x01;
constexpr uint8_t kWheelDown = 0xFF;
constexpr int kLongestDelay = 0xFFFF;
constexpr int kFirstModifierKey = 0xE0;  // left control
constexpr int kLastModifierKey = 0xE7;   // right GUI

constexpr uint8_t LowByte(int value) {
  return static_cast<uint8_t>(value & 0xFF);
}

int ClampDelay(long long delay) {
  return static_cast<int>(std::clamp<long long>(delay, 0, kLongestDelay));
}

// Modifiers have codes of their own. The test is made on the key code the keyboard
// gets, never on a virtual-key code, whose own 224..231 are unrelated OEM keys.
uint8_t KeyCode(int type, int key_code) {
  const bool modifier = key_code >= kFirstModifierKey && key_code <= kLastModifierKey;
  if (type == kMacroEventKeyDown) return modifier ? kCodeModifierDown : kCodeKeyDown;
  return modifier ? kCodeModifierUp : kCodeKeyUp;
}

MacroEventBytes WithDelay(int delay, uint8_t code, uint8_t value) {
  const int clamped = ClampDelay(delay);
  return {LowByte(clamped), LowByte(clamped >> 8), code, value};
}

bool HasKnownCode(int type) {
  return type >= kMacroEventKeyDown && type <= kMacroEventLastRaw;
}

void PutOffset(MacroImage& image, std::size_t slot, std::size_t offset) {
  image.bytes[2 * slot] = LowByte(static_cast<int>(offset));
  image.bytes[2 * slot + 1] = LowByte(static_cast<int>(offset >> 8));
}

}  // namespace

MacroEventBytes EncodeMacroEvent(const MacroImageEvent& event) {
  switch (event.type) {
    case kMacroEventKeyDown:
    case kMacroEventKeyUp:
      return WithDelay(event.delay, KeyCode(event.type, event.value), LowByte(event.value));
    case kMacroEventMouseDown:
      return WithDelay(event.delay, kCodeMouseDown, LowByte(event.value));
    case kMacroEventMouseUp:
      return WithDelay(event.delay, kCodeMouseUp, LowByte(event.value));
    case kMacroEventWheelUp:
      return WithDelay(event.delay, kCodeWheel, kWheelUp);
    case kMacroEventWheelDown:
      return WithDelay(event.delay, kCodeWheel, kWheelDown);
    default:
      if (event.type >= kMacroEventFirstRaw && event.type <= kMacroEventLastRaw) {
        return WithDelay(event.delay, kCodeRaw, LowByte(event.value));
      }
      return {};
  }
}

std::vector<MacroPlacement> PlaceMacros(std::span<const int> event_counts) {
  std::vector<MacroPlacement> placement(event_counts.size());
  std::size_t position = kMacroOffsetTableBytes;
  for (std::size_t i = 0; i < event_counts.size(); ++i) {
    MacroPlacement& place = placement[i];
    place.events = std::max(event_counts[i], 0);
    if (i >= kMacroImageSlots) continue;
    const std::size_t room = (kMacroImageBytes - position) / kMacroEventBytes;
    place.events_written = static_cast<int>(std::min<std::size_t>(place.events, room));
    // Once the memory is full, a macro has no offset to point at.
    place.in_table = position < kMacroImageBytes;
    position += kMacroEventBytes * static_cast<std::size_t>(place.events_written);
  }
  return placement;
}

MacroImage BuildMacroImage(std::span<const std::vector<MacroImageEvent>> macros) {
  MacroImage image;
  std::vector<int> counts;
  counts.reserve(macros.size());
  for (const auto& events : macros) counts.push_back(static_cast<int>(events.size()));
  image.placement = PlaceMacros(counts);

  std::size_t position = kMacroOffsetTableBytes;
  for (std::size_t slot = 0; slot < macros.size() && slot < kMacroImageSlots; ++slot) {
    const MacroPlacement& place = image.placement[slot];
    PutOffset(image, slot, place.in_table ? position : 0);
    const std::size_t written = static_cast<std::size_t>(place.events_written);
    // Where the last event with a code of its own sits, for the pauses after it.
    std::optional<std::size_t> delay_target;
    for (std::size_t e = 0; e < written && position + kMacroEventBytes <= kMacroImageBytes; ++e) {
      const MacroImageEvent& event = macros[slot][e];
      MacroEventBytes bytes = EncodeMacroEvent(event);
      if (event.type == kMacroEventPause && delay_target) {
        uint8_t* target = image.bytes.data() + *delay_target;
        const long long delay = target[0] + 256LL * target[1];
        const int longer = ClampDelay(delay + std::max(event.value, 0) + std::max(event.delay, 0));
        target[0] = LowByte(longer);
        target[1] = LowByte(longer >> 8);
      }
      if (HasKnownCode(event.type)) delay_target = position;
      if (e + 1 == written) bytes[2] |= kMacroLastEventBit;
      std::copy(bytes.begin(), bytes.end(), image.bytes.begin() + static_cast<long>(position));
      position += kMacroEventBytes;
    }
  }
  image.length = std::min(position, kMacroImageBytes);
  return image;
}

CommandPayload MacroChunkRequest(const MacroImage& image, std::size_t chunk) {
  const std::size_t length = std::min(image.length, kMacroImageBytes);
  const std::size_t start = kMacroChunkBytes * chunk;
  const bool last = chunk + 1 >= MacroChunkCount(length);
  CommandPayload request{};
  request[0] = kClassKeyboard;
  request[1] = kCommandWriteMacroChunk;
  request[2] = static_cast<uint8_t>(last ? length % kMacroChunkBytes : kMacroChunkBytes);
  request[3] = LowByte(static_cast<int>(start));
  request[4] = LowByte(static_cast<int>(start >> 8));
  for (std::size_t i = 0; i < kMacroChunkBytes && start + i < length; ++i) {
    request[kMacroChunkDataAt + i] = image.bytes[start + i];
  }
  return request;
}

}  // namespace quorvex
