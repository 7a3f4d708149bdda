// Deleting a macro that keys play: the keys get the keyboard's default function of their
// own layer, in every profile, and after the macro memory is rewritten the keyboard's
// keys still play the macros they played before.
#include "macro/macro_deletion.h"

#include <gtest/gtest.h>

#include "macro/download_macros.h"
#include "macro_fixture.h"
#include "remap/key_function_category.h"
#include "remap/key_table_merge.h"

namespace quorvex {
namespace {

using testing::Function;
using testing::MacroTest;

constexpr int kKeyA = 0x04, kKeyB = 0x05, kKeyC = 0x06, kKeyD = 0x07, kKeyF1 = 0x3A;

class MacroDeletionTest : public MacroTest {
 protected:
  void SetUp() override {
    MacroTest::SetUp();
    ASSERT_EQ(LoadMacroLibrary(db_).status, MacroStatus::kDone);
    ids_ = MacroIds();
    for (int i = 0; i < 4; ++i) StoreEvents(ids_[static_cast<std::size_t>(i)], 2 + i);
    ASSERT_EQ(ReadReferenceKeyTables(channel_, 2, defaults_), 2);
    std::vector<ProfileRecord> profiles;
    ASSERT_EQ(db_.ReadAllProfiles(profiles), 3);
    other_profile_ = profiles[1].id == profile_ ? profiles[0].id : profiles[1].id;
  }

  void PlayMacro(int profile, int layer, int key_code, int macro_index) {
    KeyMappingRecord record;
    ASSERT_TRUE(db_.ReadKeyMapping(profile, layer, key_code, record));
    record.function_type = kFunctionMacro;
    record.function_value = ids_[static_cast<std::size_t>(macro_index)];
    record.function_value3 = 1;
    record.function_text = L"M" + std::to_wstring(macro_index + 1);
    ASSERT_TRUE(db_.UpdateKeyMapping(record));
  }

  DeleteMacroResult Delete(int macro_index) {
    return DeleteMacro(db_, ids_[static_cast<std::size_t>(macro_index)],
                       {profile_, layout_.keyIndexByCode, defaults_});
  }

  // The keyboard's current function bytes of a key.
  std::vector<uint8_t> KeyboardEntry(int layer, int key_code) const {
    const sim::SimState state = simulator_->State();
    const auto& table = state.key_tables[static_cast<std::size_t>(layer)];
    const auto at = table.begin() + 4 * IndexOf(key_code);
    return {at, at + 4};
  }

  std::vector<int> ids_;
  ReferenceKeyTables defaults_{};
  int other_profile_ = 0;
};

TEST_F(MacroDeletionTest, KeysOfTheDeletedMacroGetTheirOwnLayersDefault) {
  PlayMacro(profile_, 0, kKeyA, 1);
  PlayMacro(profile_, 1, kKeyF1, 1);
  PlayMacro(profile_, 2, kKeyB, 1);
  PlayMacro(other_profile_, 0, kKeyA, 1);
  PlayMacro(profile_, 0, kKeyC, 2);  // a later macro
  PlayMacro(profile_, 0, kKeyD, 0);  // an earlier one

  const DeleteMacroResult result = Delete(1);

  ASSERT_EQ(result.status, MacroStatus::kDone);
  EXPECT_TRUE(result.send_macros);
  EXPECT_EQ(result.keys_reset, 4);
  EXPECT_EQ(Function(Mapping(0, kKeyA)), std::make_tuple(kFunctionKey, kKeyA, 0, 0));
  EXPECT_EQ(Mapping(0, kKeyA).function_text, L"A");
  EXPECT_EQ(Function(Mapping(1, kKeyF1)), std::make_tuple(kFunctionMultimedia, 0x6E, 0x01, 0x6E))
      << "layer 1's default, not layer 0's F1";
  EXPECT_EQ(Function(Mapping(2, kKeyB)), std::make_tuple(kFunctionNone, 0, 0, 0))
      << "the keyboard keeps no function there";
  EXPECT_EQ(Mapping(2, kKeyB).function_text, L"");
  KeyMappingRecord other;
  ASSERT_TRUE(db_.ReadKeyMapping(other_profile_, 0, kKeyA, other));
  EXPECT_EQ(Function(other), std::make_tuple(kFunctionKey, kKeyA, 0, 0));
  EXPECT_EQ(Function(Mapping(0, kKeyC)), std::make_tuple(kFunctionMacro, ids_[2], 0, 1));
  EXPECT_EQ(Function(Mapping(0, kKeyD)), std::make_tuple(kFunctionMacro, ids_[0], 0, 1));

  const std::vector<KeyOnLayer> expected = {{0, kKeyA}, {0, kKeyC}, {1, kKeyF1}, {2, kKeyB}};
  EXPECT_EQ(result.keys_to_send, expected);
  EXPECT_EQ(MacroIds().size(), 15u);
  EXPECT_EQ(db_.CountMacroEvents(ids_[1]), 0);
}

TEST_F(MacroDeletionTest, TheKeyboardsKeysStillPlayTheirMacrosAfterTheDownload) {
  PlayMacro(profile_, 0, kKeyA, 1);
  PlayMacro(profile_, 0, kKeyC, 2);
  const std::map<int, int>& index_by_code = layout_.keyIndexByCode;
  for (const int key : {kKeyA, kKeyC}) {
    ASSERT_EQ(WriteKeyFunction(channel_, db_, profile_, key, 0, index_by_code),
              ExchangeResult::kReplied);
  }
  EXPECT_EQ(KeyboardEntry(0, kKeyC), (std::vector<uint8_t>{0x60, 2, 1, 0}));

  const DeleteMacroResult result = Delete(1);
  const MacroSendResult macros = DownloadMacros(channel_, db_);
  EXPECT_EQ(macros.status, MacroSendStatus::kSent);
  ASSERT_EQ(result.keys_to_send.size(), 2u);
  for (const KeyOnLayer& key : result.keys_to_send) {
    EXPECT_EQ(WriteKeyFunction(channel_, db_, profile_, key.key_code, key.layer, index_by_code),
              ExchangeResult::kReplied);
  }
  EXPECT_EQ(KeyboardEntry(0, kKeyC), (std::vector<uint8_t>{0x60, 1, 1, 0}))
      << "the third macro is now the second in memory";
  EXPECT_EQ(KeyboardEntry(0, kKeyA), (std::vector<uint8_t>{0x20, 0, kKeyA, 0}));
  const auto memory = simulator_->State().macros;
  EXPECT_EQ(memory[2] | memory[3] << 8, 64 + 4 * 2) << "after the first macro's two events";
}

TEST_F(MacroDeletionTest, NothingChangesWithoutAMacroToDelete) {
  PlayMacro(profile_, 0, kKeyA, 1);
  EXPECT_EQ(DeleteMacro(db_, 0, {profile_, layout_.keyIndexByCode, defaults_}).status,
            MacroStatus::kUnchanged);
  EXPECT_EQ(MacroIds().size(), 16u);
  EXPECT_EQ(Function(Mapping(0, kKeyA)), std::make_tuple(kFunctionMacro, ids_[1], 0, 1));
}

TEST_F(MacroDeletionTest, DeletingTheFirstMacroLeavesNoSelection) {
  MacroEditor editor(db_);
  Load(editor);
  PlayMacro(profile_, 0, kKeyA, 0);

  const MacroOutcome first =
      editor.DeleteSelectedMacro({profile_, layout_.keyIndexByCode, defaults_});

  EXPECT_EQ(first.status, MacroStatus::kDone);
  EXPECT_TRUE(first.send_macros);
  EXPECT_EQ(first.keys_to_send, (std::vector<KeyOnLayer>{{0, kKeyA}}));
  EXPECT_EQ(editor.SelectedItem(), std::nullopt);
  EXPECT_TRUE(editor.Events().Empty());
  EXPECT_EQ(editor.Items().front().name, L"M2");

  ASSERT_EQ(editor.SelectMacro(2).status, MacroStatus::kDone);  // M4, which has events
  const MacroOutcome later =
      editor.DeleteSelectedMacro({profile_, layout_.keyIndexByCode, defaults_});
  EXPECT_EQ(later.status, MacroStatus::kDone);
  EXPECT_EQ(editor.SelectedItem(), 1u) << "the one before it";
  EXPECT_EQ(editor.Events().Size(), 4u) << "M3's events are shown";
}

}  // namespace
}  // namespace quorvex
