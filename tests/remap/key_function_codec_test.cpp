// The function code of every category, the examples a user meets, and what survives a
// trip through the keyboard: a record written and read back again.

#include "remap/key_function_codec.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "remap/key_function_catalogue.h"
#include "remap/key_function_category.h"
#include "remap/macro_display_name.h"
#include "remap_test_util.h"

namespace quorvex::testing {
namespace {

// Macro 5 is the third of the list; the ids have a gap where a macro was deleted.
const std::vector<MacroRecord> kMacros = {
    {.id = 1, .name = L"M1"}, {.id = 3, .name = L"New Macro 3"}, {.id = 5, .name = L"M5"}};

KeyMappingRecord Function(int type, int value, int value2 = 0, int value3 = 0,
                          std::wstring text = L"") {
  KeyMappingRecord record;
  record.profile = 1;
  record.fn_layer = 1;
  record.key_code = 0x04;
  record.function_type = type;
  record.function_value = value;
  record.function_value2 = value2;
  record.function_value3 = value3;
  record.function_text = std::move(text);
  return record;
}

class KeyFunctionCodecTest : public ::testing::Test {
 protected:
  ScopedLanguage language_{1033};
};

struct EncodeCase {
  const char* name;
  int type, value, value2, value3;
  KeyFunctionCode code;
};

const EncodeCase kEncodeCases[] = {
    {"nothing assigned", kFunctionNone, 0x04, 1, 1, {0x00, 0x00, 0x00, 0x00}},
    {"category 1", kFunctionCategory1, 0, 0, 0, {0x05, 0x03, 0x00, 0x00}},
    {"plain key A", kFunctionKey, 0x04, 0, 0, {0x20, 0x00, 0x04, 0x00}},
    {"no key (an empty Fn layer)", kFunctionKey, 0, 0, 0, {0x20, 0x00, 0x00, 0x00}},
    {"left Control + C", kFunctionKey, 0x06, 0x01, 0, {0x20, 0x01, 0x06, 0x00}},
    {"right Shift alone", kFunctionKey, 0xE5, 0, 0, {0x20, 0x20, 0x00, 0x00}},
    {"Control + left Shift: its bit in b2", kFunctionKey, 0xE1, 0x01, 0, {0x20, 0x01, 0x02, 0}},
    {"modifiers without a key", kFunctionKey, 0, 0x21, 0, {0x20, 0x21, 0x00, 0x00}},
    {"macro 5, third of the list", kFunctionMacro, 5, 0, 0, {0x60, 0x02, 0x00, 0x00}},
    {"macro 5, play mode 0, 3 times", kFunctionMacro, 5, 0, 3, {0x60, 0x02, 0x03, 0x00}},
    {"macro 3, play mode 2", kFunctionMacro, 3, 2, 1, {0x60, 0x01, 0x01, 0x02}},
    {"macro 2, deleted", kFunctionMacro, 2, 0, 1, {0x00, 0x00, 0x00, 0x00}},
    {"mouse left", kFunctionMouse, 0x5A, 0, 0, {0x10, 0x01, 0x00, 0x00}},
    {"mouse middle", kFunctionMouse, 0x5B, 0, 0, {0x10, 0x04, 0x00, 0x00}},
    {"mouse right", kFunctionMouse, 0x5C, 0, 0, {0x10, 0x02, 0x00, 0x00}},
    {"mouse forward", kFunctionMouse, 0x5E, 0, 0, {0x10, 0x10, 0x00, 0x00}},
    {"mouse back", kFunctionMouse, 0x5F, 0, 0, {0x10, 0x08, 0x00, 0x00}},
    {"wheel up", kFunctionMouse, 0x60, 0, 0, {0x10, 0x00, 0x00, 0x01}},
    {"wheel down", kFunctionMouse, 0x61, 0, 0, {0x10, 0x00, 0x00, 0xFF}},
    {"double click has no catalogue entry", kFunctionMouse, 0x5D, 0, 0, {0x10, 0x00, 0x00, 0x00}},
    {"unknown mouse value", kFunctionMouse, 0x99, 0, 0, {0x10, 0x00, 0x00, 0x00}},
    {"volume up", kFunctionMultimedia, 0x68, 0, 0, {0x30, 0xE9, 0x00, 0x00}},
    {"computer", kFunctionMultimedia, 0x71, 0, 0, {0x30, 0x94, 0x01, 0x00}},
    {"browser home", kFunctionMultimedia, 0x74, 0, 0, {0x30, 0x23, 0x02, 0x00}},
    {"brightness up is read back only", kFunctionMultimedia, 0x6F, 0, 0, {0x30, 0x00, 0x00, 0x00}},
    {"unknown multimedia value", kFunctionMultimedia, 0x10, 0, 0, {0x30, 0x00, 0x00, 0x00}},
    {"show desktop", kFunctionShortcut, 0x96, 0, 0, {0x20, 0x08, 0x07, 0x00}},
    {"file manager", kFunctionShortcut, 0x97, 0, 0, {0x20, 0x08, 0x08, 0x00}},
    {"lock screen", kFunctionShortcut, 0x98, 0, 0, {0x20, 0x08, 0x0F, 0x00}},
    {"close window", kFunctionShortcut, 0x99, 0, 0, {0x20, 0x01, 0x1A, 0x00}},
    {"switch window", kFunctionShortcut, 0x9A, 0, 0, {0x20, 0x04, 0x2B, 0x00}},
    {"copy", kFunctionShortcut, 0x9B, 0, 0, {0x20, 0x01, 0x06, 0x00}},
    {"paste", kFunctionShortcut, 0x9C, 0, 0, {0x20, 0x01, 0x19, 0x00}},
    {"cut", kFunctionShortcut, 0x9D, 0, 0, {0x20, 0x01, 0x1B, 0x00}},
    {"save", kFunctionShortcut, 0x9E, 0, 0, {0x20, 0x01, 0x16, 0x00}},
    {"open", kFunctionShortcut, 0x9F, 0, 0, {0x20, 0x01, 0x12, 0x00}},
    {"new", kFunctionShortcut, 0xA0, 0, 0, {0x20, 0x01, 0x11, 0x00}},
    {"shortcut 0xA1 from an imported profile",
     kFunctionShortcut,
     0xA1,
     0,
     0,
     {0x02, 0x02, 0x00, 0x00}},
    {"shortcut 0xA2 from an imported profile",
     kFunctionShortcut,
     0xA2,
     0,
     0,
     {0x02, 0x01, 0x00, 0x00}},
    {"unknown shortcut value", kFunctionShortcut, 0x42, 0, 0, {0x20, 0x00, 0x00, 0x00}},
    {"keyboard function 50", kFunctionKeyboard, 50, 0, 0, {0x1F, 0x32, 0x00, 0x00}},
    {"keyboard function 0", kFunctionKeyboard, 0, 0, 0, {0x1F, 0x00, 0x00, 0x00}},
    {"unknown category", 4, 0x04, 0, 0, {0x00, 0x00, 0x00, 0x00}},
};

TEST_F(KeyFunctionCodecTest, EncodesEveryCategory) {
  for (const EncodeCase& c : kEncodeCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeKeyFunction(Function(c.type, c.value, c.value2, c.value3), kMacros), c.code);
  }
}

// The description a decoded record should carry: a language text, a literal text, or
// (neither) the record's previous text.
struct Text {
  int id = 0;
  const wchar_t* literal = nullptr;
};
constexpr wchar_t kPreviousText[] = L"previous";

std::wstring Resolve(const Text& text) {
  if (text.id != 0) return GetText(text.id);
  return text.literal != nullptr ? text.literal : kPreviousText;
}

struct DecodeCase {
  const char* name;
  KeyFunctionCode code;
  int type, value, value2, value3;
  Text text;
};

const DecodeCase kDecodeCases[] = {
    {"plain key A", {0x20, 0x00, 0x04, 0x00}, kFunctionKey, 0x04, 0, 0, {0, L"A"}},
    {"left Control + C", {0x20, 0x01, 0x06, 0x00}, kFunctionKey, 0x06, 0x01, 0, {0, L"C"}},
    {"right Shift alone", {0x20, 0x20, 0x00, 0x00}, kFunctionKey, 0xE5, 0, 0, {0, L"Shift"}},
    {"left Control alone", {0x20, 0x01, 0x00, 0x00}, kFunctionKey, 0xE0, 0, 0, {0, L"Ctrl"}},
    {"two modifiers without a key stay a combination",
     {0x20, 0x21, 0x00, 0x00},
     kFunctionKey,
     0,
     0x21,
     0,
     {}},
    {"no key", {0x20, 0x00, 0x00, 0x00}, kFunctionKey, 0, 0, 0, {}},
    // A modifier combined with a modifier key is written with the key's bit in b2, which
    // reads back as that number taken for a key code.
    {"Control + left Shift", {0x20, 0x01, 0x02, 0x00}, kFunctionKey, 0x02, 0x01, 0, {}},
    {"a key without a name", {0x20, 0x00, 0x32, 0x00}, kFunctionKey, 0x32, 0, 0, {}},
    {"mouse double click",
     {0x10, 0x01, 0x01, 0x00},
     kFunctionMouse,
     0x5D,
     0,
     0,
     {kTextMouseDoubleClick}},
    {"mouse left", {0x10, 0x01, 0x00, 0x00}, kFunctionMouse, 0x5A, 0, 0, {kTextMouseLeft}},
    {"mouse left, other b2",
     {0x10, 0x01, 0x07, 0x00},
     kFunctionMouse,
     0x5A,
     0,
     0,
     {kTextMouseLeft}},
    {"mouse right", {0x10, 0x02, 0x00, 0x00}, kFunctionMouse, 0x5C, 0, 0, {kTextMouseRight}},
    {"mouse middle", {0x10, 0x04, 0x00, 0x00}, kFunctionMouse, 0x5B, 0, 0, {kTextMouseMiddle}},
    {"mouse back", {0x10, 0x08, 0x00, 0x00}, kFunctionMouse, 0x5F, 0, 0, {kTextMouseBack}},
    {"mouse forward", {0x10, 0x10, 0x00, 0x00}, kFunctionMouse, 0x5E, 0, 0, {kTextMouseForward}},
    {"wheel up", {0x10, 0x00, 0x00, 0x01}, kFunctionMouse, 0x60, 0, 0, {kTextMouseWheelUp}},
    {"wheel down", {0x10, 0x00, 0x00, 0xFF}, kFunctionMouse, 0x61, 0, 0, {kTextMouseWheelDown}},
    {"mouse, no button", {0x10, 0x00, 0x00, 0x00}, kFunctionMouse, 0, 0, 0, {}},
    {"mouse, two buttons", {0x10, 0x03, 0x00, 0x00}, kFunctionMouse, 0, 0, 0, {}},
    {"keyboard function 50",
     {0x1F, 0x32, 0x00, 0x00},
     kFunctionKeyboard,
     50,
     0,
     0,
     {kTextKeyboardNKeyRollover}},
    {"keyboard function 7",
     {0x1F, 0x07, 0x00, 0x00},
     kFunctionKeyboard,
     7,
     0,
     0,
     {kTextKeyboardLightingOnOff}},
    {"keyboard function without a text", {0x1F, 0x0C, 0x00, 0x00}, kFunctionKeyboard, 12, 0, 0, {}},
    {"volume up",
     {0x30, 0xE9, 0x00, 0x00},
     kFunctionMultimedia,
     0x68,
     0,
     0x68,
     {kTextMediaVolumeUp}},
    {"computer, named by its read-back text",
     {0x30, 0x94, 0x01, 0x00},
     kFunctionMultimedia,
     0x71,
     0x01,
     0x71,
     {kTextReadBackComputer}},
    {"calculator, named by its read-back text",
     {0x30, 0x92, 0x01, 0x00},
     kFunctionMultimedia,
     0x72,
     0x01,
     0x72,
     {kTextReadBackCalculator}},
    {"mail, named by its read-back text",
     {0x30, 0x8A, 0x01, 0x00},
     kFunctionMultimedia,
     0x73,
     0x01,
     0x73,
     {kTextReadBackMail}},
    {"browser search",
     {0x30, 0x21, 0x02, 0x00},
     kFunctionMultimedia,
     0x7A,
     0x02,
     0x7A,
     {kTextMediaSearch}},
    {"brightness up",
     {0x30, 0x6F, 0x00, 0x00},
     kFunctionMultimedia,
     0x6F,
     0,
     0x6F,
     {kTextMediaBrightnessUp}},
    {"brightness down",
     {0x30, 0x70, 0x00, 0x00},
     kFunctionMultimedia,
     0x70,
     0,
     0x70,
     {kTextMediaBrightnessDown}},
    {"unknown usage", {0x30, 0x00, 0x03, 0x00}, kFunctionMultimedia, 0, 0x03, 0, {}},
    {"macro at position 0, play mode 2",
     {0x60, 0x00, 0x00, 0x02},
     kFunctionMacro,
     1,
     2,
     0,
     {0, L"M1"}},
    {"macro at position 2, 3 times", {0x60, 0x02, 0x03, 0x00}, kFunctionMacro, 5, 0, 3, {0, L"M5"}},
    {"kind 0x61 is a macro too; default names are localised",
     {0x61, 0x01, 0x01, 0x03},
     kFunctionMacro,
     3,
     3,
     1,
     {0, L"Macro 3"}},
    {"macro position past the list", {0x60, 0x03, 0x01, 0x00}, kFunctionNone, 0, 0, 0, {}},
    {"category 1 is not read back", {0x05, 0x03, 0x00, 0x00}, kFunctionNone, 0, 0, 0, {}},
    {"kind 0x02 is not read back", {0x02, 0x02, 0x00, 0x00}, kFunctionNone, 0, 0, 0, {}},
    {"empty entry", {0x00, 0x11, 0x22, 0x33}, kFunctionNone, 0, 0, 0, {}},
    {"unknown kind", {0xFF, 0x01, 0x01, 0x01}, kFunctionNone, 0, 0, 0, {}},
};

TEST_F(KeyFunctionCodecTest, DecodesEveryKind) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.name);
    // Values from before are always cleared; the text stays unless a name is found.
    KeyMappingRecord record = Function(kFunctionShortcut, 0x9B, 7, 8, kPreviousText);
    DecodeKeyFunction(c.code, kMacros, record);
    EXPECT_EQ(record.function_type, c.type);
    EXPECT_EQ(record.function_value, c.value);
    EXPECT_EQ(record.function_value2, c.value2);
    EXPECT_EQ(record.function_value3, c.value3);
    EXPECT_EQ(record.function_text, Resolve(c.text));
    // The key and layout columns are not the codec's.
    EXPECT_EQ(record.key_code, 0x04);
    EXPECT_EQ(record.fn_layer, 1);
  }
}

// What reading an entry back changes, by the tables of the codec, for catalogue entries
// that do not come back as they were assigned.
struct ReadBack {
  int category, value;  // the catalogue entry
  int type, read_value, value2, value3;
  Text text;
};

const ReadBack kChangedByReadBack[] = {
    // Keys come back with the key picture's names, which differ from the list's labels
    // for these keys.
    {2, 0x47, 2, 0x47, 0, 0, {0, L"Scroll"}},
    {2, 0x2A, 2, 0x2A, 0, 0, {0, L"Backspace"}},
    {2, 0x49, 2, 0x49, 0, 0, {0, L"Insert"}},
    {2, 0x4C, 2, 0x4C, 0, 0, {0, L"Delete"}},
    {2, 0x39, 2, 0x39, 0, 0, {0, L"CapsLock"}},
    {2, 0x53, 2, 0x53, 0, 0, {0, L"Num Lock"}},
    {2, 0x54, 2, 0x54, 0, 0, {0, L"Num /"}},
    {2, 0x55, 2, 0x55, 0, 0, {0, L"Num *"}},
    {2, 0x56, 2, 0x56, 0, 0, {0, L"Num -"}},
    {2, 0x57, 2, 0x57, 0, 0, {0, L"Num +"}},
    {2, 0x58, 2, 0x58, 0, 0, {0, L"Num Enter"}},
    {2, 0x59, 2, 0x59, 0, 0, {0, L"Num 1"}},
    {2, 0x5A, 2, 0x5A, 0, 0, {0, L"Num 2"}},
    {2, 0x5B, 2, 0x5B, 0, 0, {0, L"Num 3"}},
    {2, 0x5C, 2, 0x5C, 0, 0, {0, L"Num 4"}},
    {2, 0x5D, 2, 0x5D, 0, 0, {0, L"Num 5"}},
    {2, 0x5E, 2, 0x5E, 0, 0, {0, L"Num 6"}},
    {2, 0x5F, 2, 0x5F, 0, 0, {0, L"Num 7"}},
    {2, 0x60, 2, 0x60, 0, 0, {0, L"Num 8"}},
    {2, 0x61, 2, 0x61, 0, 0, {0, L"Num 9"}},
    {2, 0x62, 2, 0x62, 0, 0, {0, L"Num 0"}},
    {2, 0x63, 2, 0x63, 0, 0, {0, L"Num ."}},
    {2, 0xE4, 2, 0xE4, 0, 0, {0, L"Ctrl"}},
    {2, 0xE5, 2, 0xE5, 0, 0, {0, L"Shift"}},
    {2, 0xE6, 2, 0xE6, 0, 0, {0, L"Alt"}},
    {2, 0xE7, 2, 0xE7, 0, 0, {0, L"Win"}},
    {2, 0x31, 2, 0x31, 0, 0, {0, L"\\"}},
    {2, 0x36, 2, 0x36, 0, 0, {0, L","}},
    {2, 0x37, 2, 0x37, 0, 0, {0, L"."}},
    {2, 0x38, 2, 0x38, 0, 0, {0, L"/"}},
    // Multimedia functions come back with the usage's high byte as value 2 and the id
    // again as value 3; three are named by their read-back texts.
    {6, 0x71, 6, 0x71, 0x01, 0x71, {kTextReadBackComputer}},
    {6, 0x72, 6, 0x72, 0x01, 0x72, {kTextReadBackCalculator}},
    {6, 0x73, 6, 0x73, 0x01, 0x73, {kTextReadBackMail}},
    {6, 0x6E, 6, 0x6E, 0x01, 0x6E, {kTextMediaPlayer}},
    {6, 0x64, 6, 0x64, 0x00, 0x64, {kTextMediaPlayPause}},
    {6, 0x65, 6, 0x65, 0x00, 0x65, {kTextMediaStop}},
    {6, 0x66, 6, 0x66, 0x00, 0x66, {kTextMediaPreviousTrack}},
    {6, 0x67, 6, 0x67, 0x00, 0x67, {kTextMediaNextTrack}},
    {6, 0x68, 6, 0x68, 0x00, 0x68, {kTextMediaVolumeUp}},
    {6, 0x69, 6, 0x69, 0x00, 0x69, {kTextMediaVolumeDown}},
    {6, 0x6A, 6, 0x6A, 0x00, 0x6A, {kTextMediaMute}},
    {6, 0x74, 6, 0x74, 0x02, 0x74, {kTextMediaBrowserHome}},
    {6, 0x75, 6, 0x75, 0x02, 0x75, {kTextMediaBrowserRefresh}},
    {6, 0x76, 6, 0x76, 0x02, 0x76, {kTextMediaBrowserStop}},
    {6, 0x77, 6, 0x77, 0x02, 0x77, {kTextMediaBrowserBack}},
    {6, 0x78, 6, 0x78, 0x02, 0x78, {kTextMediaBrowserForward}},
    {6, 0x79, 6, 0x79, 0x02, 0x79, {kTextMediaBookmarks}},
    {6, 0x7A, 6, 0x7A, 0x02, 0x7A, {kTextMediaSearch}},
    // Shortcuts are sent as keys with modifiers and come back as such, named by the key.
    {7, 0x9B, 2, 0x06, 0x01, 0, {0, L"C"}},
    {7, 0x9C, 2, 0x19, 0x01, 0, {0, L"V"}},
    {7, 0x9D, 2, 0x1B, 0x01, 0, {0, L"X"}},
    {7, 0x9E, 2, 0x16, 0x01, 0, {0, L"S"}},
    {7, 0x9F, 2, 0x12, 0x01, 0, {0, L"O"}},
    {7, 0xA0, 2, 0x11, 0x01, 0, {0, L"N"}},
    {7, 0x96, 2, 0x07, 0x08, 0, {0, L"D"}},
    {7, 0x97, 2, 0x08, 0x08, 0, {0, L"E"}},
    {7, 0x98, 2, 0x0F, 0x08, 0, {0, L"L"}},
    {7, 0x99, 2, 0x1A, 0x01, 0, {0, L"W"}},
    {7, 0x9A, 2, 0x2B, 0x04, 0, {0, L"Tab"}},
};

// Every catalogue entry, assigned to a key, written and read back: the keyboard keeps
// the same code, and the record comes back as it was except where listed above. Mouse
// and keyboard functions and all other keys come back unchanged.
TEST_F(KeyFunctionCodecTest, CatalogueEntriesComeBackFromTheKeyboard) {
  const KeyFunctionCatalogue catalogue = BuildKeyFunctionCatalogue();
  std::size_t changed = 0;
  for (const CatalogueEntry& entry : catalogue.Entries()) {
    SCOPED_TRACE(::testing::Message()
                 << "category " << entry.category << ", value 0x" << std::hex << entry.value);
    const KeyMappingRecord assigned = Function(entry.category, entry.value, 0, 0, entry.label);
    const KeyFunctionCode code = EncodeKeyFunction(assigned, {});
    EXPECT_NE(code.b0, 0);

    KeyMappingRecord read_back = assigned;
    DecodeKeyFunction(code, {}, read_back);
    EXPECT_EQ(EncodeKeyFunction(read_back, {}), code) << Describe(read_back);

    KeyMappingRecord expected = assigned;
    for (const ReadBack& row : kChangedByReadBack) {
      if (row.category != entry.category || row.value != entry.value) continue;
      ++changed;
      expected = Function(row.type, row.read_value, row.value2, row.value3, Resolve(row.text));
    }
    EXPECT_EQ(Describe(read_back), Describe(expected));
  }
  EXPECT_EQ(changed, std::size(kChangedByReadBack));  // every listed entry exists
}

// Macros are addressed by list position on the keyboard, so a key keeps its macro, play
// mode and repeat count when the list has gaps in its ids.
TEST_F(KeyFunctionCodecTest, MacroFunctionsComeBackWithTheirPlayMode) {
  for (const MacroRecord& macro : kMacros) {
    for (const auto& [mode, count] : {std::pair{0, 0}, {0, 1}, {0, 255}, {1, 0}, {2, 5}, {3, 1}}) {
      SCOPED_TRACE(::testing::Message() << "macro " << macro.id << ", mode " << mode);
      const KeyMappingRecord assigned = Function(kFunctionMacro, macro.id, mode, count, L"x");
      KeyMappingRecord read_back = assigned;
      DecodeKeyFunction(EncodeKeyFunction(assigned, kMacros), kMacros, read_back);
      EXPECT_EQ(Describe(read_back), Describe(Function(kFunctionMacro, macro.id, mode, count,
                                                       KeyPageMacroName(macro.name))));
    }
  }
}

// The code has one byte for the position; a macro further down the list cannot be
// addressed and is written like a missing one rather than as another macro.
TEST_F(KeyFunctionCodecTest, MacroPastPosition255IsNotWritten) {
  std::vector<MacroRecord> macros(300);
  for (int i = 0; i < 300; ++i) macros[i].id = i + 1;
  EXPECT_EQ(EncodeKeyFunction(Function(kFunctionMacro, 256, 0, 1), macros),
            (KeyFunctionCode{0x60, 0xFF, 0x01, 0x00}));
  EXPECT_EQ(EncodeKeyFunction(Function(kFunctionMacro, 257, 0, 1), macros), KeyFunctionCode{});
}

TEST(KeyFunctionCodeTest, ReadsTheStartOfAKeyTableSlice) {
  const std::uint8_t table[] = {0x20, 0x00, 0x04, 0x00, 0x10, 0x01};
  EXPECT_EQ(KeyFunctionCode::FromBytes(table), (KeyFunctionCode{0x20, 0x00, 0x04, 0x00}));
  EXPECT_EQ(KeyFunctionCode::FromBytes(std::span(table).subspan(4)),
            (KeyFunctionCode{0x10, 0x01, 0x00, 0x00}));
  EXPECT_EQ((KeyFunctionCode{1, 2, 3, 4}.Bytes()), (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace quorvex::testing
