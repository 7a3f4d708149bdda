// The lighting commands: colour to hue, saturation and value, the bytes of each request,
// and the commands against the simulated keyboard (a zone's mode, the per-key colour
// table, the live frame).
#include "protocol/lighting_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/protocol_fixture.h"

namespace quorvex {
namespace {

using testing::ProtocolTest;
using testing::ScriptedChannel;

constexpr int kKeyA = 0x04, kKeyB = 0x05, kKeyEsc = 0x29;
constexpr int kNotInLayout = 0x73;  // F24: no place in the shipped layout

// The conversion as written for people: fractions of 1, degrees, then bytes truncated
// toward zero (the tiny nudge keeps 84.99999 from standing for an exact 85).
HsvBytes ReferenceHsv(ColourValue colour) {
  const double r = RedOf(colour) / 255.0, g = GreenOf(colour) / 255.0, b = BlueOf(colour) / 255.0;
  const double max = std::max({r, g, b}), min = std::min({r, g, b}), delta = max - min;
  double hue = 0, saturation = 0;
  if (delta > 0) {
    if (r == max) {
      hue = 60 * ((g - b) / delta);
    } else if (g == max) {
      hue = 60 * ((b - r) / delta + 2);
    } else {
      hue = 60 * ((r - g) / delta + 4);
    }
    if (hue < 0) hue += 360;
    saturation = delta / max;
  }
  auto byte = [](double x) { return static_cast<uint8_t>(std::trunc(x + 1e-9)); };
  return {byte(hue * 255 / 360), byte(saturation * 255), byte(max * 255)};
}

TEST(ColourToHsvTest, NamedColours) {
  struct Case {
    const char* name;
    ColourValue colour;
    HsvBytes hsv;
  };
  const Case cases[] = {
      {"pure red", 0x0000FF, {0, 255, 255}},
      {"pure green, hue 120", 0x00FF00, {85, 255, 255}},
      {"pure blue, hue 240", 0xFF0000, {170, 255, 255}},
      {"white", 0xFFFFFF, {0, 0, 255}},
      {"black", 0x000000, {0, 0, 0}},
      {"magenta, hue 300", 0xFF00FF, {212, 255, 255}},
      {"red slightly blue: hue just below 360", 0x0100FF, {254, 255, 255}},
      {"yellow tie between red and green goes to red", 0x00FFFF, {42, 255, 255}},
      {"bits above blue are not part of the colour", 0xAB0000FF, {0, 255, 255}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColourToHsv(c.colour), c.hsv) << c.name;
  }
}

TEST(ColourToHsvTest, MatchesTheFloatingPointConversionAcrossTheCube) {
  for (int r = 0; r <= 255; r += 5) {
    for (int g = 0; g <= 255; g += 5) {
      for (int b = 0; b <= 255; b += 5) {
        const ColourValue colour = ColourFromRgb(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                                 static_cast<uint8_t>(b));
        const HsvBytes got = ColourToHsv(colour), want = ReferenceHsv(colour);
        ASSERT_EQ(got, want) << "r " << r << " g " << g << " b " << b << ": got " << int{got.hue}
                             << "/" << int{got.saturation} << "/" << int{got.value} << ", want "
                             << int{want.hue} << "/" << int{want.saturation} << "/"
                             << int{want.value};
      }
    }
  }
}

TEST(LightingRequestTest, ParametersCarryTheRowsValues) {
  const LightingParameters p{.mode = 5,
                             .brightness = 3,
                             .speed = 4,
                             .direction = 2,
                             .colorful = 1,
                             .color_index = 7,
                             .color_value = 0x00FF00};
  const CommandPayload request = LightingParametersRequest(0, p);
  const CommandPayload expected_head = {0x06, 0x0B, 0x0B, 0, 0, 1,  0,   5,
                                        3,    4,    2,    0, 0, 85, 255, 255};
  EXPECT_TRUE(std::equal(expected_head.begin(), expected_head.begin() + 16, request.begin()));
  EXPECT_TRUE(std::all_of(request.begin() + 16, request.end(), [](uint8_t b) { return b == 0; }));

  // The keyboard's flag means single colour; the per-key mode is its mode 0x0E.
  LightingParameters single = p;
  single.colorful = 0;
  single.mode = kPerKeyLightingMode;
  EXPECT_EQ(LightingParametersRequest(0, single)[11], 1);
  EXPECT_EQ(LightingParametersRequest(0, single)[7], 0x0E);
  EXPECT_EQ(SelectLightingModeRequest(1, kPerKeyLightingMode)[7], 0x0E);
  EXPECT_EQ(SelectLightingModeRequest(1, 3)[5], 2) << "zone 1 is sent as 2";
}

TEST(LightingRequestTest, ColourIndexOnlyForZoneOneModesThreeAndFour) {
  struct Case {
    int zone, mode, byte12;
  };
  for (const Case& c :
       {Case{1, 3, 6}, Case{1, 4, 6}, Case{0, 3, 0}, Case{0, 4, 0}, Case{1, 2, 0}, Case{1, 0, 0}}) {
    EXPECT_EQ(LightingParametersRequest(c.zone, {.mode = c.mode, .color_index = 6})[12], c.byte12)
        << "zone " << c.zone << " mode " << c.mode;
  }
}

class LightingCommandsTest : public ProtocolTest {
 protected:
  // Gives a key a colour in the simulated keyboard's table, outside the code under test.
  void PokeKeyColour(int key_code, uint8_t r, uint8_t g, uint8_t b) {
    const int offset = 3 * layout_.colorIndexByCode.at(key_code);
    SendRaw({0x06, 0x14, 0x03, static_cast<uint8_t>(offset & 0xFF),
             static_cast<uint8_t>(offset >> 8), 0, 0, 0, r, g, b});
  }
  std::array<uint8_t, 3> SimKeyColour(int key_code) const {
    const auto& table = simulator_->State().key_colours;
    const std::size_t at = 3 * static_cast<std::size_t>(layout_.colorIndexByCode.at(key_code));
    return {table[at], table[at + 1], table[at + 2]};
  }
  std::vector<int> CommandsWritten() const {
    std::vector<int> commands;
    for (const auto& p : Written()) commands.push_back(p[1]);
    return commands;
  }
};

TEST_F(LightingCommandsTest, ApplyLightingModePutsTheZoneIntoTheMode) {
  const LightingParameters p{.mode = 4,
                             .brightness = 1,
                             .speed = 3,
                             .direction = 1,
                             .colorful = 0,
                             .color_index = 2,
                             .color_value = 0xFF0000};
  simulator_->ClearTraffic();
  EXPECT_EQ(ApplyLightingMode(channel_, 1, p), LightingSendResult::kSent);

  EXPECT_EQ(CommandsWritten(), (std::vector<int>{0x16, 0x0B}));
  const sim::SimLighting zone1 = simulator_->State().lighting[1];
  EXPECT_EQ(zone1, (sim::SimLighting{.mode = 4,
                                     .brightness = 1,
                                     .speed = 3,
                                     .direction = 1,
                                     .single_colour = 1,
                                     .colour_index = 2,
                                     .hue = 170,
                                     .saturation = 255,
                                     .value = 255}));
  EXPECT_EQ(simulator_->State().lighting[0], Factory().lighting[0]) << "the other zone stays";
}

TEST_F(LightingCommandsTest, PerKeyModeGoesOnlyThroughApplyCustomMode) {
  const LightingParameters p{.mode = kPerKeyLightingMode, .brightness = 2, .color_index = 5};
  simulator_->ClearTraffic();
  EXPECT_EQ(ApplyLightingMode(channel_, 0, p), LightingSendResult::kSkipped);
  EXPECT_TRUE(Written().empty());

  // The custom mode sends 0x0E in zone 0 whatever the row says, and no colour index.
  LightingParameters other = p;
  other.mode = 3;
  EXPECT_EQ(ApplyCustomMode(channel_, other), LightingSendResult::kSent);
  const auto written = Written();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0][5], 1);
  EXPECT_EQ(written[0][7], 0x0E);
  EXPECT_EQ(written[1][7], 0x0E);
  EXPECT_EQ(written[1][12], 0);
  EXPECT_EQ(simulator_->State().lighting[0].mode, 0x0E);
  EXPECT_EQ(simulator_->State().lighting[0].brightness, 2);
}

TEST(LightingCommandFailureTest, ParametersAreNotSentWhenTheModeWasNotTaken) {
  ScriptedChannel silent([](const CommandPayload&) { return std::nullopt; });
  EXPECT_EQ(ApplyLightingMode(silent, 0, {.mode = 2}), LightingSendResult::kNoReply);
  ASSERT_EQ(silent.requests.size(), 1u);
  EXPECT_EQ(silent.requests[0][1], 0x16);

  // The mode was taken but its parameters were not: still not done.
  ScriptedChannel first_only([](const CommandPayload& request) -> std::optional<CommandPayload> {
    if (request[1] == 0x16) return request;
    return std::nullopt;
  });
  EXPECT_EQ(ApplyCustomMode(first_only, {}), LightingSendResult::kNoReply);
  EXPECT_EQ(first_only.requests.size(), 2u);
}

TEST_F(LightingCommandsTest, ReadKeyColoursGivesEveryKeyOfTheLayout) {
  PokeKeyColour(kKeyA, 10, 20, 30);
  PokeKeyColour(kKeyEsc, 255, 0, 0);
  const int last_index = layout_.keyCodeByIndex.rbegin()->first;
  PokeKeyColour(layout_.keyCodeByIndex.at(last_index), 1, 2, 3);
  simulator_->ClearTraffic();

  const KeyColourTableRead read = ReadKeyColours(channel_);
  ASSERT_TRUE(read.Complete());
  const auto written = Written();
  ASSERT_EQ(written.size(), kKeyColourChunks);
  for (std::size_t chunk = 0; chunk < written.size(); ++chunk) {
    EXPECT_EQ(written[chunk][2], 0x38);
    EXPECT_EQ(written[chunk][3] | written[chunk][4] << 8, static_cast<int>(56 * chunk));
  }

  const std::vector<KeyColour> keys = KeyColoursFromTable(read.table, layout_.keyCodeByIndex);
  EXPECT_EQ(keys.size(), layout_.keys.size());
  auto colour_of = [&](int code) {
    return std::ranges::find(keys, code, &KeyColour::key_code)->colour;
  };
  EXPECT_EQ(colour_of(kKeyA), ColourFromRgb(10, 20, 30));
  EXPECT_EQ(colour_of(kKeyEsc), 0x0000FFu);
  EXPECT_EQ(colour_of(layout_.keyCodeByIndex.at(last_index)), ColourFromRgb(1, 2, 3));
  EXPECT_EQ(colour_of(kKeyB), 0u);
}

TEST_F(LightingCommandsTest, ReadKeyColoursStopsAtTheFirstMissingChunk) {
  PokeKeyColour(kKeyEsc, 9, 9, 9);
  simulator_->ClearTraffic();
  // Chunks 0 to 2 come back; the fourth reply is lost and, coming late, would pass for
  // the fifth chunk's.
  ScriptedChannel drop_fourth([&, n = 0](const CommandPayload& request) mutable {
    CommandPayload payload = request;
    if (n++ == 3) return std::optional<CommandPayload>();
    EXPECT_EQ(channel_.Exchange(payload), ExchangeResult::kReplied);
    return std::optional<CommandPayload>(payload);
  });
  const KeyColourTableRead read = ReadKeyColours(drop_fourth);
  EXPECT_FALSE(read.Complete());
  EXPECT_EQ(read.chunks_read, 3);
  EXPECT_EQ(read.stopped_by, ExchangeResult::kNoReply);
  EXPECT_EQ(drop_fourth.requests.size(), 4u) << "nothing is asked after the missing chunk";
  EXPECT_EQ(read.table[0], 9) << "the chunks read are kept";

  ScriptedChannel gone([](const CommandPayload&) { return std::nullopt; });
  EXPECT_EQ(ReadKeyColours(gone).chunks_read, 0);
}

TEST_F(LightingCommandsTest, WriteKeyColourWritesTheKeysEntryOnly) {
  const auto before = simulator_->State().key_colours;
  simulator_->ClearTraffic();
  EXPECT_EQ(WriteKeyColour(channel_, {kKeyB, ColourFromRgb(1, 2, 3)}, layout_.colorIndexByCode),
            LightingSendResult::kSent);
  EXPECT_EQ(SimKeyColour(kKeyB), (std::array<uint8_t, 3>{1, 2, 3}));
  auto after = simulator_->State().key_colours;
  const std::size_t at = 3 * static_cast<std::size_t>(layout_.colorIndexByCode.at(kKeyB));
  std::fill_n(after.begin() + static_cast<std::ptrdiff_t>(at), 3, 0);
  EXPECT_EQ(after, before) << "no other entry changed";

  // Nothing at all for a key without a colour index, a negative one or no key.
  std::map<int, int> indices = layout_.colorIndexByCode;
  indices[kKeyA] = -1;
  simulator_->ClearTraffic();
  for (int key : {kNotInLayout, kKeyA, 0, -1}) {
    EXPECT_EQ(WriteKeyColour(channel_, {key, 0xFFFFFF}, indices), LightingSendResult::kSkipped)
        << key;
  }
  EXPECT_TRUE(Written().empty());
}

TEST_F(LightingCommandsTest, LiveFrameSwitchesToPerKeyModeOnceThenStreamsChunks) {
  LiveFrameMark mark;
  const std::vector<KeyColour> keys = {
      {kKeyEsc, ColourFromRgb(1, 2, 3)}, {kKeyA, ColourFromRgb(4, 5, 6)}, {kNotInLayout, 0xFFFFFF}};
  simulator_->ClearTraffic();

  EXPECT_EQ(SendLiveFrame(channel_, mark, keys, layout_.colorIndexByCode),
            LightingSendResult::kSent);
  EXPECT_EQ(SendLiveFrame(channel_, mark, keys, layout_.colorIndexByCode),
            LightingSendResult::kSent);
  mark.Reset();  // the page changed
  EXPECT_EQ(SendLiveFrame(channel_, mark, keys, layout_.colorIndexByCode),
            LightingSendResult::kSent);

  const std::vector<int> frame = {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x06};
  std::vector<int> expected = {0x0B};
  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 2) expected.push_back(0x0B);
    expected.insert(expected.end(), frame.begin(), frame.end());
  }
  EXPECT_EQ(CommandsWritten(), expected);

  const auto written = Written();
  EXPECT_EQ(written[0], LiveFrameModeRequest());
  for (std::size_t chunk = 0; chunk < kLiveFrameChunks; ++chunk) {
    EXPECT_EQ(written[1 + chunk][2], 0x3C);
    EXPECT_EQ(written[1 + chunk][3], 20 * chunk);
  }

  const sim::SimLiveFrame live = simulator_->LiveFrame();
  EXPECT_EQ(live.frames_shown, 3);
  std::array<uint8_t, sim::kKeyColourBytes> shown{};
  const auto put = [&](int code, std::array<uint8_t, 3> rgb) {
    std::ranges::copy(rgb, shown.begin() + 3 * layout_.colorIndexByCode.at(code));
  };
  put(kKeyEsc, {1, 2, 3});
  put(kKeyA, {4, 5, 6});
  EXPECT_EQ(live.shown, shown) << "the key without a colour index leaves no colour";
  EXPECT_EQ(simulator_->State().lighting[0].mode, 0x0E);
}

TEST(LiveFrameFailureTest, NoChunkWithoutThePerKeyModeAndTheSwitchIsTriedAgain) {
  int answered = 0;
  ScriptedChannel late([&](const CommandPayload& request) -> std::optional<CommandPayload> {
    if (answered++ == 0) return std::nullopt;  // the first switch goes unanswered
    return request;
  });
  LiveFrameMark mark;
  EXPECT_EQ(SendLiveFrame(late, mark, {}, {}), LightingSendResult::kNoReply);
  EXPECT_EQ(late.requests.size(), 1u);
  EXPECT_FALSE(mark.ModeSent());

  EXPECT_EQ(SendLiveFrame(late, mark, {}, {}), LightingSendResult::kSent);
  EXPECT_EQ(late.requests.size(), 1u + 1u + kLiveFrameChunks);
  EXPECT_TRUE(mark.ModeSent());
}

TEST(LiveFrameTableTest, IndicesPastTheStreamedKeysAreLeftOut) {
  const std::map<int, int> indices = {{1, 0}, {2, 139}, {3, 140}, {4, 399}};
  const std::vector<KeyColour> keys = {{1, 0x030201}, {2, 0x060504}, {3, 0xFFFFFF}, {4, 0xFFFFFF}};
  const LiveFrameTable table = BuildLiveFrame(keys, indices);
  LiveFrameTable expected{};
  expected[0] = 1, expected[1] = 2, expected[2] = 3;
  expected[417] = 4, expected[418] = 5, expected[419] = 6;
  EXPECT_EQ(table, expected);
  EXPECT_EQ(LiveFrameChunkRequest(6, table)[63], 6) << "the last key of the last chunk";
}

}  // namespace
}  // namespace quorvex
