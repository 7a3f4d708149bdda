#include "sim/keyboard_firmware.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

namespace quorvex::sim {

namespace {

constexpr uint8_t kKeyboardClass = 0x06;
constexpr uint8_t kBootloaderClass = 0x55;
constexpr std::size_t kChunkData = 56;  // table reads: reply bytes 8..63
constexpr std::size_t kKeyArea = 4 * kKeyEntries;
constexpr std::size_t kLiveChunkData = 60;   // live frames: request bytes 4..63
constexpr std::size_t kMacroChunkData = 59;  // macros: request bytes 5..63

// Info words and bytes of the device information reply that the host stores but does
// not interpret.
constexpr uint16_t kInfoWordA = 0x0001;
constexpr uint16_t kInfoWordB = 0x0000;

// Copies `count` bytes of `source` from `offset` into the reply at `at`; bytes past the
// source read as 0.
void ReadChunk(std::span<const uint8_t> source, std::size_t offset, Payload& reply, std::size_t at,
               std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    reply[at + i] = offset + i < source.size() ? source[offset + i] : 0;
  }
}

// Stores `count` request bytes from `at` at `offset` of `target`; what does not fit
// is dropped.
void WriteChunk(std::span<uint8_t> target, std::size_t offset, const Payload& request,
                std::size_t at, std::size_t count) {
  for (std::size_t i = 0; i < count && offset + i < target.size(); ++i) {
    target[offset + i] = request[at + i];
  }
}

std::optional<int> ZoneOf(const Payload& request) {
  const int zone = request[5] - 1;
  if (zone < 0 || zone >= kLightingZones) return std::nullopt;
  return zone;
}

}  // namespace

std::array<uint8_t, 3> HsvToRgb(uint8_t hue, uint8_t saturation, uint8_t value) {
  const double h = hue * 360.0 / 255.0;
  const double s = saturation / 255.0;
  const double v = value / 255.0;
  const double c = v * s;
  const double x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1));
  const double m = v - c;
  double r = 0, g = 0, b = 0;
  if (h < 60) {
    r = c, g = x;
  } else if (h < 120) {
    r = x, g = c;
  } else if (h < 180) {
    g = c, b = x;
  } else if (h < 240) {
    g = x, b = c;
  } else if (h < 300) {
    r = x, b = c;
  } else {
    r = c, b = x;
  }
  auto byte = [](double f) {
    return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0, 1.0) * 255));
  };
  return {byte(r + m), byte(g + m), byte(b + m)};
}

KeyboardResponse HandleKeyboardReport(SimState& state, SimLiveFrame& live,
                                      const SimFactory& factory, const Payload& request) {
  KeyboardResponse response;
  if (request[0] == kBootloaderClass) {
    response.enter_bootloader = request[1] == 0xFF && request[2] == 0x00 && request[3] == 0x00;
    return response;
  }
  if (request[0] != kKeyboardClass) return response;

  Payload reply = request;
  const std::size_t offset = GetWord(request, 3);
  const int layer = request[6];
  switch (request[1]) {
    case 0x05:  // device information
      PutWord(reply, 5, kInfoWordA);
      PutWord(reply, 7, kInfoWordB);
      PutWord(reply, 9, state.firmware_version);
      std::fill(reply.begin() + 11, reply.begin() + 20, 0);
      reply[17] = static_cast<uint8_t>(std::clamp(state.layer_count, 0, 255));
      break;
    case 0x0A: {  // lighting state
      const int zone = ZoneOf(request).value_or(0);
      const SimLighting& light = state.lighting[zone];
      reply[5] = static_cast<uint8_t>(zone + 1);
      reply[7] = light.mode;
      reply[8] = light.brightness;
      reply[9] = light.speed;
      reply[10] = light.direction;
      reply[11] = light.single_colour;
      reply[12] = light.colour_index;
      const auto rgb = HsvToRgb(light.hue, light.saturation, light.value);
      std::copy(rgb.begin(), rgb.end(), reply.begin() + 13);
      break;
    }
    case 0x07:    // reference (factory) key table
    case 0x08: {  // current key table
      const auto& tables = request[1] == 0x07 ? factory.key_tables : state.key_tables;
      const std::span<const uint8_t> table =
          layer < kLayers ? std::span<const uint8_t>(tables[layer]) : std::span<const uint8_t>();
      ReadChunk(table, offset, reply, 8, kChunkData);
      break;
    }
    case 0x10:  // one key's function
      if (layer < kLayers && offset + 4 <= kKeyArea) {
        std::copy(request.begin() + 8, request.begin() + 12,
                  state.key_tables[layer].begin() + offset);
        response.state_changed = true;
      }
      break;
    case 0x0F:  // restore
      if (request[2] == 0x01) {
        state.key_tables = factory.key_tables;
        response.state_changed = true;
      } else if (request[2] == 0xFF) {
        RestoreFactoryMemory(state, factory);
        response.state_changed = true;
      }
      break;
    case 0x16:  // select lighting mode
      if (const auto zone = ZoneOf(request)) {
        state.lighting[*zone].mode = request[7];
        response.state_changed = true;
      }
      break;
    case 0x0B:  // lighting parameters
      if (const auto zone = ZoneOf(request)) {
        SimLighting& light = state.lighting[*zone];
        light.mode = request[7];
        light.brightness = request[8];
        light.speed = request[9];
        light.direction = request[10];
        light.single_colour = request[11];
        light.colour_index = request[12];
        light.hue = request[13];
        light.saturation = request[14];
        light.value = request[15];
        response.state_changed = true;
      }
      break;
    case 0x13:  // per-key colour table
      ReadChunk(state.key_colours, offset, reply, 8, kChunkData);
      break;
    case 0x14:  // one key's colour
      if (offset + 3 <= kKeyColourBytes) {
        std::copy(request.begin() + 8, request.begin() + 11, state.key_colours.begin() + offset);
        response.state_changed = true;
      }
      break;
    case 0x20:  // live frame chunk
    case 0x06:  // last live frame chunk: show the frame
      WriteChunk(live.building, 3 * std::size_t{request[3]}, request, 4, kLiveChunkData);
      if (request[1] == 0x06) {
        live.shown = live.building;
        ++live.frames_shown;
      }
      break;
    case 0x0D:  // macro memory chunk
      WriteChunk(state.macros, offset, request, 5,
                 std::min<std::size_t>(request[2], kMacroChunkData));
      response.state_changed = true;
      break;
    default:
      break;
  }
  response.reply = reply;
  return response;
}

}  // namespace quorvex::sim
