// What the key page stores: list choices, macro play modes, combinations, and the
// restore of one key or a layer from the keyboard's reference table.

#include "remap/key_assignment.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>

#include "remap/key_function_category.h"
#include "remap_test_util.h"
#include "support/raw_sqlite.h"
#include "support/unwritable_database.h"

namespace quorvex::testing {
namespace {

constexpr int kProfile = 1;
constexpr int kKeyA = 0x04;
constexpr int kKeyEsc = 0x29;
constexpr int kKeyC = 0x06;

class KeyAssignmentTest : public ::testing::Test {
 protected:
  KeyAssignmentTest() : language_(1033) {
    EXPECT_TRUE(OpenDatabaseIn(home_, db_));
    EXPECT_EQ(
        db_.CreateInitialKeyMappings(kProfile, {{kKeyA, L"A"}, {kKeyEsc, L"Esc"}, {kKeyC, L"C"}}),
        12);
  }

  KeyMappingRecord Stored(int layer, int key) {
    KeyMappingRecord record;
    EXPECT_TRUE(db_.ReadKeyMapping(kProfile, layer, key, record));
    return record;
  }

  // A macro with one event, so that it can be assigned.
  int MacroWithEvents(const std::wstring& name) {
    const int id = db_.InsertMacro(name);
    MacroEventRecord event;
    event.macro_id = id;
    event.type = 2;
    event.value = 0x41;
    EXPECT_TRUE(db_.InsertMacroEvents({event}));
    return id;
  }

  ScopedLanguage language_;
  TempHome home_;
  ProfileDatabase db_;
};

TEST_F(KeyAssignmentTest, ListChoiceReplacesEveryFunctionColumn) {
  ASSERT_EQ(AssignCombination(db_, kProfile, 1, kKeyA, kModifierLeftCtrl, kKeyC, L"C"),
            AssignResult::kStored);
  ASSERT_EQ(AssignListFunction(db_, kProfile, 1, kKeyA, {kFunctionKey, kKeyEsc, L"Esc"}),
            AssignResult::kStored);
  EXPECT_EQ(Describe(Stored(1, kKeyA)), "(2, 41, 0, 0, \"Esc\")");
  EXPECT_EQ(Describe(Stored(0, kKeyA)), "(2, 4, 0, 0, \"A\")");  // other layers stay

  EXPECT_EQ(AssignListFunction(db_, kProfile, 1, kKeyA, {kFunctionKey, kKeyEsc, L""}),
            AssignResult::kNoChoice);
  EXPECT_EQ(AssignListFunction(db_, kProfile, 1, 0x05, {kFunctionKey, kKeyEsc, L"Esc"}),
            AssignResult::kNoRecord);
  EXPECT_EQ(AssignListFunction(db_, kProfile, 1, 0, {kFunctionKey, kKeyEsc, L"Esc"}),
            AssignResult::kNoKey);
}

TEST_F(KeyAssignmentTest, MacroWithoutEventsIsRefused) {
  const int empty = db_.InsertMacro(L"Empty");
  EXPECT_EQ(AssignListFunction(db_, kProfile, 0, kKeyA, {kFunctionMacro, empty, L"Empty"}),
            AssignResult::kMacroWithoutEvents);
  EXPECT_EQ(Describe(Stored(0, kKeyA)), "(2, 4, 0, 0, \"A\")");

  const int macro = MacroWithEvents(L"M");
  ASSERT_EQ(AssignListFunction(db_, kProfile, 0, kKeyA, {kFunctionMacro, macro, L"M"}),
            AssignResult::kStored);
  EXPECT_EQ(Describe(Stored(0, kKeyA)), "(3, " + std::to_string(macro) + ", 0, 0, \"M\")");
}

TEST_F(KeyAssignmentTest, PlayModeStoresTheCountOnlyForModeZeroAndUpdatesTheMacro) {
  struct Case {
    int mode, count;
    int stored_count;  // value3 afterwards (it was 9 before)
    int macro_count;   // play_times afterwards
  };
  const Case cases[] = {
      {0, 3, 3, 3}, {0, 0, 1, 1}, {0, 300, 255, 255}, {2, 50, 9, 1}, {3, 1, 9, 1},
  };
  const int macro = MacroWithEvents(L"M");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", count " << c.count);
    KeyMappingRecord before = Stored(0, kKeyA);
    before.function_value3 = 9;
    ASSERT_TRUE(db_.UpdateKeyMapping(before));
    ASSERT_EQ(
        ApplyMacroPlayMode(db_, kProfile, 0, kKeyA, {kFunctionMacro, macro, L"M"}, c.mode, c.count),
        AssignResult::kStored);
    const KeyMappingRecord after = Stored(0, kKeyA);
    EXPECT_EQ(after.function_type, kFunctionMacro);
    EXPECT_EQ(after.function_value, macro);
    EXPECT_EQ(after.function_value2, c.mode);
    EXPECT_EQ(after.function_value3, c.stored_count);
    MacroRecord stored_macro;
    ASSERT_TRUE(db_.ReadMacro(macro, stored_macro));
    EXPECT_EQ(stored_macro.play_type, c.mode);
    EXPECT_EQ(stored_macro.play_count, c.macro_count);
  }
}

TEST_F(KeyAssignmentTest, CombinationDescriptions) {
  struct Case {
    int mask;
    std::wstring key_text;
    std::wstring description;
  };
  const Case cases[] = {
      {kModifierLeftCtrl | kModifierRightShift, L"C", L"LCtrl+ RShift + C"},
      {kModifierLeftCtrl | kModifierLeftShift, L"", L"LCtrl+ LShift"},
      {kModifierRightAlt, L"Tab", L"Alt + Tab"},
      {0xFF, L"", L"LCtrl+ LShift+ LAlt+ LWin+ RCtrl+ RShift+ Alt+ RWin"},
      {0, L"C", L"C"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CombinationDescription(c.mask, c.key_text), c.description) << c.mask;
  }
}

TEST_F(KeyAssignmentTest, CombinationKeepsTheThirdValue) {
  KeyMappingRecord before = Stored(2, kKeyA);
  before.function_value3 = 7;
  ASSERT_TRUE(db_.UpdateKeyMapping(before));
  ASSERT_EQ(AssignCombination(db_, kProfile, 2, kKeyA, kModifierLeftCtrl | kModifierRightShift,
                              kKeyC, L"C"),
            AssignResult::kStored);
  EXPECT_EQ(Describe(Stored(2, kKeyA)), "(2, 6, 33, 7, \"LCtrl+ RShift + C\")");
  // Only toggles, no key.
  ASSERT_EQ(AssignCombination(db_, kProfile, 2, kKeyA, kModifierLeftAlt, 0, L""),
            AssignResult::kStored);
  EXPECT_EQ(Describe(Stored(2, kKeyA)), "(2, 0, 4, 7, \"LAlt\")");
}

// A change the database does not take is reported as such, and none of its parts stays.
TEST_F(KeyAssignmentTest, ChangesTheDatabaseCannotTakeAreReportedAndLeaveNothingBehind) {
  const int macro = MacroWithEvents(L"M");
  const std::array<uint8_t, 4> reference = {0x20, 0x00, kKeyEsc, 0x00};
  struct Case {
    const char* name;
    std::function<AssignResult()> change;
  };
  const Case changes[] = {
      {"list choice",
       [&] {
         return AssignListFunction(db_, kProfile, 0, kKeyA, {kFunctionKey, kKeyEsc, L"Esc"});
       }},
      {"macro",
       [&] {
         return AssignListFunction(db_, kProfile, 0, kKeyA, {kFunctionMacro, macro, L"M"});
       }},
      {"play mode",
       [&] {
         return ApplyMacroPlayMode(db_, kProfile, 0, kKeyA, {kFunctionMacro, macro, L"M"}, 0, 5);
       }},
      {"combination",
       [&] { return AssignCombination(db_, kProfile, 0, kKeyA, kModifierLeftCtrl, kKeyC, L"C"); }},
      {"restore",
       [&] {
         return RestoreKeyFunction(db_, kProfile, 0, kKeyA, reference, {{kKeyA, 0}});
       }},
  };
  const std::string before = Describe(Stored(0, kKeyA));

  // The macro's half of a play mode is refused: the key's half goes with it.
  ASSERT_TRUE(RawQuery(ProfileDatabase::DatabaseFile(home_.DataHome(), L"K104"),
                       "CREATE TRIGGER refuse BEFORE UPDATE ON t_macro_data "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                  .empty());
  EXPECT_EQ(ApplyMacroPlayMode(db_, kProfile, 0, kKeyA, {kFunctionMacro, macro, L"M"}, 2, 1),
            AssignResult::kWriteFailed);
  EXPECT_EQ(db_.LastError(), "refused");
  EXPECT_EQ(Describe(Stored(0, kKeyA)), before);

  db_.CloseIfOpen();
  MakeReadOnly(ProfileDatabase::DatabaseFile(home_.DataHome(), L"K104"));
  ASSERT_TRUE(OpenDatabaseIn(home_, db_));
  for (const Case& c : changes) {
    EXPECT_EQ(c.change(), AssignResult::kWriteFailed) << c.name;
    EXPECT_EQ(db_.LastError(), "attempt to write a readonly database") << c.name;
    EXPECT_EQ(Describe(Stored(0, kKeyA)), before) << c.name;
  }
  MacroRecord stored_macro;
  ASSERT_TRUE(db_.ReadMacro(macro, stored_macro));
  EXPECT_EQ(stored_macro.play_count, 1);
  db_.CloseIfOpen();
  EXPECT_EQ(IntegrityCheck(ProfileDatabase::DatabaseFile(home_.DataHome(), L"K104")), "ok");
}

class RestoreTest : public KeyAssignmentTest {
 protected:
  // Reference layer: A (index 3) is Esc, Esc (index 0) has a zero entry, C (index 5)
  // carries a kind no function has.
  RestoreTest() {
    table_.fill(0);
    Put(3, {0x20, 0x00, 0x29, 0x00});
    Put(5, {0x99, 0x01, 0x02, 0x03});
  }
  void Put(int index, std::array<uint8_t, 4> bytes) {
    std::copy(bytes.begin(), bytes.end(), table_.begin() + std::ptrdiff_t{4} * index);
  }
  void GiveEveryKey(int layer, const KeyMappingRecord& function) {
    for (int key : {kKeyA, kKeyEsc, kKeyC}) {
      KeyMappingRecord record = Stored(layer, key);
      record.function_type = function.function_type;
      record.function_value = function.function_value;
      record.function_text = function.function_text;
      ASSERT_TRUE(db_.UpdateKeyMapping(record));
    }
  }

  std::array<uint8_t, 600> table_{};
  const std::map<int, int> index_by_code_ = {{kKeyEsc, 0}, {kKeyA, 3}, {kKeyC, 5}};
};

TEST_F(RestoreTest, OneKeyTakesItsReferenceEntry) {
  KeyMappingRecord mouse;
  mouse.function_type = kFunctionMouse;
  mouse.function_value = 0x5A;
  mouse.function_text = L"Left";
  GiveEveryKey(1, mouse);
  ASSERT_EQ(RestoreKeyFunction(db_, kProfile, 1, kKeyA, table_, index_by_code_),
            AssignResult::kStored);
  EXPECT_EQ(Describe(Stored(1, kKeyA)), "(2, 41, 0, 0, \"Esc\")");
  EXPECT_EQ(RestoreKeyFunction(db_, kProfile, 1, 0x05, table_, index_by_code_),
            AssignResult::kNoKeyIndex);
  EXPECT_EQ(RestoreKeyFunction(db_, kProfile, 1, 0, table_, index_by_code_), AssignResult::kNoKey);
  // A key whose index lies beyond the table's keys is not restored either.
  EXPECT_EQ(RestoreKeyFunction(db_, kProfile, 1, kKeyC, table_, {{kKeyC, 140}}),
            AssignResult::kNoKeyIndex);
}

}  // namespace
}  // namespace quorvex::testing
