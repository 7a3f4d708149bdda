// The simulated keyboard answers the keyboard commands from its own state.
#include <gtest/gtest.h>

#include "sim/keyboard_firmware.h"
#include "support/sim_fixture.h"

namespace quorvex {
namespace {

using testing::Bytes;
using testing::Payload;

class SimKeyboard : public ::testing::Test {
 protected:
  SimKeyboard() : device_(sim_.backend->Open(testing::kWiredPath)) {}

  Bytes Command(const Bytes& payload) {
    Bytes reply = testing::Exchange(*device_, payload);
    EXPECT_EQ(reply.size(), 64u);
    return reply;
  }

  // The 560 bytes of one layer, read in ten 56-byte chunks as the host reads them.
  Bytes ReadTable(uint8_t command, uint8_t layer) {
    Bytes table;
    for (int chunk = 0; chunk < 10; ++chunk) {
      const int offset = 56 * chunk;
      const Bytes reply = Command(Payload({0x06, command, 0x3A, static_cast<uint8_t>(offset & 0xFF),
                                           static_cast<uint8_t>(offset >> 8), 0, layer}));
      table.insert(table.end(), reply.begin() + 8, reply.end());
    }
    return table;
  }

  Bytes ReadColours() {
    Bytes table;
    for (int chunk = 0; chunk < 7; ++chunk) {
      const int offset = 56 * chunk;
      const Bytes reply = Command(Payload({0x06, 0x13, 0x38, static_cast<uint8_t>(offset & 0xFF),
                                           static_cast<uint8_t>(offset >> 8)}));
      table.insert(table.end(), reply.begin() + 8, reply.end());
    }
    return table;
  }

  testing::SimFixture sim_;
  std::unique_ptr<HidDevice> device_;
};

TEST_F(SimKeyboard, RepliesEchoTheRequest) {
  Bytes request = Payload({0x06, 0x05});
  request[40] = 0x5A;  // bytes the reply does not use come back unchanged
  const Bytes reply = Command(request);
  EXPECT_EQ(reply[0], 0x06);
  EXPECT_EQ(reply[1], 0x05);
  EXPECT_EQ(reply[40], 0x5A);
  EXPECT_EQ(reply[9] | reply[10] << 8, 99);
  EXPECT_EQ(reply[17], 2);

  sim_.simulator->SetFirmwareVersion(1234);
  sim_.simulator->SetLayerCount(3);
  const Bytes changed = Command(Payload({0x06, 0x05}));
  EXPECT_EQ(changed[9] | changed[10] << 8, 1234);
  EXPECT_EQ(changed[17], 3);

  // An unknown keyboard command is echoed; other classes are not answered.
  EXPECT_EQ(Command(Payload({0x06, 0x7E, 1, 2}))[3], 2);
  EXPECT_EQ(testing::Send(*device_, Payload({0x42, 0x01})), 65);
  EXPECT_TRUE(testing::Receive(*device_).empty());
}

TEST_F(SimKeyboard, KeyTablesReadWriteAndRestore) {
  const Bytes factory0 = ReadTable(0x07, 0);
  ASSERT_EQ(factory0.size(), 560u);
  EXPECT_EQ(ReadTable(0x08, 0), factory0);
  EXPECT_EQ(Bytes(factory0.begin(), factory0.begin() + 4), (Bytes{0x20, 0x00, 0x29, 0x00}))
      << "index 0 is Esc";
  EXPECT_EQ(Bytes(factory0.begin() + 512, factory0.end()), Bytes(48, 0));
  EXPECT_EQ(ReadTable(0x08, 3), Bytes(560, 0));
  EXPECT_EQ(ReadTable(0x08, 9), Bytes(560, 0)) << "layers the keyboard lacks read as zeros";

  // Key index 40 is written at offset 160.
  Command(Payload({0x06, 0x10, 0x07, 0xA0, 0x00, 0, 1, 0, 0x30, 0xE9, 0x00, 0x00}));
  Bytes layer1 = ReadTable(0x08, 1);
  EXPECT_EQ(Bytes(layer1.begin() + 160, layer1.begin() + 164), (Bytes{0x30, 0xE9, 0x00, 0x00}));
  EXPECT_NE(ReadTable(0x07, 1), layer1) << "the reference table stays";
  // Writes outside the key area change nothing.
  Command(Payload({0x06, 0x10, 0x07, 0x00, 0x02, 0, 1, 0, 1, 2, 3, 4}));
  EXPECT_EQ(ReadTable(0x08, 1), layer1);

  Command(Payload({0x06, 0x0F, 0x01, 0, 0x38}));
  EXPECT_EQ(ReadTable(0x08, 1), ReadTable(0x07, 1));
}

TEST_F(SimKeyboard, LightingIsKeptPerZoneAndReportedAsRgb) {
  // Mode 3 in zone 1 with pure red (hue 0, saturation 255, value 255).
  Command(Payload({0x06, 0x16, 0, 0, 0, 2, 0, 3}));
  Command(Payload({0x06, 0x0B, 0x0B, 0, 0, 2, 0, 3, 2, 3, 1, 1, 5, 0, 255, 255}));
  Command(Payload({0x06, 0x0B, 0x0B, 0, 0, 1, 0, 0x0E, 4, 2, 0, 0, 0, 85, 255, 128}));

  const Bytes zone0 = Command(Payload({0x06, 0x0A}));
  EXPECT_EQ(Bytes(zone0.begin() + 7, zone0.begin() + 16),
            (Bytes{0x0E, 4, 2, 0, 0, 0, 0, 128, 0}));  // green at half value
  const Bytes zone1 = Command(Payload({0x06, 0x0A, 0, 0, 0, 2}));
  EXPECT_EQ(Bytes(zone1.begin() + 7, zone1.begin() + 16), (Bytes{3, 2, 3, 1, 1, 5, 255, 0, 0}));

  // A zone the keyboard does not have changes nothing.
  Command(Payload({0x06, 0x16, 0, 0, 0, 7, 0, 9}));
  EXPECT_EQ(sim_.simulator->State().lighting[0].mode, 0x0E);
  EXPECT_EQ(sim_.simulator->State().lighting[1].mode, 3);
}

TEST(SimColour, HsvToRgb) {
  struct Case {
    uint8_t h, s, v;
    std::array<uint8_t, 3> rgb;
  };
  const Case cases[] = {{0, 255, 255, {255, 0, 0}},   {85, 255, 255, {0, 255, 0}},
                        {170, 255, 255, {0, 0, 255}}, {0, 0, 255, {255, 255, 255}},
                        {0, 0, 0, {0, 0, 0}},         {42, 255, 255, {255, 252, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.h));
    EXPECT_EQ(sim::HsvToRgb(c.h, c.s, c.v), c.rgb);
  }
}

TEST_F(SimKeyboard, PerKeyColoursAndLiveFrames) {
  EXPECT_EQ(ReadColours(), Bytes(392, 0));
  // Key colour index 5 at offset 15.
  Command(Payload({0x06, 0x14, 0x03, 15, 0, 0, 0, 0, 0x11, 0x22, 0x33}));
  const Bytes colours = ReadColours();
  EXPECT_EQ(Bytes(colours.begin() + 15, colours.begin() + 18), (Bytes{0x11, 0x22, 0x33}));
  EXPECT_EQ(std::count(colours.begin(), colours.end(), 0), 392 - 3);

  // A live frame: six 0x20 chunks and the closing 0x06, 20 keys each.
  for (int chunk = 0; chunk < 7; ++chunk) {
    Bytes payload = Payload({0x06, static_cast<uint8_t>(chunk < 6 ? 0x20 : 0x06), 0x3C,
                             static_cast<uint8_t>(20 * chunk)});
    for (int i = 4; i < 64; ++i) payload[i] = static_cast<uint8_t>(chunk + 1);
    Command(payload);
    EXPECT_EQ(sim_.simulator->LiveFrame().frames_shown, chunk < 6 ? 0 : 1);
  }
  const sim::SimLiveFrame frame = sim_.simulator->LiveFrame();
  EXPECT_EQ(frame.shown[0], 1);
  EXPECT_EQ(frame.shown[59], 1);
  EXPECT_EQ(frame.shown[60], 2);
  EXPECT_EQ(frame.shown[419], 7);
  EXPECT_EQ(ReadColours(), colours) << "live frames leave the stored colours alone";
}

TEST_F(SimKeyboard, MacroMemoryIsWrittenInChunks) {
  // A 72-byte image: a full chunk and one of 13 bytes.
  Bytes image(72);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i + 1);
  for (int k = 0; k < 2; ++k) {
    Bytes payload = Payload(
        {0x06, 0x0D, static_cast<uint8_t>(k == 0 ? 59 : 13), static_cast<uint8_t>(59 * k), 0});
    for (int i = 0; i < 59 && 59 * k + i < 72; ++i) payload[5 + i] = image[59 * k + i];
    payload[63] = k == 1 ? 0xEE : payload[63];  // past the chunk's length: not stored
    Command(payload);
  }
  const auto macros = sim_.simulator->State().macros;
  EXPECT_EQ(Bytes(macros.begin(), macros.begin() + 72), image);
  EXPECT_EQ(std::count(macros.begin() + 72, macros.end(), 0), 4000 - 72);

  // A chunk reaching past the 4000 bytes keeps what fits.
  Bytes tail = Payload({0x06, 0x0D, 59, 0x80, 0x0F});  // offset 3968
  std::fill(tail.begin() + 5, tail.end(), 0x77);
  Command(tail);
  EXPECT_EQ(sim_.simulator->State().macros[3999], 0x77);
}

TEST_F(SimKeyboard, FactoryResetRestoresAllMemory) {
  const sim::SimState fresh = sim_.simulator->State();
  Command(Payload({0x06, 0x10, 0x07, 0, 0, 0, 0, 0, 0x20, 0, 0x05, 0}));
  Command(Payload({0x06, 0x16, 0, 0, 0, 1, 0, 7}));
  Command(Payload({0x06, 0x14, 0x03, 0, 0, 0, 0, 0, 1, 2, 3}));
  Command(Payload({0x06, 0x0D, 3, 0, 0, 9, 9, 9}));
  sim_.simulator->SetFirmwareVersion(120);
  EXPECT_NE(sim_.simulator->State(), fresh);

  Command(Payload({0x06, 0x0F, 0xFF, 0, 0x38}));
  sim::SimState reset = sim_.simulator->State();
  EXPECT_EQ(reset.firmware_version, 120) << "firmware is not memory";
  reset.firmware_version = fresh.firmware_version;
  EXPECT_EQ(reset, fresh);
}

TEST_F(SimKeyboard, FaultsDelayAndLoseReplies) {
  sim_.simulator->DropReplies(2);
  EXPECT_EQ(testing::Send(*device_, Payload({0x06, 0x05})), 65);
  EXPECT_TRUE(testing::Receive(*device_).empty());
  EXPECT_EQ(testing::Send(*device_, Payload({0x06, 0x05})), 65);
  EXPECT_TRUE(testing::Receive(*device_).empty());
  EXPECT_EQ(Command(Payload({0x06, 0x05}))[1], 0x05);

  sim_.simulator->SetLatency(40);
  const auto start = sim_.clock->Now();
  EXPECT_EQ(Command(Payload({0x06, 0x05}))[1], 0x05);
  EXPECT_EQ(sim_.clock->Now() - start, std::chrono::milliseconds(40));
  EXPECT_EQ(testing::Send(*device_, Payload({0x06, 0x05})), 65);
  EXPECT_TRUE(testing::Receive(*device_, 30).empty());
  EXPECT_EQ(testing::Receive(*device_, 30).size(), 64u);

  // Traffic is recorded with the time the keyboard sent each report.
  const auto traffic = sim_.simulator->Traffic();
  ASSERT_GE(traffic.size(), 2u);
  const sim::SimTraffic& last = traffic.back();
  EXPECT_EQ(last.direction, 'R');
  EXPECT_EQ(last.port, sim::SimPort::kWiredCommand);
  EXPECT_DOUBLE_EQ(last.ms - traffic[traffic.size() - 2].ms, 40.0);
}

TEST(SimRealTime, RepliesArriveOnTheSystemClock) {
  sim::SimOptions options;  // no clock given: the system clock
  auto simulator = std::make_shared<sim::Simulator>(options);
  sim::SimHidBackend backend(simulator);
  auto device = backend.Open(testing::kWiredPath);
  ASSERT_NE(device, nullptr);
  simulator->SetLatency(100);
  EXPECT_EQ(testing::Exchange(*device, Payload({0x06, 0x05}), 2000).size(), 64u);
  EXPECT_EQ(testing::Send(*device, Payload({0x06, 0x05})), 65);
  EXPECT_TRUE(testing::Receive(*device, 0).empty());
  EXPECT_EQ(testing::Receive(*device, -1).size(), 64u);
}

}  // namespace
}  // namespace quorvex
