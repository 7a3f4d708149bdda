#include "remap/key_function_codec.h"

#include <algorithm>
#include <bit>
#include <string>

#include "app/language_text.h"
#include "model/key_code_table.h"
#include "remap/key_function_category.h"
#include "remap/key_function_tables.h"
#include "remap/macro_display_name.h"

namespace quorvex {

namespace {

namespace tables = key_function_tables;

constexpr std::uint8_t kKindCategory1 = 0x05;
constexpr std::uint8_t kKindMouse = 0x10;
constexpr std::uint8_t kKindKeyboard = 0x1F;
constexpr std::uint8_t kKindKey = 0x20;
constexpr std::uint8_t kKindMultimedia = 0x30;
constexpr std::uint8_t kKindMacro = 0x60;
constexpr std::uint8_t kKindMacroAlternative = 0x61;

// The code holds one byte per field; stored values are only ever that wide.
constexpr std::uint8_t LowByte(int value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}

constexpr std::uint8_t PatternByte(int pattern) {
  return pattern == tables::kAnyByte ? 0 : LowByte(pattern);
}

constexpr bool Matches(int pattern, std::uint8_t byte) {
  return pattern == tables::kAnyByte || pattern == byte;
}

void SetText(KeyMappingRecord& record, std::wstring name) {
  if (!name.empty()) record.function_text = std::move(name);
}

// ---- Encoding

KeyFunctionCode EncodeKey(const KeyMappingRecord& record) {
  const int key = record.function_value;
  const int modifiers = record.function_value2;
  if (modifiers != 0) {
    return {kKindKey, LowByte(modifiers), LowByte(KeyCodeTable::ModifierBit(key)), 0};
  }
  if (KeyCodeTable::IsModifier(key)) {
    return {kKindKey, LowByte(KeyCodeTable::ModifierBit(key)), 0, 0};
  }
  return {kKindKey, 0, LowByte(key), 0};
}

KeyFunctionCode EncodeMacro(const KeyMappingRecord& record, std::span<const MacroRecord> macros) {
  const auto found = std::ranges::find(macros, record.function_value, &MacroRecord::id);
  const auto position = found - macros.begin();
  if (found == macros.end() || position > 0xFF) return {};
  return {kKindMacro, LowByte(static_cast<int>(position)), LowByte(record.function_value3),
          LowByte(record.function_value2)};
}

KeyFunctionCode EncodeMouse(int value) {
  for (const auto& row : tables::kMouseFunctions) {
    if (row.in_catalogue && row.value == value) {
      return {kKindMouse, PatternByte(row.b1), PatternByte(row.b2), PatternByte(row.b3)};
    }
  }
  return {kKindMouse, 0, 0, 0};
}

KeyFunctionCode EncodeMultimedia(int value) {
  for (const auto& row : tables::kMultimediaFunctions) {
    if (row.in_catalogue && row.value == value) {
      return {kKindMultimedia, LowByte(row.usage), LowByte(row.usage >> 8), 0};
    }
  }
  return {kKindMultimedia, 0, 0, 0};
}

KeyFunctionCode EncodeShortcut(int value) {
  for (const auto& row : tables::kShortcutFunctions) {
    if (row.value == value) return {row.b0, row.b1, row.b2, 0};
  }
  return {kKindKey, 0, 0, 0};
}

// ---- Decoding

void DecodeKey(const KeyFunctionCode& code, KeyMappingRecord& record) {
  record.function_type = kFunctionKey;
  if (code.b1 == 0 || code.b2 != 0) {
    // A key, with or without modifiers; the modifiers are not named.
    record.function_value = code.b2;
    record.function_value2 = code.b1;
  } else if (std::has_single_bit(code.b1)) {
    // One modifier alone is that modifier's key.
    record.function_value = kFirstModifierKeyCode + std::countr_zero(code.b1);
  } else {
    // Several modifiers without a key stay a combination, so that writing the record
    // back gives the keyboard the same code.
    record.function_value2 = code.b1;
  }
  SetText(record, KeyCodeTable::KeyName(record.function_value));
}

void DecodeMouse(const KeyFunctionCode& code, KeyMappingRecord& record) {
  record.function_type = kFunctionMouse;
  for (const auto& row : tables::kMouseFunctions) {
    if (Matches(row.b1, code.b1) && Matches(row.b2, code.b2) && Matches(row.b3, code.b3)) {
      record.function_value = row.value;
      SetText(record, GetText(row.text));
      return;
    }
  }
}

void DecodeKeyboardFunction(const KeyFunctionCode& code, KeyMappingRecord& record) {
  record.function_type = kFunctionKeyboard;
  record.function_value = code.b1;
  for (const auto& row : tables::kKeyboardFunctions) {
    if (row.number == code.b1) SetText(record, GetText(row.text));
  }
}

void DecodeMultimedia(const KeyFunctionCode& code, KeyMappingRecord& record) {
  record.function_type = kFunctionMultimedia;
  record.function_value2 = code.b2;
  const int usage = code.b1 + 256 * code.b2;
  for (const auto& row : tables::kMultimediaFunctions) {
    if (row.usage == usage) {
      record.function_value = row.value;
      record.function_value3 = row.value;
      SetText(record, GetText(row.read_back_text));
      return;
    }
  }
}

// b1 is the macro's position in the list, as the encoder writes it; a position past the
// end names no macro and leaves the record at category 0.
void DecodeMacro(const KeyFunctionCode& code, std::span<const MacroRecord> macros,
                 KeyMappingRecord& record) {
  if (code.b1 >= macros.size()) return;
  const MacroRecord& macro = macros[code.b1];
  record.function_type = kFunctionMacro;
  record.function_value = macro.id;
  record.function_value2 = code.b3;  // play mode
  record.function_value3 = code.b2;  // repeat count
  SetText(record, KeyPageMacroName(macro.name));
}

}  // namespace

KeyFunctionCode EncodeKeyFunction(const KeyMappingRecord& record,
                                  std::span<const MacroRecord> macros) {
  switch (record.function_type) {
    case kFunctionCategory1:
      return {kKindCategory1, 0x03, 0x00, 0};
    case kFunctionKey:
      return EncodeKey(record);
    case kFunctionMacro:
      return EncodeMacro(record, macros);
    case kFunctionMouse:
      return EncodeMouse(record.function_value);
    case kFunctionMultimedia:
      return EncodeMultimedia(record.function_value);
    case kFunctionShortcut:
      return EncodeShortcut(record.function_value);
    case kFunctionKeyboard:
      return {kKindKeyboard, LowByte(record.function_value), 0, 0};
    default:
      return {};
  }
}

void DecodeKeyFunction(const KeyFunctionCode& code, std::span<const MacroRecord> macros,
                       KeyMappingRecord& record) {
  record.function_type = kFunctionNone;
  record.function_value = 0;
  record.function_value2 = 0;
  record.function_value3 = 0;
  switch (code.b0) {
    case kKindKey:
      DecodeKey(code, record);
      break;
    case kKindMouse:
      DecodeMouse(code, record);
      break;
    case kKindKeyboard:
      DecodeKeyboardFunction(code, record);
      break;
    case kKindMultimedia:
      DecodeMultimedia(code, record);
      break;
    case kKindMacro:
    case kKindMacroAlternative:
      DecodeMacro(code, macros, record);
      break;
    default:
      break;  // unknown kinds name nothing
  }
}

}  // namespace quorvex
