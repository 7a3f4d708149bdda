// Device information and lighting state read from the simulated keyboard into the
// stored information and the active profile, and the factory reset of task 18.
#include <gtest/gtest.h>

#include "app/utf8.h"
#include "profile/keyboard_sync.h"
#include "protocol/device_information.h"
#include "sim/keyboard_firmware.h"
#include "support/protocol_fixture.h"

namespace quorvex {
namespace {

using testing::ProtocolTest;

// Zone-0 rows of the lighting table as a profile has them, with recognisable values.
constexpr int kInitialBrightness = 4, kInitialSpeed = 2, kInitialColour = 255;

class DeviceInformationTest : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    for (int mode : {1, 3, 128}) InsertLightRow(0, mode, mode == 1 ? 1 : 0);
    for (int mode : {0, 3}) InsertLightRow(1, mode, 0);
  }

  void InsertLightRow(int zone, int mode, int status) {
    LightRecord row;
    row.profile = profile_;
    row.name = std::to_wstring(120 + mode % 16);
    row.group = zone;
    row.mode = mode;
    row.brightness = kInitialBrightness;
    row.speed = kInitialSpeed;
    row.colorful = 1;
    row.color_value = kInitialColour;
    row.config_function = mode == 128 ? 0x111 : 0x033;
    row.reserved = 7;
    row.status = status;
    ASSERT_GT(db_.InsertLightRow(row), 0);
  }

  LightRecord Row(int zone, int mode) {
    LightRecord row;
    EXPECT_TRUE(db_.ReadLightRow(profile_, zone, mode, row));
    return row;
  }

  // What the keyboard's zone 0 shows, set with the lighting command as the host would.
  void SetKeyboardLighting(uint8_t mode, uint8_t single_colour, uint8_t hue) {
    SendRaw({0x06, 0x0B, 0x0B, 0, 0, 1, 0, mode, /*brightness*/ 2, /*speed*/ 3, /*direction*/ 1,
             single_colour, /*colour index*/ 5, hue, 255, 255});
    simulator_->ClearTraffic();
  }
};

TEST_F(DeviceInformationTest, ReadsTheInformationBlock) {
  simulator_->SetFirmwareVersion(1234);
  simulator_->SetLayerCount(3);
  DeviceInformation information;
  const DeviceStateResult result = ReadDeviceInformation(channel_, db_, profile_, information);

  EXPECT_TRUE(result.information_read);
  EXPECT_EQ(information.firmware_version, 1234);
  EXPECT_EQ(information.LayerCount(), 3);
  EXPECT_EQ(ToUtf8(result.captions.firmware_caption), "Firmware version: v1.34");
  EXPECT_FALSE(result.captions.offer_firmware);

  // Both requests carry only their class and command.
  const auto written = Written();
  ASSERT_EQ(written.size(), 2u);
  sim::Payload information_request{0x06, 0x05}, lighting_request{0x06, 0x0A};
  EXPECT_EQ(written[0], information_request);
  EXPECT_EQ(written[1], lighting_request);
}

TEST_F(DeviceInformationTest, LightingStateGoesIntoTheProfile) {
  struct Case {
    uint8_t device_mode;
    uint8_t single_colour;
    int mode;
    int colorful;
  };
  for (const Case c : {Case{0x0E, 0, 128, 1}, Case{3, 1, 3, 0}}) {
    SCOPED_TRACE(c.device_mode);
    const uint8_t hue = 21;  // orange: red, green and blue all differ
    SetKeyboardLighting(c.device_mode, c.single_colour, hue);
    const auto rgb = sim::HsvToRgb(hue, 255, 255);
    const int colour = rgb[0] + rgb[1] * 256 + rgb[2] * 65536;
    const LightRecord before = Row(0, c.mode);

    DeviceInformation information;
    const DeviceStateResult result = ReadDeviceInformation(channel_, db_, profile_, information);

    ASSERT_TRUE(result.lighting);
    EXPECT_EQ(*result.lighting, (LightingState{c.mode, 2, 3, 1, c.colorful, 5, colour}));
    EXPECT_EQ(db_.ReadSelectedLightMode(profile_, 0), c.mode);
    const LightRecord row = Row(0, c.mode);
    EXPECT_EQ(row.brightness, 2);
    EXPECT_EQ(row.speed, 3);
    EXPECT_EQ(row.direction, 1);
    EXPECT_EQ(row.colorful, c.colorful);
    EXPECT_EQ(row.color_index, 5);
    EXPECT_EQ(row.color_value, colour);
    EXPECT_EQ(row.config_function, before.config_function);
    EXPECT_EQ(row.reserved, before.reserved);
    EXPECT_EQ(row.name, before.name);
    // Zone 1 keeps its own row of the same mode.
    if (c.mode == 3) {
      EXPECT_EQ(Row(1, 3).brightness, kInitialBrightness);
    }
  }
  EXPECT_EQ(Row(0, 1).brightness, kInitialBrightness) << "other modes keep their parameters";
}

TEST_F(DeviceInformationTest, MissingLightingRowChangesOnlyTheActiveMode) {
  SetKeyboardLighting(5, 0, 0);
  DeviceInformation information;
  const DeviceStateResult result = ReadDeviceInformation(channel_, db_, profile_, information);

  ASSERT_TRUE(result.lighting);
  EXPECT_EQ(result.lighting->mode, 5);
  EXPECT_EQ(db_.ReadSelectedLightMode(profile_, 0), 0) << "mode 5 has no row to select";
  for (int mode : {1, 3, 128}) {
    const LightRecord row = Row(0, mode);
    EXPECT_EQ(row.status, 0);
    EXPECT_EQ(row.brightness, kInitialBrightness);
    EXPECT_EQ(row.speed, kInitialSpeed);
    EXPECT_EQ(row.color_value, kInitialColour);
  }
}

// Without a keyboard, or without replies, the stored values stay; the captions come
// from the stored version.
TEST_F(DeviceInformationTest, NoDeviceOrNoReplyKeepsStoredValues) {
  DeviceInformation earlier;
  earlier.firmware_version = 1234;
  earlier.info_bytes[DeviceInformation::kLayerCountInfoByte] = 3;
  struct Case {
    const char* name;
    DeviceInformation information;
    void (*fault)(sim::Simulator&);
    bool sends;
    const char* caption;
    bool offer;
  };
  const Case cases[] = {
      {"no keyboard ever",
       {},
       [](sim::Simulator& s) { s.Unplug(sim::SimConnection::kWired); },
       false,
       "Firmware version: v0.0",
       true},
      {"keyboard gone", earlier, [](sim::Simulator& s) { s.Unplug(sim::SimConnection::kWired); },
       false, "Firmware version: v1.34", false},
      {"no replies", earlier, [](sim::Simulator& s) { s.DropReplies(2); }, true,
       "Firmware version: v1.34", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    simulator_->Reset();
    simulator_->SetFirmwareVersion(99);
    SetKeyboardLighting(3, 0, 0);
    c.fault(*simulator_);
    simulator_->ClearTraffic();

    DeviceInformation information = c.information;
    const DeviceStateResult result = ReadDeviceInformation(channel_, db_, profile_, information);

    EXPECT_FALSE(result.information_read);
    EXPECT_FALSE(result.lighting);
    EXPECT_EQ(information, c.information);
    EXPECT_EQ(db_.ReadSelectedLightMode(profile_, 0), 1);
    EXPECT_EQ(Row(0, 3).brightness, kInitialBrightness);
    EXPECT_EQ(ToUtf8(result.captions.firmware_caption), c.caption);
    EXPECT_EQ(result.captions.offer_firmware, c.offer);
    EXPECT_EQ(Written().size(), c.sends ? 2u : 0u);
  }
}

TEST_F(DeviceInformationTest, FactoryResetRestoresTheKeyboard) {
  PokeKeyEntry(0, 0x04, {0x20, 0x00, 0x29, 0x00});
  SetKeyboardLighting(7, 1, 40);
  ASSERT_NE(simulator_->State().key_tables, Factory().key_tables);

  EXPECT_EQ(FactoryReset(channel_), ExchangeResult::kReplied);

  const sim::SimState state = simulator_->State();
  EXPECT_EQ(state.key_tables, Factory().key_tables);
  EXPECT_EQ(state.lighting, Factory().lighting);
  const auto written = Written();
  ASSERT_EQ(written.size(), 1u);
  sim::Payload reset{0x06, 0x0F, 0xFF, 0x00, 0x38};
  EXPECT_EQ(written[0], reset);
}

}  // namespace
}  // namespace quorvex
