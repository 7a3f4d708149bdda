// The macro memory image and its download, checked in the simulated keyboard's macro
// memory and in the chunks written to it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "macro/macro_image_events.h"
#include "model/virtual_keys.h"
#include "protocol/macro_download.h"
#include "support/protocol_fixture.h"

namespace quorvex {
namespace {

using testing::ProtocolTest;
using Events = std::vector<MacroEventRecord>;

MacroEventRecord Event(int type, int value, int delay = 10, std::wstring text = L"") {
  MacroEventRecord record;
  record.type = type;
  record.value = value;
  record.delay = delay;
  record.text = std::move(text);
  return record;
}

MacroEventRecord KeyDown(int vk, int delay = 10) {
  return Event(kMacroEventKeyDown, vk, delay);
}
MacroEventRecord KeyUp(int vk, int delay = 10) {
  return Event(kMacroEventKeyUp, vk, delay);
}

Events Repeated(std::size_t count) {
  Events events;
  for (std::size_t i = 0; i < count; ++i) events.push_back(KeyDown('A' + static_cast<int>(i % 26)));
  return events;
}

class MacroImageTest : public ProtocolTest {
 protected:
  MacroDownloadResult Download(const std::vector<Events>& macros) {
    simulator_->ClearTraffic();
    image_ = BuildLibraryImage(macros);
    return SendMacroImage(channel_, image_);
  }

  std::array<uint8_t, kMacroImageBytes> Memory() const { return simulator_->State().macros; }

  static int Offset(const std::array<uint8_t, kMacroImageBytes>& memory, int slot) {
    return memory[2 * slot] | memory[2 * slot + 1] << 8;
  }

  static std::vector<uint8_t> At(const std::array<uint8_t, kMacroImageBytes>& memory,
                                 std::size_t offset, std::size_t count) {
    return {memory.begin() + static_cast<long>(offset),
            memory.begin() + static_cast<long>(offset + count)};
  }

  MacroImage image_;
};

// One macro per row: the event under test followed by a key release, so that the row's
// event is not the macro's last and its code carries no end bit.
struct EncodingCase {
  const char* what;
  MacroEventRecord event;
  std::vector<uint8_t> bytes;
};

TEST_F(MacroImageTest, EncodesEachEventTypeInTheKeyboardsMemory) {
  const EncodingCase cases[] = {
      {"key A pressed", KeyDown('A'), {10, 0, 0x42, 0x04}},
      {"key A released", KeyUp('A', 300), {0x2C, 0x01, 0x02, 0x04}},
      {"left shift is a modifier", KeyDown(VK_LSHIFT), {10, 0, 0x41, 0xE1}},
      {"right control released", KeyUp(VK_RCONTROL), {10, 0, 0x01, 0xE4}},
      {"virtual key 0xE2 is the non-US backslash key", KeyDown(0xE2), {10, 0, 0x42, 0x64}},
      {"key without a key code", KeyDown(0xFC), {10, 0, 0x42, 0x00}},
      {"mouse right pressed",
       Event(kMacroEventMouseDown, 2, 10, L"\u2193  MouseR"),
       {10, 0, 0x43, 0x02}},
      {"mouse middle released", Event(kMacroEventMouseUp, 4), {10, 0, 0x03, 0x04}},
      {"scroll down", Event(kMacroEventMouseDown, 1, 10, L"Scroll Down"), {10, 0, 0x44, 0xFF}},
      {"scroll up released",
       Event(kMacroEventMouseUp, 1, 10, L"\u2191  Scroll Up"),
       {10, 0, 0x44, 0x01}},
      {"scroll up is looked for first",
       Event(kMacroEventMouseDown, 1, 10, L"Scroll Down Scroll Up"),
       {10, 0, 0x44, 0x01}},
      {"the scroll test is case-sensitive",
       Event(kMacroEventMouseDown, 8, 10, L"scroll down"),
       {10, 0, 0x43, 0x08}},
      {"wheel up", Event(kMacroEventWheelUp, 0), {10, 0, 0x44, 0x01}},
      {"wheel down", Event(kMacroEventWheelDown, 0), {10, 0, 0x44, 0xFF}},
      {"raw type 8, low byte", Event(8, 0x1234), {10, 0, 0x06, 0x34}},
      {"raw type 11", Event(11, 0x7F, 65535), {0xFF, 0xFF, 0x06, 0x7F}},
      {"unknown type is all zero", Event(12, 0x41, 500), {0, 0, 0, 0}},
      {"type 0 is all zero", Event(0, 7, 500), {0, 0, 0, 0}},
      {"a delay past 16 bits is held at 65535", KeyDown('A', 70000), {0xFF, 0xFF, 0x42, 0x04}},
      {"a negative delay is 0", KeyDown('A', -5), {0, 0, 0x42, 0x04}},
  };
  std::vector<Events> macros;
  for (const EncodingCase& c : cases) macros.push_back({c.event, KeyUp('B')});

  const MacroDownloadResult result = Download(macros);
  ASSERT_TRUE(result.Complete());

  const auto memory = Memory();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const int offset = Offset(memory, static_cast<int>(i));
    EXPECT_EQ(offset, 64 + 8 * static_cast<int>(i));
    EXPECT_EQ(At(memory, offset, 4), cases[i].bytes);
    EXPECT_EQ(At(memory, offset + 4, 4), (std::vector<uint8_t>{10, 0, 0x82, 0x05}))
        << "the macro's last event carries the end bit";
  }
}

TEST_F(MacroImageTest, OneMacroWithTwoEventsTakesTwoChunks) {
  const MacroDownloadResult result = Download({{KeyDown('A', 120), KeyUp('A')}});

  EXPECT_EQ(image_.length, 72u);
  EXPECT_EQ(result.chunks, 2u);
  EXPECT_EQ(result.chunks_answered, 2u);
  const auto written = Written();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0][1], 0x0D);
  EXPECT_EQ(written[0][2], 59);
  EXPECT_EQ((std::vector<uint8_t>{written[1][2], written[1][3], written[1][4]}),
            (std::vector<uint8_t>{13, 59, 0}))
      << "the last chunk carries N mod 59 bytes from offset 59";
  const auto memory = Memory();
  EXPECT_EQ(Offset(memory, 0), 64);
  EXPECT_EQ(Offset(memory, 1), 0);
  EXPECT_EQ(At(memory, 64, 8), (std::vector<uint8_t>{120, 0, 0x42, 0x04, 10, 0, 0x82, 0x04}));
}

TEST_F(MacroImageTest, TheLastEventOfAMacroCarriesTheEndBit) {
  static_cast<void>(Download({{KeyUp('A'), KeyDown('A')}, {KeyDown('B')}}));
  const auto memory = Memory();
  EXPECT_EQ(memory[64 + 2], 0x02);
  EXPECT_EQ(memory[68 + 2], 0xC2);
  EXPECT_EQ(Offset(memory, 1), 72);
  EXPECT_EQ(memory[72 + 2], 0xC2);
}

TEST_F(MacroImageTest, AnImageOfAMultipleOf59EndsWithAnEmptyChunk) {
  const MacroDownloadResult result = Download({Repeated(43)});

  EXPECT_EQ(image_.length, 236u);
  ASSERT_EQ(result.chunks, 5u);
  const auto written = Written();
  ASSERT_EQ(written.size(), 5u);
  EXPECT_EQ(written[4][2], 0);
  EXPECT_EQ(written[4][3], 236 & 0xFF);
  EXPECT_TRUE(
      std::all_of(written[4].begin() + 5, written[4].end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(MacroImageTest, EmptyMacrosTakeTheOffsetOfTheNextOne) {
  static_cast<void>(Download({{}, {KeyDown('A')}, {}, {}}));
  const auto memory = Memory();
  EXPECT_EQ(Offset(memory, 0), 64);
  EXPECT_EQ(Offset(memory, 1), 64);
  EXPECT_EQ(Offset(memory, 2), 68);
  EXPECT_EQ(Offset(memory, 3), 68);
  EXPECT_EQ(Offset(memory, 4), 0);
  EXPECT_EQ(image_.length, 68u);
}

TEST_F(MacroImageTest, NineHundredEightyFourEventsFillTheMemoryExactly) {
  // Spread over several macros, as a library would hold them.
  std::vector<Events> macros = {Repeated(500), Repeated(484), {KeyDown('Z')}};
  const MacroDownloadResult result = Download(macros);

  EXPECT_EQ(image_.length, 4000u);
  EXPECT_EQ(result.chunks, 68u);
  EXPECT_EQ(Written().back()[2], 4000 % 59);
  const auto memory = Memory();
  EXPECT_EQ(Offset(memory, 1), 64 + 4 * 500);
  EXPECT_EQ(memory[3999 - 1], 0x80 | 0x42) << "the 984th event ends its macro";
  EXPECT_EQ(Offset(memory, 2), 0) << "a macro with nothing in memory gets no table entry";
  EXPECT_TRUE(image_.placement[1].Whole());
  EXPECT_FALSE(image_.placement[2].Whole());
  EXPECT_FALSE(image_.placement[2].in_table);
}

TEST_F(MacroImageTest, AMacroCutByTheBoundEndsOnItsLastWrittenEvent) {
  std::vector<Events> macros = {Repeated(900), Repeated(100)};
  static_cast<void>(Download(macros));

  EXPECT_EQ(image_.length, 4000u);
  EXPECT_EQ(image_.placement[1].events_written, 84);
  EXPECT_FALSE(image_.placement[1].Whole());
  const auto memory = Memory();
  EXPECT_EQ(Offset(memory, 1), 64 + 4 * 900);
  EXPECT_EQ(memory[3996 + 2], 0x80 | 0x42);
  EXPECT_EQ(memory[3992 + 2], 0x42);
}

TEST_F(MacroImageTest, MacrosAfterTheThirtySecondAreLeftOut) {
  std::vector<Events> macros(33, Events{KeyDown('A')});
  static_cast<void>(Download(macros));

  EXPECT_EQ(image_.length, 64u + 4 * 32);
  EXPECT_TRUE(image_.placement[31].Whole());
  EXPECT_FALSE(image_.placement[32].in_table);
  EXPECT_EQ(image_.placement[32].events_written, 0);
  EXPECT_EQ(Offset(Memory(), 31), 64 + 4 * 31);
}

TEST_F(MacroImageTest, APauseLengthensTheWaitBeforeIt) {
  const Events macro = {KeyDown('A', 20), Event(kMacroEventPause, 500, 10, L"500 ms"),
                        Event(kMacroEventPause, 65535, 10), KeyUp('A')};
  const Events opening = {Event(kMacroEventPause, 300, 10), KeyDown('B', 5)};
  static_cast<void>(Download({macro, opening}));

  const auto memory = Memory();
  EXPECT_EQ(At(memory, 64, 4), (std::vector<uint8_t>{0xFF, 0xFF, 0x42, 0x04}))
      << "20 + 500 + 10, then the second pause holds it at 65535";
  EXPECT_EQ(At(memory, 68, 8), (std::vector<uint8_t>(8, 0))) << "the pauses stay empty events";
  EXPECT_EQ(At(memory, 80, 8), (std::vector<uint8_t>{0, 0, 0, 0, 5, 0, 0xC2, 0x05}))
      << "a pause that opens a macro has nothing before it";

  static_cast<void>(Download({{KeyDown('A', 20), Event(kMacroEventPause, 500, 10), KeyUp('A')}}));
  EXPECT_EQ(At(Memory(), 64, 4), (std::vector<uint8_t>{0x12, 0x02, 0x42, 0x04})) << "530 ms";
}

TEST_F(MacroImageTest, EachChunkIsFollowedByTenMilliseconds) {
  const auto start = clock_->Now();
  const MacroDownloadResult result = Download({Repeated(43)});
  EXPECT_EQ(clock_->Now() - start, result.chunks * std::chrono::milliseconds(2 + 10));
}

TEST_F(MacroImageTest, ChunksWithoutReplyDoNotStopTheDownload) {
  simulator_->DropReplies(1);
  const MacroDownloadResult result = Download({Repeated(43)});

  EXPECT_EQ(result.chunks_answered, 4u);
  EXPECT_EQ(result.chunks_unanswered, 1u);
  EXPECT_FALSE(result.Complete());
  EXPECT_EQ(Written().size(), 5u);
}

TEST_F(MacroImageTest, WithoutAKeyboardNothingIsSent) {
  simulator_->Unplug(sim::SimConnection::kWired);
  const MacroDownloadResult result = Download({Repeated(3)});

  EXPECT_TRUE(result.no_device);
  EXPECT_FALSE(result.Complete());
  EXPECT_EQ(result.chunks_answered + result.chunks_unanswered, 0u);
  EXPECT_TRUE(Written().empty());
}

}  // namespace
}  // namespace quorvex
