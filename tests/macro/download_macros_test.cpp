// Task 11's work from the stored library, and which macros a key may be given.
#include "macro/download_macros.h"

#include <gtest/gtest.h>

#include "macro_fixture.h"
#include "remap/macro_assignability.h"

namespace quorvex {
namespace {

using testing::MacroTest;

class DownloadMacrosTest : public MacroTest {
 protected:
  void SetUp() override {
    MacroTest::SetUp();
    ASSERT_EQ(LoadMacroLibrary(db_).status, MacroStatus::kDone);
  }
};

TEST_F(DownloadMacrosTest, TheStoredLibraryReachesTheKeyboard) {
  const std::vector<int> ids = MacroIds();
  StoreEvents(ids[0], 2);
  StoreEvents(ids[2], 3);
  std::vector<std::size_t> progress;

  const MacroSendResult result = DownloadMacros(
      channel_, db_,
      [&](std::size_t done, std::size_t total) { progress.push_back(total - done); });

  EXPECT_EQ(result.status, MacroSendStatus::kSent);
  EXPECT_EQ(result.download.chunks, 2u);  // 64 + 5 x 4 = 84 bytes
  EXPECT_EQ(progress, (std::vector<std::size_t>{1, 0}));
  const auto memory = simulator_->State().macros;
  const std::vector<int> offsets = {memory[0] | memory[1] << 8, memory[2] | memory[3] << 8,
                                    memory[4] | memory[5] << 8, memory[30] | memory[31] << 8,
                                    memory[32] | memory[33] << 8};
  EXPECT_EQ(offsets, (std::vector<int>{64, 72, 72, 84, 0})) << "16 macros, the last empty";
  EXPECT_EQ(memory[64 + 4 * 5 - 2], 0x80 | 0x42);
}

TEST_F(DownloadMacrosTest, AnEmptyLibrarySendsNothing) {
  for (const int id : MacroIds()) ASSERT_TRUE(db_.DeleteMacro(id));
  simulator_->ClearTraffic();
  EXPECT_EQ(DownloadMacros(channel_, db_).status, MacroSendStatus::kNothingToSend);
  EXPECT_TRUE(Written().empty());
}

TEST_F(DownloadMacrosTest, FailuresAreReported) {
  StoreEvents(MacroIds()[0], 20);
  simulator_->DropReplies(1);
  EXPECT_EQ(DownloadMacros(channel_, db_).status, MacroSendStatus::kUnanswered);
  simulator_->Unplug(sim::SimConnection::kWired);
  EXPECT_EQ(DownloadMacros(channel_, db_).status, MacroSendStatus::kNoDevice);
}

TEST_F(DownloadMacrosTest, OnlyMacrosTheMemoryCarriesWholeMayBeAssigned) {
  // More than the editor allows, as an imported or older database may hold.
  for (int i = 16; i < 33; ++i) ASSERT_GT(db_.InsertMacro(L"Extra"), 0);
  const std::vector<int> ids = MacroIds();
  for (const int id : ids) StoreEvents(id, 1);
  StoreEvents(ids[1], 984);  // one more than fits after the first macro's event
  ASSERT_TRUE(db_.DeleteMacroEvents(ids[4]));

  const std::pair<int, MacroAssignability> cases[] = {
      {ids[0], MacroAssignability::kAssignable},   // the first event of the memory
      {ids[1], MacroAssignability::kNotInMemory},  // its last event cut off
      {ids[2], MacroAssignability::kNotInMemory},  // nothing left for it
      {ids[4], MacroAssignability::kNoEvents},
      {ids[32], MacroAssignability::kNotInMemory},  // the 33rd macro
      {9999, MacroAssignability::kNoSuchMacro},
  };
  for (const auto& [id, expected] : cases) {
    SCOPED_TRACE(id);
    EXPECT_EQ(CheckMacroAssignable(db_, id), expected);
  }
  EXPECT_EQ(RefusalText(MacroAssignability::kNotInMemory), kTextMacroNotInMemory);
  EXPECT_EQ(RefusalText(MacroAssignability::kNoEvents), kTextMacroHasNoEvents);
  EXPECT_EQ(RefusalText(MacroAssignability::kAssignable), 0);
}

}  // namespace
}  // namespace quorvex
