// KEY, FUNCTION and --layer against the shipped layout and the function catalogue.

#include "cli/key_argument.h"

#include <gtest/gtest.h>

#include "app/language_text.h"
#include "app/utf8.h"
#include "remap/key_function_category.h"
#include "support/scoped_language.h"

namespace quorvex::cli {
namespace {

class KeyArgumentTest : public ::testing::Test {
 protected:
  KeyArgumentTest() {
    catalogue_ = BuildKeyFunctionCatalogue();
    layout_ = LoadKeyboardLayout(KeyboardLayoutPath(0x1209, 0x0001));
  }

  Parsed<FunctionArgument> Function(const std::string& text) {
    return ParseFunctionArgument(text, {catalogue_, layout_, macros_});
  }

  testing::ScopedLanguage language_{1033};
  KeyFunctionCatalogue catalogue_;
  KeyboardLayout layout_;
  const std::vector<MacroChoice> macros_ = {
      {1, L"New Macro 1", 4}, {2, L"Empty", 0}, {7, L"Mine", 2}};
};

struct KeyCase {
  std::string text;
  int code;             // 0: refused
  std::string error{};  // part of the refusal
};

TEST_F(KeyArgumentTest, LayoutKeys) {
  ASSERT_TRUE(layout_.usable);
  const KeyCase cases[] = {
      {"A", 0x04},
      {"a", 0x04},
      {"0x04", 0x04},
      {"0X29", 0x29},
      {"Esc", 0x29},
      {"7", 0x24},  // the main block's; the keypad's is "Num 7"
      {"Num 7", 0x5F},
      {"/", 0x38},
      {"num /", 0x54},
      {"Enter", 0x28},
      {"LShift", 0xE1},
      {"rshift", 0xE5},
      {"Win", 0xE3},  // the only one on this layout
      {"Fn", 0xFF},
      {"PrtSc", 0x46},
      {"Print", 0x46},
      {"Shift", 0, "fits several keys: 0xe1 (LShift), 0xe5 (RShift)"},
      {"Alt", 0, "fits several keys: 0xe2 (LAlt), 0xe6 (RAlt)"},
      {"RWin", 0, "RWin is not a key of this keyboard's layout"},
      {"0xe7", 0, "0xe7 is not a key of this keyboard's layout"},
      {"0x1ff", 0, "'0x1ff' is not a key code"},
      {"Blah", 0, "unknown key 'Blah'"},
      {"Bl\nah", 0, "unknown key 'Bl?ah'"},
      {"", 0, "no key given"},
  };
  for (const KeyCase& c : cases) {
    const Parsed<int> key = ParseLayoutKey(c.text, layout_);
    if (c.code != 0) {
      ASSERT_TRUE(key.ok()) << c.text << ": " << key.problem().message;
      EXPECT_EQ(*key, c.code) << c.text;
    } else {
      ASSERT_FALSE(key.ok()) << c.text;
      // A number out of range is bad usage; a key the layout lacks is not.
      EXPECT_EQ(key.problem().status, c.text == "0x1ff" ? kExitUsage : kExitNotUsable) << c.text;
      EXPECT_NE(key.problem().message.find(c.error), std::string::npos) << key.problem().message;
    }
  }
}

TEST_F(KeyArgumentTest, FunctionKeys) {
  const KeyCase cases[] = {
      {"Shift", 0xE1},  // the key list's "Shift" is the left one
      {"R-Shift", 0xE5},
      {"Backspace", 0x2A},
      {"-", 0x2D},
      {"Num -", 0x56},
      {"Enter", 0x28},
      {"\u2191", 0x52},
      {"Up", 0x52},
      {"0x65", 0x65},  // App: named, though not in the key list
      {"RWin", 0xE7},
      {"Fn", 0, "Fn cannot be given to a key"},
      {"0x00", 0, "0x00 cannot be given to a key"},
  };
  for (const KeyCase& c : cases) {
    const Parsed<int> key = ParseFunctionKey(c.text, catalogue_, layout_);
    if (c.code != 0) {
      ASSERT_TRUE(key.ok()) << c.text << ": " << key.problem().message;
      EXPECT_EQ(*key, c.code) << c.text;
    } else {
      ASSERT_FALSE(key.ok()) << c.text;
      EXPECT_NE(key.problem().message.find(c.error), std::string::npos) << key.problem().message;
    }
  }
}

TEST_F(KeyArgumentTest, Functions) {
  struct Case {
    std::string text;
    FunctionKind kind;
    int category, value, modifiers;
    std::wstring label;
  };
  const Case cases[] = {
      {"key:Esc", FunctionKind::kListChoice, kFunctionKey, 0x29, 0, L"Esc"},
      {"KEY:0x29", FunctionKind::kListChoice, kFunctionKey, 0x29, 0, L"Esc"},
      {"key:0x65", FunctionKind::kListChoice, kFunctionKey, 0x65, 0, L"App"},
      {"mouse:0x5a", FunctionKind::kListChoice, kFunctionMouse, 0x5A, 0, L"Left button"},
      {"mouse:90", FunctionKind::kListChoice, kFunctionMouse, 0x5A, 0, L"Left button"},
      {"media:0x68", FunctionKind::kListChoice, kFunctionMultimedia, 0x68, 0, L"Volume up"},
      {"shortcut:0x9b", FunctionKind::kListChoice, kFunctionShortcut, 0x9B, 0, L"Copy"},
      {"kbfn:9", FunctionKind::kListChoice, kFunctionKeyboard, 9, 0, L"Swap WASD and arrow keys"},
      {"combo:LCtrl+LShift+S", FunctionKind::kCombination, 0, 0x16, 0x03, L"S"},
      {"combo:lctrl + ralt + Del", FunctionKind::kCombination, 0, 0x4C, 0x41, L"Delete"},
      {"combo:LCtrl++", FunctionKind::kCombination, 0, 0x57, 0x01, L"Num +"},
      {"combo:LCtrl+Num +", FunctionKind::kCombination, 0, 0x57, 0x01, L"Num +"},
      {"combo:RWin+LAlt", FunctionKind::kCombination, 0, 0, 0x84, L""},
      {"combo:C", FunctionKind::kCombination, 0, 0x06, 0, L"C"},
      {"macro:1", FunctionKind::kMacro, kFunctionMacro, 1, 0, L"Macro 1"},
      {"macro:0x07", FunctionKind::kMacro, kFunctionMacro, 7, 0, L"Mine"},
  };
  for (const Case& c : cases) {
    const Parsed<FunctionArgument> function = Function(c.text);
    ASSERT_TRUE(function.ok()) << c.text << ": " << function.problem().message;
    EXPECT_EQ(function->kind, c.kind) << c.text;
    if (c.kind == FunctionKind::kCombination) {
      EXPECT_EQ(function->combined_key, c.value) << c.text;
      EXPECT_EQ(function->modifiers, c.modifiers) << c.text;
      EXPECT_EQ(function->key_text, c.label) << c.text;
    } else {
      EXPECT_EQ(function->choice.category, c.category) << c.text;
      EXPECT_EQ(function->choice.value, c.value) << c.text;
      if (c.category != kFunctionMacro) {
        EXPECT_EQ(function->choice.label, c.label) << c.text;
      }
    }
  }
  // The key page's macro list names "New Macro 1" with its word for a macro.
  EXPECT_EQ(Function("macro:1")->choice.label, GetText(351) + L" 1");

  const Parsed<FunctionArgument> played = Function("macro:7:0:12");
  ASSERT_TRUE(played.ok());
  EXPECT_EQ(played->play_mode, 0);
  EXPECT_EQ(played->repeat_count, 12);
  EXPECT_EQ(Function("macro:7:3")->play_mode, 3);
  EXPECT_EQ(Function("macro:7")->play_mode, -1);
}

TEST_F(KeyArgumentTest, RefusedFunctions) {
  struct Case {
    std::string text, error;
  };
  const Case cases[] = {
      {"foo", "malformed function 'foo'"},
      {"key:", "malformed function 'key:'"},
      {"bogus:1", "unknown function kind 'bogus'"},
      {"key:Nothing", "unknown key 'Nothing'"},
      {"mouse:0x10", "0x10 is not a mouse function (one of: 0x5a"},
      {"media:-1", "a multimedia function is a number"},
      {"kbfn:12", "12 is not a keyboard function"},
      {"shortcut:0xa1", "0xa1 is not a shortcut"},  // no label, not in the list
      {"combo:", "malformed function"},
      {"combo:LCtrl+Nothing", "unknown key 'Nothing'"},
      {"macro:99", "no macro with id 99"},
      {"macro:2", "macro 2 records nothing"},
      {"macro:x", "a macro is named by its id"},
      {"macro:1:4", "play mode '4' is not 0 to 3"},
      {"macro:1:1:5", "a repeat count goes only with play mode 0"},
      {"macro:1:0:0", "repeat count '0' is not 1 to 255"},
      {"macro:1:0:256", "repeat count '256' is not 1 to 255"},
      {"macro:1:0:1:2", "macro: takes ID[:MODE[:COUNT]]"},
  };
  for (const Case& c : cases) {
    const Parsed<FunctionArgument> function = Function(c.text);
    ASSERT_FALSE(function.ok()) << c.text;
    const bool out_of_range = c.error.find(" is not 0 to 3") != std::string::npos ||
                              c.error.find(" is not 1 to 255") != std::string::npos;
    EXPECT_EQ(function.problem().status, out_of_range ? kExitUsage : kExitNotUsable) << c.text;
    EXPECT_NE(function.problem().message.find(c.error), std::string::npos)
        << c.text << ": " << function.problem().message;
  }
}

// Listings give each key the FUNCTION argument that sets it again.
TEST_F(KeyArgumentTest, ListedFunctionsParseBackToTheSameRecord) {
  struct Case {
    int category, value, value2, value3;
    std::string text;
  };
  const Case cases[] = {
      {kFunctionKey, 0x29, 0, 0, "key:0x29"},
      {kFunctionKey, 0x16, 0x03, 0, "combo:LCtrl+LShift+0x16"},
      {kFunctionKey, 0, 0x48, 0, "combo:LWin+RAlt"},
      {kFunctionMacro, 7, 0, 0, "macro:7"},
      {kFunctionMacro, 7, 0, 3, "macro:7:0:3"},
      {kFunctionMacro, 7, 2, 0, "macro:7:2"},
      {kFunctionMouse, 0x5A, 0, 0, "mouse:0x5a"},
      {kFunctionMultimedia, 0x68, 0, 0x68, "media:0x68"},
      {kFunctionShortcut, 0x9B, 0, 0, "shortcut:0x9b"},
      {kFunctionKeyboard, 9, 0, 0, "kbfn:9"},
  };
  for (const Case& c : cases) {
    KeyMappingRecord record;
    record.function_type = c.category;
    record.function_value = c.value;
    record.function_value2 = c.value2;
    record.function_value3 = c.value3;
    EXPECT_EQ(FunctionArgumentText(record), c.text);
    const Parsed<FunctionArgument> parsed = Function(c.text);
    ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.problem().message;
    if (parsed->kind == FunctionKind::kCombination) {
      EXPECT_EQ(parsed->combined_key, c.value) << c.text;
      EXPECT_EQ(parsed->modifiers, c.value2) << c.text;
    } else {
      EXPECT_EQ(parsed->choice.category, c.category) << c.text;
      EXPECT_EQ(parsed->choice.value, c.value) << c.text;
    }
    if (parsed->kind == FunctionKind::kMacro && c.value2 + c.value3 > 0) {
      EXPECT_EQ(parsed->play_mode, c.value2) << c.text;
      if (c.value2 == 0) {
        EXPECT_EQ(parsed->repeat_count, c.value3) << c.text;
      }
    }
  }
  KeyMappingRecord none;
  EXPECT_EQ(FunctionArgumentText(none), "");
  none.function_type = kFunctionKey;  // an empty Fn-layer key
  EXPECT_EQ(FunctionArgumentText(none), "");
}

TEST_F(KeyArgumentTest, Layers) {
  for (int layer = 0; layer <= 3; ++layer) {
    EXPECT_EQ(*ParseLayer(std::to_string(layer)), layer);
  }
  EXPECT_EQ(ParseLayer("7").problem().status, kExitUsage) << "out of range is bad usage";
  EXPECT_EQ(ParseLayer("7").problem().message, "layer 7 is not a key layer (0 to 3)");
  EXPECT_EQ(ParseLayer("x").problem().status, kExitUsage);
  EXPECT_EQ(ParseLayer("-1").problem().status, kExitUsage);
}

}  // namespace
}  // namespace quorvex::cli
