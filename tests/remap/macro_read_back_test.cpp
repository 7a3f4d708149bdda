// A key assigned to a macro keeps it when another macro is deleted: the keyboard knows
// the macro by its position in the database's macro list, which shifts.

#include <gtest/gtest.h>

#include <vector>

#include "remap/key_function_category.h"
#include "remap/key_function_codec.h"
#include "remap_test_util.h"

namespace quorvex::testing {
namespace {

TEST(MacroReadBackTest, KeyKeepsItsMacroAfterAnEarlierOneIsDeleted) {
  ScopedLanguage language(1033);
  TempHome home;
  ProfileDatabase db;
  ASSERT_TRUE(OpenDatabaseIn(home, db));
  ASSERT_EQ(db.InsertMacro(L"M1"), 1);
  ASSERT_EQ(db.InsertMacro(L"M2"), 2);
  ASSERT_EQ(db.InsertMacro(L"New Macro 3"), 3);
  ASSERT_TRUE(db.DeleteMacro(2));
  std::vector<MacroRecord> macros;
  ASSERT_EQ(db.ReadAllMacros(macros), 2);

  // Macro 3 with play mode 0 and 4 repeats, and with play mode 3.
  for (const auto& [mode, count] : {std::pair{0, 4}, {3, 1}}) {
    KeyMappingRecord assigned;
    assigned.key_code = 0x3A;
    assigned.function_type = kFunctionMacro;
    assigned.function_value = 3;
    assigned.function_value2 = mode;
    assigned.function_value3 = count;
    assigned.function_text = L"Macro 3";

    const KeyFunctionCode code = EncodeKeyFunction(assigned, macros);
    EXPECT_EQ(code, (KeyFunctionCode{0x60, 0x01, static_cast<std::uint8_t>(count),
                                     static_cast<std::uint8_t>(mode)}));
    KeyMappingRecord read_back;
    read_back.key_code = 0x3A;
    read_back.function_text = L"old";
    DecodeKeyFunction(code, macros, read_back);
    EXPECT_EQ(Describe(read_back), Describe(assigned));
  }

  // The deleted macro cannot be written any more.
  KeyMappingRecord deleted;
  deleted.function_type = kFunctionMacro;
  deleted.function_value = 2;
  EXPECT_EQ(EncodeKeyFunction(deleted, macros), KeyFunctionCode{});
}

}  // namespace
}  // namespace quorvex::testing
