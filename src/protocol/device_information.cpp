#include "protocol/device_information.h"

#include <algorithm>

namespace quorvex {

namespace {

// Device information reply.
constexpr std::size_t kInfoWordAAt = 5;
constexpr std::size_t kInfoWordBAt = 7;
constexpr std::size_t kFirmwareVersionAt = 9;
constexpr std::size_t kInfoBytesAt = 11;
constexpr std::size_t kInfoByteAt = 19;
static_assert(kInfoBytesAt + sizeof(DeviceInformation::info_bytes) == kInfoByteAt);
static_assert(kInfoBytesAt + DeviceInformation::kLayerCountInfoByte == 17);
static_assert(kInfoByteAt < kCommandPayloadSize);

// Lighting state reply.
constexpr std::size_t kModeAt = 7;
constexpr std::size_t kBrightnessAt = 8;
constexpr std::size_t kSpeedAt = 9;
constexpr std::size_t kDirectionAt = 10;
constexpr std::size_t kSingleColourAt = 11;  // 0: colourful
constexpr std::size_t kColourIndexAt = 12;
constexpr std::size_t kRedAt = 13;  // then green, blue
static_assert(kRedAt + 3 <= kCommandPayloadSize);

uint16_t WordAt(const CommandPayload& reply, std::size_t at) {
  return static_cast<uint16_t>(reply[at] | reply[at + 1] << 8);
}

}  // namespace

DeviceInformation ParseDeviceInformation(const CommandPayload& reply) {
  DeviceInformation information;
  information.info_word_a = WordAt(reply, kInfoWordAAt);
  information.info_word_b = WordAt(reply, kInfoWordBAt);
  information.firmware_version = WordAt(reply, kFirmwareVersionAt);
  std::copy_n(reply.begin() + kInfoBytesAt, information.info_bytes.size(),
              information.info_bytes.begin());
  information.info_byte = reply[kInfoByteAt];
  return information;
}

LightingState ParseLightingState(const CommandPayload& reply) {
  LightingState state;
  state.mode = ApplicationLightingMode(reply[kModeAt]);
  state.brightness = reply[kBrightnessAt];
  state.speed = reply[kSpeedAt];
  state.direction = reply[kDirectionAt];
  state.colorful = reply[kSingleColourAt] == 0 ? 1 : 0;
  state.color_index = reply[kColourIndexAt];
  state.color_value = reply[kRedAt] | reply[kRedAt + 1] << 8 | reply[kRedAt + 2] << 16;
  return state;
}

ExchangeResult ReadDeviceInformationBlock(CommandChannel& channel, DeviceInformation& information) {
  CommandPayload payload = DeviceInformationRequest();
  const ExchangeResult result = channel.Exchange(payload);
  if (result == ExchangeResult::kReplied) information = ParseDeviceInformation(payload);
  return result;
}

std::optional<LightingState> ReadLightingState(CommandChannel& channel) {
  CommandPayload payload = LightingStateRequest();
  if (channel.Exchange(payload) != ExchangeResult::kReplied) return std::nullopt;
  return ParseLightingState(payload);
}

DeviceReport ReadDeviceState(CommandChannel& channel, DeviceInformation& information) {
  DeviceReport report;
  report.information_read =
      ReadDeviceInformationBlock(channel, information) == ExchangeResult::kReplied;
  report.lighting = ReadLightingState(channel);
  return report;
}

ExchangeResult FactoryReset(CommandChannel& channel) {
  CommandPayload payload = FactoryResetRequest();
  return channel.Exchange(payload);
}

}  // namespace quorvex
