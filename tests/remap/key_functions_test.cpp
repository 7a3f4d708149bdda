// The key service as the key page and quorvexctl use it: a change is stored, then task 9
// is queued with its key and layer for the profile the keyboard holds; a change that is
// not stored queues nothing; restores need the keyboard's reference tables.
#include "remap/key_functions.h"

#include <gtest/gtest.h>

#include "app/text_ids.h"
#include "remap/key_function_category.h"
#include "support/services_fixture.h"
#include "support/unwritable_database.h"

namespace quorvex::testing {
namespace {

constexpr int kKeyA = 0x04;
constexpr int kKeyEsc = 0x29;
using Entry = std::array<uint8_t, 4>;

KeyAssignment EscKey() {
  KeyAssignment assignment;
  assignment.choice = {kFunctionKey, kKeyEsc, L"Esc"};
  return assignment;
}
const KeyAssignment kEsc = EscKey();

using KeyFunctionsTest = ServicesTest;

TEST_F(KeyFunctionsTest, AChangeIsStoredThenSentToItsLayerOnlyForTheActiveProfile) {
  Connect();
  const Entry factory = KeyboardEntry(1, kKeyA);
  const Entry layer0 = KeyboardEntry(0, kKeyA);
  struct Case {
    int profile;
    bool queued;
    Entry keyboard;
  };
  const Case cases[] = {{2, false, factory}, {1, true, {0x20, 0x00, kKeyEsc, 0x00}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    const KeyChange change = keys_.Assign({c.profile, 1, kKeyA}, kEsc);
    ASSERT_EQ(change.result, AssignResult::kStored);
    ASSERT_EQ(change.stored.size(), 1u);
    EXPECT_EQ(change.stored[0].function_text, L"Esc");
    EXPECT_EQ(change.queued, c.queued);
    EXPECT_EQ(worker().Queue().Snapshot(),
              c.queued ? std::vector<int>{kTaskSendKeyFunctions} : std::vector<int>{});
    Settle();
    EXPECT_EQ(KeyboardEntry(1, kKeyA), c.keyboard);
  }
  EXPECT_EQ(keys_.LastKeyWrite(), ExchangeResult::kReplied);
  EXPECT_EQ(KeyboardEntry(0, kKeyA), layer0) << "other layers stay";
}

// A write the keyboard did not answer is not taken for done; the next read of the
// keyboard's tables gives it the stored function instead of reading the old one back.
TEST_F(KeyFunctionsTest, AnUnansweredWriteIsGivenAtTheNextRead) {
  Connect();
  const Entry before = KeyboardEntry(1, kKeyA);
  sim_.simulator->DropReplies(1);
  ASSERT_EQ(keys_.Assign({1, 1, kKeyA}, kEsc).result, AssignResult::kStored);
  Settle();
  EXPECT_EQ(keys_.LastKeyWrite(), ExchangeResult::kNoReply);
  EXPECT_EQ(database_.ReadKeyboardProfile(), ProfileDatabase::kKeyboardProfileStale);

  worker().QueueTask(kTaskReadKeyTables);
  Settle();
  EXPECT_NE(before, (Entry{0x20, 0x00, kKeyEsc, 0x00}));
  EXPECT_EQ(KeyboardEntry(1, kKeyA), (Entry{0x20, 0x00, kKeyEsc, 0x00}));
  KeyMappingRecord stored;
  ASSERT_TRUE(database_.ReadKeyMapping(1, 1, kKeyA, stored));
  EXPECT_EQ(stored.function_value, kKeyEsc);
  EXPECT_EQ(database_.ReadKeyboardProfile(), 1);
}

// Task 8 with a keyboard that did not answer the synchronisation knows no layer to give
// the profile's keys to or to read back: it must not note the profile as the keyboard's,
// or the keyboard would never get a change it missed and the next synchronisation would
// read the old function back over it.
TEST_F(KeyFunctionsTest, AReadWithoutTheKeyboardsLayersNotesNothing) {
  Start();
  sim_.simulator->DropReplies(1000);
  worker().QueueTask(kTaskModelChosen);
  Settle();
  ASSERT_TRUE(state().IsConnected());
  ASSERT_FALSE(state().SyncState().information_read);
  // A change the keyboard missed.
  KeyMappingRecord record;
  ASSERT_TRUE(database_.ReadKeyMapping(1, 0, kKeyA, record));
  record.function_value = kKeyEsc;
  ASSERT_TRUE(database_.UpdateKeyMapping(record));
  ASSERT_TRUE(database_.StoreKeyboardProfile(ProfileDatabase::kKeyboardProfileStale));

  worker().QueueTask(kTaskReadKeyTables);
  Settle();
  EXPECT_EQ(database_.ReadKeyboardProfile(), ProfileDatabase::kKeyboardProfileStale);

  sim_.simulator->DropReplies(0);
  worker().QueueTask(kTaskModelChosen);
  Settle();
  EXPECT_EQ(KeyboardEntry(0, kKeyA), (Entry{0x20, 0x00, kKeyEsc, 0x00}));
  ASSERT_TRUE(database_.ReadKeyMapping(1, 0, kKeyA, record));
  EXPECT_EQ(record.function_value, kKeyEsc);
}

TEST_F(KeyFunctionsTest, WhatCannotBeStoredIsNeitherQueuedNorSent) {
  Connect();
  const auto tables = sim_.simulator->State().key_tables;
  const std::wstring model = state().Model().keyboard.name;
  database_.CloseIfOpen();
  MakeReadOnly(ProfileDatabase::DatabaseFile(DataFolder(), model));
  ASSERT_TRUE(database_.OpenForDevice(DataFolder(), model));

  const KeyChange changes[] = {
      keys_.Assign({1, 1, kKeyA}, kEsc),
      keys_.ApplyMacroPlayMode({1, 1, kKeyA}, {kFunctionMacro, 1, L"M"}, 1, 1),
      keys_.RestoreKey({1, 0, kKeyA}),
      keys_.RestoreLayer(1, 0),
  };
  for (const KeyChange& change : changes) {
    EXPECT_EQ(change.result, AssignResult::kWriteFailed);
    EXPECT_FALSE(change.queued);
  }
  EXPECT_EQ(database_.LastError(), "attempt to write a readonly database");
  EXPECT_TRUE(worker().Queue().Empty());
  Settle();
  EXPECT_EQ(sim_.simulator->State().key_tables, tables);

  // Task 8 reads the keyboard's tables but cannot store them: the window hears of it.
  worker().QueueTask(kTaskReadKeyTables);
  Settle();
  ASSERT_EQ(view_.StoreFailures().size(), 1u);
  EXPECT_EQ(view_.StoreFailures()[0].text, kTextCouldNotStoreKeyboardState);
}

TEST_F(KeyFunctionsTest, RestoresTakeTheKeyboardsReferenceTables) {
  // Before any synchronisation there is no reference table at all.
  EXPECT_EQ(keys_.LayersWithReferenceTable(), std::nullopt);
  EXPECT_EQ(keys_.RestoreKey({1, 0, kKeyA}).result, AssignResult::kNoReferenceTable);

  sim_.simulator->SetLayerCount(3);
  Connect();
  EXPECT_EQ(keys_.LayersWithReferenceTable(), 2);
  const auto factory = sim_.simulator->State().key_tables;
  const Entry factory_a = KeyboardEntry(0, kKeyA);
  ASSERT_EQ(keys_.Assign({1, 0, kKeyA}, kEsc).result, AssignResult::kStored);
  ASSERT_EQ(keys_.Assign({1, 1, kKeyA}, kEsc).result, AssignResult::kStored);
  Settle();

  // One key: its default function comes back in the profile and on the keyboard.
  const KeyChange one = keys_.RestoreKey({1, 0, kKeyA});
  ASSERT_EQ(one.result, AssignResult::kStored);
  EXPECT_EQ(one.stored.at(0).function_value, factory_a[2]);
  EXPECT_TRUE(one.queued);
  Settle();
  EXPECT_EQ(KeyboardEntry(0, kKeyA), factory_a);

  // A layer: the keyboard restores its whole table.
  const KeyChange layer = keys_.RestoreLayer(1, 1);
  ASSERT_EQ(layer.result, AssignResult::kStored);
  EXPECT_TRUE(layer.queued);
  Settle();
  EXPECT_EQ(sim_.simulator->State().key_tables, factory);

  // The third layer has no reference table: restoring would clear keys instead.
  EXPECT_EQ(keys_.RestoreKey({1, 2, kKeyA}).result, AssignResult::kNoReferenceTable);
  EXPECT_EQ(keys_.RestoreLayer(1, 2).result, AssignResult::kNoReferenceTable);
  EXPECT_TRUE(worker().Queue().Empty());
}

TEST_F(KeyFunctionsTest, AProfileWithoutAssignmentsGetsItsInitialOnes) {
  Connect();
  ProfileRecord bare;
  bare.name = L"Bare";
  const int id = database_.InsertProfile(bare);
  ASSERT_GT(id, 0);
  const auto layer = keys_.LayerAssignments(id, 1);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->size(), 104u);
  const KeyChange change = keys_.Assign({id, 1, kKeyA}, kEsc);
  EXPECT_EQ(change.result, AssignResult::kStored);
  EXPECT_FALSE(change.queued);
}

}  // namespace
}  // namespace quorvex::testing
