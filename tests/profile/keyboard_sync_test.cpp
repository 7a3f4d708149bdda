// The key function tables: synchronisation of the profile with the simulated
// keyboard's tables, the reference tables, and writing one key or restoring all.
#include "profile/keyboard_sync.h"

#include <gtest/gtest.h>

#include <set>

#include "protocol/key_tables.h"
#include "remap/key_function_codec.h"
#include "remap/key_table_merge.h"
#include "support/protocol_fixture.h"

namespace quorvex {
namespace {

using testing::Function;
using testing::ProtocolTest;

constexpr int kKeyA = 0x04, kKeyB = 0x05, kKeyC = 0x06, kKeyF1 = 0x3A, kKeyEsc = 0x29;
constexpr int kKeypadStar = 0x55;  // key index 40 of the shipped layout

class KeyTablesTest : public ProtocolTest {
 protected:
  SynchronisationResult Sync() {
    return Synchronise(channel_, db_, {profile_, layout_.keyCodeByIndex, layout_.keyIndexByCode},
                       state_);
  }

  // (command, layer) of every table chunk request written, with its chunk count.
  std::map<std::pair<int, int>, int> ChunkReads() const {
    std::map<std::pair<int, int>, int> reads;
    for (const auto& p : Written()) {
      if (p[1] == 0x07 || p[1] == 0x08) ++reads[{p[1], p[6]}];
    }
    return reads;
  }

  KeyboardSyncState state_;
};

TEST_F(KeyTablesTest, LayerCountZeroReadsAndWritesNothing) {
  simulator_->SetLayerCount(0);
  PokeKeyEntry(0, kKeyA, {0x20, 0x00, kKeyEsc, 0x00});
  simulator_->ClearTraffic();
  const auto before = AllMappings();
  state_.reference_tables[0].fill(0x55);

  const SynchronisationResult result = Sync();

  EXPECT_TRUE(ChunkReads().empty());
  EXPECT_EQ(Written().size(), 2u) << "only the information and lighting commands";
  EXPECT_EQ(AllMappings(), before);
  EXPECT_EQ(result.keys.layers_read, 0);
  EXPECT_TRUE(result.keys.merged.empty());
  EXPECT_EQ(state_.reference_tables, ReferenceKeyTables{}) << "cleared before the read";
}

// With the information request unanswered the layer count is a stored, possibly older
// one: the keyboard is neither given the profile's keys nor noted as holding them.
TEST_F(KeyTablesTest, WithoutTheInformationTheKeyboardIsNotGivenOrReadTheKeys) {
  simulator_->SetLayerCount(3);
  StoreFunction(2, kKeyA, 2, kKeyEsc, 0, 0, L"Esc");
  ASSERT_TRUE(db_.StoreKeyboardProfile(ProfileDatabase::kKeyboardProfileStale));
  state_.information.info_bytes[DeviceInformation::kLayerCountInfoByte] = 1;
  simulator_->DropReplies(1);  // the information request
  simulator_->ClearTraffic();

  const SynchronisationResult result = Sync();

  EXPECT_FALSE(result.device.information_read);
  EXPECT_FALSE(result.keys.complete);
  EXPECT_EQ(ChunkReads().count({0x08, 0}), 0u) << "no current key table read";
  EXPECT_EQ(db_.ReadKeyboardProfile(), ProfileDatabase::kKeyboardProfileStale);

  // Answered, the three layers are given the profile's keys.
  EXPECT_TRUE(Sync().keys.complete);
  EXPECT_EQ(db_.ReadKeyboardProfile(), profile_);
  const sim::SimState keyboard = simulator_->State();
  const std::size_t at = 4 * static_cast<std::size_t>(IndexOf(kKeyA));
  EXPECT_EQ(keyboard.key_tables[2][at + 2], kKeyEsc);
}

TEST_F(KeyTablesTest, ThreeLayersFillTheProfileFromTheKeyboard) {
  simulator_->SetLayerCount(3);
  PokeKeyEntry(2, kKeyA, {0x30, 0xE9, 0x00, 0x00});  // volume up
  PokeKeyEntry(3, kKeyA, {0x20, 0x00, kKeyEsc, 0x00});
  // An entry starting with 0 carries nothing, whatever follows; an unknown kind neither.
  PokeKeyEntry(2, kKeyB, {0x00, 0x20, kKeyEsc, 0x01});
  PokeKeyEntry(0, kKeyC, {0x77, 0x01, 0x02, 0x03});
  StoreFunction(2, kKeyB, 7, 0x9B, 0, 0, L"Copy");
  StoreFunction(0, kKeyC, 6, 0x68, 0, 0, L"Volume up");
  StoreFunction(3, kKeyA, 2, 0, 0, 0, L"");
  StoreFunction(1, kKeyF1, 2, kKeyF1, 0, 0, L"F1");
  simulator_->ClearTraffic();

  const SynchronisationResult result = Sync();

  // Layers 0 to 2 are read with both commands, ten chunks each; layer 3 is not.
  const std::map<std::pair<int, int>, int> expected_reads = {{{0x07, 0}, 10}, {{0x07, 1}, 10},
                                                             {{0x07, 2}, 10}, {{0x08, 0}, 10},
                                                             {{0x08, 1}, 10}, {{0x08, 2}, 10}};
  EXPECT_EQ(ChunkReads(), expected_reads);
  EXPECT_EQ(result.keys.layers_read, 3);

  // The current tables went into the profile.
  EXPECT_EQ(Function(Mapping(2, kKeyA)), std::make_tuple(6, 0x68, 0, 0x68));
  EXPECT_EQ(Function(Mapping(1, kKeyF1)), std::make_tuple(6, 0x6E, 0x01, 0x6E))
      << "the factory Fn layer's media player";
  EXPECT_EQ(Function(Mapping(0, kKeyA)), std::make_tuple(2, kKeyA, 0, 0));
  EXPECT_EQ(Mapping(0, kKeyA).function_text, L"A");
  // What the keyboard does not describe stays as stored.
  EXPECT_EQ(Function(Mapping(2, kKeyB)), std::make_tuple(7, 0x9B, 0, 0));
  EXPECT_EQ(Mapping(2, kKeyB).function_text, L"Copy");
  EXPECT_EQ(Function(Mapping(0, kKeyC)), std::make_tuple(6, 0x68, 0, 0));
  EXPECT_EQ(Function(Mapping(3, kKeyA)), std::make_tuple(2, 0, 0, 0)) << "layer 3 not read";

  EXPECT_TRUE(result.keys.LayerChanged(2));
  EXPECT_FALSE(result.keys.LayerChanged(3));

  // The reference tables of layers 0 and 1 are the keyboard's factory tables.
  const sim::SimFactory factory = Factory();
  for (int layer : {0, 1}) {
    EXPECT_TRUE(std::equal(factory.key_tables[layer].begin(), factory.key_tables[layer].end(),
                           state_.reference_tables[layer].begin()));
    EXPECT_TRUE(std::all_of(state_.reference_tables[layer].begin() + kKeyTableBytes,
                            state_.reference_tables[layer].end(),
                            [](uint8_t b) { return b == 0; }));
  }
}

// Layer 2's reference table is read and dropped. The simulated keyboard's factory layer 2
// is empty, so a scripted keyboard answers here with a table whose every byte is set. A
// chunk without a reply leaves no table at all: a partial one would restore keys to zeros.
TEST_F(KeyTablesTest, ReferenceTablesKeepLayersZeroAndOneAndComeWhole) {
  for (const bool lose_chunk : {false, true}) {
    SCOPED_TRACE(lose_chunk ? "layer 0's fourth chunk unanswered" : "every chunk answered");
    testing::ScriptedChannel keyboard([lose_chunk](const CommandPayload& request) {
      std::optional<CommandPayload> reply;
      const int offset = request[3] | request[4] << 8;
      if (request[1] == 0x07 && !(lose_chunk && request[6] == 0 && offset == 56 * 3)) {
        reply = request;
        std::fill(reply->begin() + 8, reply->end(), static_cast<uint8_t>(0x10 + request[6]));
      }
      return reply;
    });
    ReferenceKeyTables tables;
    tables[2].fill(0xEE);

    EXPECT_EQ(ReadReferenceKeyTables(keyboard, 3, tables), lose_chunk ? 0 : 3);

    ASSERT_EQ(keyboard.requests.size(), 30u) << "every layer is asked for all the same";
    for (std::size_t i = 0; i < keyboard.requests.size(); ++i) {
      const int chunk = static_cast<int>(i % 10);
      const CommandPayload expected{0x06,
                                    0x07,
                                    0x3A,
                                    static_cast<uint8_t>((56 * chunk) & 0xFF),
                                    static_cast<uint8_t>((56 * chunk) >> 8),
                                    0,
                                    static_cast<uint8_t>(i / 10)};
      EXPECT_EQ(keyboard.requests[i], expected);
    }
    for (std::size_t byte = 0; byte < kReferenceTableBytes; ++byte) {
      const bool filled = !lose_chunk && byte < kKeyTableBytes;
      ASSERT_EQ(tables[0][byte], filled ? 0x10 : 0) << byte;
      ASSERT_EQ(tables[1][byte], filled ? 0x11 : 0) << byte;
      ASSERT_EQ(tables[2][byte], 0) << byte;
      ASSERT_EQ(tables[3][byte], 0) << byte;
    }
  }
}

// A current table with one unanswered chunk stores nothing of any layer: the chunk would
// read as zeros, or as another request's late reply.
TEST_F(KeyTablesTest, AnUnansweredChunkOfTheCurrentTablesStoresNothing) {
  simulator_->SetLayerCount(2);
  PokeKeyEntry(1, kKeyA, {0x20, 0x00, kKeyEsc, 0x00});
  const auto before = AllMappings();
  testing::ScriptedChannel keyboard(
      [this](const CommandPayload& request) -> std::optional<CommandPayload> {
        if (request[1] == 0x08 && request[6] == 1 && request[3] == 56 * 4) return std::nullopt;
        CommandPayload reply = request;
        if (channel_.Exchange(reply) != ExchangeResult::kReplied) return std::nullopt;
        return reply;
      });
  const KeyFunctionsMerge merge =
      ReadCurrentKeyFunctions(keyboard, db_, profile_, 2, layout_.keyCodeByIndex);
  EXPECT_FALSE(merge.complete);
  EXPECT_TRUE(merge.merged.empty());
  EXPECT_EQ(AllMappings(), before);
}

TEST_F(KeyTablesTest, WritingKeyIndex40) {
  ASSERT_EQ(IndexOf(kKeypadStar), 40);
  StoreFunction(1, kKeypadStar, 2, kKeyEsc, 0, 0, L"Esc");
  simulator_->ClearTraffic();

  EXPECT_EQ(WriteKeyFunction(channel_, db_, profile_, kKeypadStar, 1, layout_.keyIndexByCode),
            ExchangeResult::kReplied);

  const auto written = Written();
  ASSERT_EQ(written.size(), 1u);
  sim::Payload request{0x06, 0x10, 0x07, 0xA0, 0x00, 0x00, 0x01, 0x00, 0x20, 0x00, kKeyEsc, 0x00};
  EXPECT_EQ(written[0], request);
  // The keyboard's layer 1 changed at entry 40 (byte 160) and nowhere else.
  sim::KeyTable expected = Factory().key_tables[1];
  std::copy_n(request.begin() + 8, 4, expected.begin() + 160);
  EXPECT_EQ(simulator_->State().key_tables[1], expected);
  EXPECT_EQ(simulator_->State().key_tables[0], Factory().key_tables[0]);
}

TEST_F(KeyTablesTest, AllKeysRestoresTheFactoryTables) {
  PokeKeyEntry(0, kKeyA, {0x20, 0x00, kKeyEsc, 0x00});
  PokeKeyEntry(2, kKeyB, {0x30, 0xE9, 0x00, 0x00});
  simulator_->ClearTraffic();

  EXPECT_EQ(WriteKeyFunction(channel_, db_, profile_, kAllKeys, 2, layout_.keyIndexByCode),
            ExchangeResult::kReplied);

  EXPECT_EQ(simulator_->State().key_tables, Factory().key_tables);
  const auto written = Written();
  ASSERT_EQ(written.size(), 1u);
  sim::Payload restore{0x06, 0x0F, 0x01, 0x00, 0x38};
  EXPECT_EQ(written[0], restore);
}

TEST_F(KeyTablesTest, KeysThatSendNothing) {
  struct Case {
    const char* name;
    int profile;
    int key;
  };
  const Case cases[] = {
      {"no key", profile_, 0},
      {"below -1", profile_, -2},
      {"not in the layout (right GUI is Fn here)", profile_, 0xE7},
      {"no stored record", 99, kKeyA},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    simulator_->ClearTraffic();
    EXPECT_FALSE(WriteKeyFunction(channel_, db_, c.profile, c.key, 0, layout_.keyIndexByCode));
    EXPECT_TRUE(Written().empty());
  }
  EXPECT_EQ(simulator_->State().key_tables, Factory().key_tables);

  // A layout index past the keyboard's 128 entries is not sent either.
  const std::map<int, int> odd_layout = {{kKeyA, 128}, {kKeyB, -1}};
  EXPECT_FALSE(WriteKeyFunction(channel_, db_, profile_, kKeyA, 0, odd_layout));
  EXPECT_FALSE(WriteKeyFunction(channel_, db_, profile_, kKeyB, 0, odd_layout));
  EXPECT_TRUE(Written().empty());
}

// What task 9 writes, a synchronisation reads back: the keyboard gets the same code
// again, also for a macro addressed by its place in the list after a deletion.
TEST_F(KeyTablesTest, WrittenFunctionsReadBack) {
  const int first = db_.InsertMacro(L"first");
  const int second = db_.InsertMacro(L"second");
  const int third = db_.InsertMacro(L"third");
  ASSERT_TRUE(db_.DeleteMacro(first));
  std::vector<MacroRecord> macros;
  db_.ReadAllMacros(macros);

  struct Assignment {
    int key;
    int type, value, value2, value3;
  };
  const Assignment assignments[] = {
      {kKeyA, 2, kKeyC, 0x01, 0},   // left Control + C
      {kKeyB, 3, third, 0, 3},      // macro, play mode 0, three times
      {kKeyC, 3, second, 2, 0},     // macro, play mode 2
      {kKeyEsc, 6, 0x68, 0, 0},     // volume up
      {kKeyF1, 5, 0x61, 0, 0},      // wheel down
      {kKeypadStar, 12, 13, 0, 0},  // keyboard function 13
      {0xE1, 2, 0xE5, 0, 0},        // left Shift sends right Shift
  };
  for (const auto& a : assignments) {
    StoreFunction(1, a.key, a.type, a.value, a.value2, a.value3, L"stored");
    ASSERT_EQ(WriteKeyFunction(channel_, db_, profile_, a.key, 1, layout_.keyIndexByCode),
              ExchangeResult::kReplied);
    StoreFunction(1, a.key, 2, 0, 0, 0, L"");  // forget it in the profile
  }
  const SynchronisationResult result = Sync();

  for (const auto& a : assignments) {
    SCOPED_TRACE(a.key);
    KeyMappingRecord written;
    written.function_type = a.type;
    written.function_value = a.value;
    written.function_value2 = a.value2;
    written.function_value3 = a.value3;
    const KeyMappingRecord read = Mapping(1, a.key);
    EXPECT_EQ(read.function_type, a.type);
    EXPECT_EQ(read.function_value, a.value);
    EXPECT_EQ(EncodeKeyFunction(read, macros), EncodeKeyFunction(written, macros));
    EXPECT_FALSE(read.function_text.empty());
  }
  EXPECT_TRUE(result.keys.LayerChanged(1));
}

// Without a keyboard, or without replies, the profile and the stored information stay;
// the reference tables are cleared all the same.
TEST_F(KeyTablesTest, NoDeviceOrNoReplyChangesNothing) {
  simulator_->SetLayerCount(2);
  ASSERT_EQ(Sync().keys.layers_read, 2);
  const DeviceInformation earlier = state_.information;
  PokeKeyEntry(1, kKeyA, {0x20, 0x00, kKeyEsc, 0x00});
  StoreFunction(1, kKeyA, 6, 0x68, 0, 0, L"stored");
  const auto before = AllMappings();

  struct Case {
    const char* name;
    void (*fault)(sim::Simulator&);
    bool sends;
  };
  const Case cases[] = {
      {"unplugged", [](sim::Simulator& s) { s.Unplug(sim::SimConnection::kWired); }, false},
      {"no replies", [](sim::Simulator& s) { s.DropReplies(1000); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.fault(*simulator_);
    simulator_->ClearTraffic();
    state_.reference_tables[0].fill(0x55);

    const SynchronisationResult result = Sync();

    EXPECT_EQ(AllMappings(), before);
    EXPECT_EQ(state_.information, earlier);
    EXPECT_EQ(state_.reference_tables, ReferenceKeyTables{});
    EXPECT_TRUE(result.keys.merged.empty());
    EXPECT_EQ(Written().empty(), !c.sends);
    const auto written =
        WriteKeyFunction(channel_, db_, profile_, kKeyA, 1, layout_.keyIndexByCode);
    EXPECT_EQ(written, c.sends ? ExchangeResult::kNoReply : ExchangeResult::kNoDevice);
    simulator_->Plug(sim::SimConnection::kWired);
  }
}

}  // namespace
}  // namespace quorvex
