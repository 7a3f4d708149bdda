// The macro library and macro events.
#include <gtest/gtest.h>

#include "db/profile_database.h"
#include "db_test_support.h"

namespace quorvex::testing {
namespace {

MacroEventRecord Event(int macro, int index, int type = 2) {
  MacroEventRecord r;
  r.macro_id = macro;
  r.type = type;
  r.index = index;
  r.value = 0x04 + index;
  r.delay = 10 * index;
  r.text = L"event " + std::to_wstring(index);
  return r;
}

using MacroRecordsTest = DatabaseTest;

TEST_F(MacroRecordsTest, NewMacroPlaysOnce) {
  const int id = db_.InsertMacro(L"Combo");
  ASSERT_GT(id, 0);
  MacroRecord macro;
  ASSERT_TRUE(db_.ReadMacro(id, macro));
  EXPECT_EQ(macro.id, id);
  EXPECT_EQ(macro.name, L"Combo");
  EXPECT_EQ(macro.play_type, 0);
  EXPECT_EQ(macro.play_count, 1);
  EXPECT_EQ(macro.delay_type, 1);
  EXPECT_EQ(macro.delay_time, 0);

  EXPECT_TRUE(db_.UpdateMacro(id, L"Burst", 2, 5, 0, 30));
  ASSERT_TRUE(db_.ReadMacro(id, macro));
  EXPECT_EQ(macro.name, L"Burst");
  EXPECT_EQ(macro.play_type, 2);
  EXPECT_EQ(macro.play_count, 5);
  EXPECT_EQ(macro.delay_type, 0);
  EXPECT_EQ(macro.delay_time, 30);
  EXPECT_TRUE(db_.RenameMacro(id, L"Renamed"));
  ASSERT_TRUE(db_.ReadMacro(id, macro));
  EXPECT_EQ(macro.name, L"Renamed");
  EXPECT_EQ(macro.play_count, 5);

  ASSERT_EQ(db_.InsertMacro(L"Second"), 2);
  std::vector<MacroRecord> all(1);
  ASSERT_EQ(db_.ReadAllMacros(all), 2);
  EXPECT_EQ(all[1].name, L"Second");
}

TEST_F(MacroRecordsTest, EventsComeBackInIndexOrder) {
  ASSERT_TRUE(db_.InsertMacroEvents({Event(1, 2), Event(1, 0, 1), Event(2, 0), Event(1, 1, 3)}));
  std::vector<MacroEventRecord> events(5);
  ASSERT_EQ(db_.ReadMacroEvents(1, events), 3);
  EXPECT_EQ(events[0].index, 0);
  EXPECT_EQ(events[1].index, 1);
  EXPECT_EQ(events[2].index, 2);
  EXPECT_EQ(events[0].type, 1);
  EXPECT_EQ(events[1].type, 3);
  EXPECT_EQ(events[2].macro_id, 1);
  EXPECT_EQ(events[2].value, 6);
  EXPECT_EQ(events[2].delay, 20);
  EXPECT_EQ(events[2].text, L"event 2");
  EXPECT_EQ(db_.CountMacroEvents(1), 3);
  EXPECT_EQ(db_.CountMacroEvents(2), 1);
  EXPECT_EQ(db_.CountAllMacroEvents(), 4);
}

TEST_F(MacroRecordsTest, DeleteMacroRemovesItsEvents) {
  const int kept = db_.InsertMacro(L"kept");
  const int gone = db_.InsertMacro(L"gone");
  ASSERT_TRUE(db_.InsertMacroEvents({Event(kept, 0), Event(gone, 0), Event(gone, 1)}));
  EXPECT_TRUE(db_.DeleteMacro(gone));
  MacroRecord macro;
  EXPECT_FALSE(db_.ReadMacro(gone, macro));
  EXPECT_EQ(db_.CountMacroEvents(gone), 0);
  EXPECT_EQ(db_.CountMacroEvents(kept), 1);
  EXPECT_TRUE(db_.DeleteMacro(999));

  EXPECT_TRUE(db_.DeleteMacroEvents(kept));
  EXPECT_TRUE(db_.ReadMacro(kept, macro));
  EXPECT_EQ(db_.CountAllMacroEvents(), 0);
}

}  // namespace
}  // namespace quorvex::testing
