#include "sim/sim_state_file.h"

#include <json/json.h>

#include <memory>
#include <span>

namespace quorvex::sim {

namespace {

constexpr int kFormat = 1;

std::string ToHex(std::span<const uint8_t> bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * bytes.size());
  for (uint8_t b : bytes) {
    text += kHex[b >> 4];
    text += kHex[b & 0x0F];
  }
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Fills `bytes` from hex text of exactly the right length; false leaves them as they were.
template <std::size_t N>
bool FromHex(const Json::Value& value, std::array<uint8_t, N>& bytes) {
  if (!value.isString()) return false;
  const std::string text = value.asString();
  if (text.size() != 2 * N) return false;
  std::array<uint8_t, N> parsed{};
  for (std::size_t i = 0; i < N; ++i) {
    const int high = HexValue(text[2 * i]);
    const int low = HexValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    parsed[i] = static_cast<uint8_t>(high * 16 + low);
  }
  bytes = parsed;
  return true;
}

void ReadBool(const Json::Value& object, const char* name, bool& target) {
  const Json::Value& value = object[name];
  if (value.isBool()) target = value.asBool();
}

template <typename T>
void ReadInt(const Json::Value& object, const char* name, int64_t low, int64_t high, T& target) {
  const Json::Value& value = object[name];
  if (!value.isIntegral() || !value.isInt64()) return;
  const int64_t number = value.asInt64();
  if (number < low || number > high) return;
  target = static_cast<T>(number);
}

Json::Value LightingToJson(const SimLighting& light) {
  Json::Value value(Json::objectValue);
  value["mode"] = light.mode;
  value["brightness"] = light.brightness;
  value["speed"] = light.speed;
  value["direction"] = light.direction;
  value["single_colour"] = light.single_colour;
  value["colour_index"] = light.colour_index;
  value["hue"] = light.hue;
  value["saturation"] = light.saturation;
  value["value"] = light.value;
  return value;
}

void LightingFromJson(const Json::Value& value, SimLighting& light) {
  if (!value.isObject()) return;
  ReadInt(value, "mode", 0, 255, light.mode);
  ReadInt(value, "brightness", 0, 255, light.brightness);
  ReadInt(value, "speed", 0, 255, light.speed);
  ReadInt(value, "direction", 0, 255, light.direction);
  ReadInt(value, "single_colour", 0, 255, light.single_colour);
  ReadInt(value, "colour_index", 0, 255, light.colour_index);
  ReadInt(value, "hue", 0, 255, light.hue);
  ReadInt(value, "saturation", 0, 255, light.saturation);
  ReadInt(value, "value", 0, 255, light.value);
}

}  // namespace

Json::Value SimStateDocument(const SimState& state) {
  Json::Value root(Json::objectValue);
  root["format"] = kFormat;
  root["wired_plugged"] = state.wired_plugged;
  root["receiver_plugged"] = state.receiver_plugged;
  root["second_plugged"] = state.second_plugged;
  root["linked"] = state.linked;
  root["battery"] = state.battery;
  root["charging"] = state.charging;
  root["firmware_version"] = state.firmware_version;
  root["layer_count"] = state.layer_count;
  root["in_bootloader"] = state.in_bootloader;
  Json::Value& faults = root["faults"] = Json::Value(Json::objectValue);
  faults["latency_ms"] = state.faults.latency_ms;
  faults["late_ms"] = state.faults.late_ms;
  faults["late_count"] = state.faults.late_count;
  faults["drop_count"] = state.faults.drop_count;
  faults["bootloader_silent"] = state.faults.bootloader_silent;
  faults["flash_fault"] = std::string(FlashFaultName(state.faults.flash_fault));
  Json::Value& tables = root["key_tables"] = Json::Value(Json::arrayValue);
  for (const KeyTable& table : state.key_tables) tables.append(ToHex(table));
  Json::Value& lighting = root["lighting"] = Json::Value(Json::arrayValue);
  for (const SimLighting& light : state.lighting) lighting.append(LightingToJson(light));
  root["key_colours"] = ToHex(state.key_colours);
  root["macros"] = ToHex(state.macros);
  return root;
}

std::string WriteSimState(const SimState& state) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = " ";
  return Json::writeString(builder, SimStateDocument(state)) + "\n";
}

std::optional<SimState> ReadSimState(std::string_view text, const SimState& defaults) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["stackLimit"] = 64;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value parsed;
  std::string errors;
  try {
    // jsoncpp throws, among others, when nesting passes the stack limit.
    if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) {
      return std::nullopt;
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const Json::Value& root = parsed;
  if (!root.isObject() || !root["format"].isIntegral() || !root["format"].isInt() ||
      root["format"].asInt() != kFormat) {
    return std::nullopt;
  }

  SimState state = defaults;
  ReadBool(root, "wired_plugged", state.wired_plugged);
  ReadBool(root, "receiver_plugged", state.receiver_plugged);
  ReadBool(root, "second_plugged", state.second_plugged);
  ReadBool(root, "linked", state.linked);
  ReadInt(root, "battery", 0, 100, state.battery);
  ReadBool(root, "charging", state.charging);
  ReadInt(root, "firmware_version", 0, 0xFFFF, state.firmware_version);
  ReadInt(root, "layer_count", 0, 255, state.layer_count);
  ReadBool(root, "in_bootloader", state.in_bootloader);
  if (const Json::Value& faults = root["faults"]; faults.isObject()) {
    ReadInt(faults, "latency_ms", 0, 60000, state.faults.latency_ms);
    ReadInt(faults, "late_ms", 0, 60000, state.faults.late_ms);
    ReadInt(faults, "late_count", 0, 1000000, state.faults.late_count);
    ReadInt(faults, "drop_count", 0, 1000000, state.faults.drop_count);
    ReadBool(faults, "bootloader_silent", state.faults.bootloader_silent);
    if (const Json::Value& fault = faults["flash_fault"]; fault.isString()) {
      if (const auto named = FlashFaultNamed(fault.asString())) state.faults.flash_fault = *named;
    }
  }
  if (const Json::Value& tables = root["key_tables"]; tables.isArray()) {
    for (Json::ArrayIndex i = 0; i < tables.size() && i < kLayers; ++i) {
      FromHex(tables[i], state.key_tables[i]);
    }
  }
  if (const Json::Value& lighting = root["lighting"]; lighting.isArray()) {
    for (Json::ArrayIndex i = 0; i < lighting.size() && i < kLightingZones; ++i) {
      LightingFromJson(lighting[i], state.lighting[i]);
    }
  }
  FromHex(root["key_colours"], state.key_colours);
  FromHex(root["macros"], state.macros);
  return state;
}

}  // namespace quorvex::sim
