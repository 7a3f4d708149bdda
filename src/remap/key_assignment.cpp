#include "remap/key_assignment.h"

#include <algorithm>
#include <string_view>

#include "db/profile_database.h"
#include "protocol/key_tables.h"
#include "remap/key_function_category.h"
#include "remap/key_function_codec.h"
#include "remap/macro_assignability.h"

namespace quorvex {

namespace {

constexpr int kFirstModifierKey = 0xE0;

constexpr int kLowestRepeatCount = 1;
constexpr int kHighestRepeatCount = 255;

// The combination panel's toggles in the order their names are joined; the right Alt
// toggle is labelled "RALT" but named "Alt" in the description.
struct ModifierName {
  int bit;
  std::wstring_view name;
};

constexpr ModifierName kModifierNames[] = {
    {kModifierLeftCtrl, L"LCtrl"},  {kModifierLeftShift, L"LShift"},
    {kModifierLeftAlt, L"LAlt"},    {kModifierLeftWin, L"LWin"},
    {kModifierRightCtrl, L"RCtrl"}, {kModifierRightShift, L"RShift"},
    {kModifierRightAlt, L"Alt"},    {kModifierRightWin, L"RWin"},
};

// The reference entry of a key index; nothing when the table is too short for it.
bool EntryAt(std::span<const std::uint8_t> table, int index, KeyFunctionCode& code) {
  if (index < 0 || static_cast<std::size_t>(index) >= kKeyTableEntries) return false;
  const std::size_t offset = kKeyFunctionBytes * static_cast<std::size_t>(index);
  if (offset + kKeyFunctionBytes > table.size()) return false;
  code = KeyFunctionCode::FromBytes(table.subspan(offset, kKeyFunctionBytes));
  return true;
}

}  // namespace

AssignResult AssignListFunction(ProfileDatabase& db, int profile_id, int layer, int key_code,
                                const FunctionChoice& choice) {
  if (key_code <= 0) return AssignResult::kNoKey;
  if (choice.label.empty()) return AssignResult::kNoChoice;
  if (choice.category == kFunctionMacro) {
    switch (CheckMacroAssignable(db, choice.value)) {
      case MacroAssignability::kAssignable:
        break;
      case MacroAssignability::kReadFailed:
        return AssignResult::kWriteFailed;
      case MacroAssignability::kNoSuchMacro:
        return AssignResult::kNoSuchMacro;
      case MacroAssignability::kNoEvents:
        return AssignResult::kMacroWithoutEvents;
      case MacroAssignability::kNotInMemory:
        return AssignResult::kMacroNotInMemory;
    }
  }
  KeyMappingRecord record;
  if (!db.ReadKeyMapping(profile_id, layer, key_code, record)) return AssignResult::kNoRecord;
  record.function_type = choice.category;
  record.function_value = choice.value;
  record.function_value2 = 0;
  record.function_value3 = 0;
  record.function_text = choice.label;
  return db.UpdateKeyMapping(record) ? AssignResult::kStored : AssignResult::kWriteFailed;
}

AssignResult ApplyMacroPlayMode(ProfileDatabase& db, int profile_id, int layer, int key_code,
                                const FunctionChoice& choice, int play_mode, int repeat_count) {
  if (key_code <= 0) return AssignResult::kNoKey;
  if (choice.label.empty()) return AssignResult::kNoChoice;
  KeyMappingRecord record;
  if (!db.ReadKeyMapping(profile_id, layer, key_code, record)) return AssignResult::kNoRecord;
  const int mode = play_mode >= 1 && play_mode <= 3 ? play_mode : 0;
  // Only play mode 0 takes a count; the other modes show "1" in the disabled count box.
  const int count =
      mode == 0 ? std::clamp(repeat_count, kLowestRepeatCount, kHighestRepeatCount) : 1;
  record.function_type = kFunctionMacro;
  record.function_value = choice.value;
  record.function_value2 = mode;
  if (mode == 0) record.function_value3 = count;
  record.function_text = choice.label;
  // The macro page shows the play mode the key was last given.
  const bool stored = db.Atomically([&] {
    if (!db.UpdateKeyMapping(record)) return false;
    MacroRecord macro;
    if (!db.ReadMacro(choice.value, macro)) return true;
    return db.UpdateMacro(macro.id, macro.name, mode, count, macro.delay_type, macro.delay_time);
  });
  return stored ? AssignResult::kStored : AssignResult::kWriteFailed;
}

std::wstring CombinationDescription(int modifier_mask, const std::wstring& key_text) {
  std::wstring modifiers;
  for (const ModifierName& modifier : kModifierNames) {
    if ((modifier_mask & modifier.bit) == 0) continue;
    if (!modifiers.empty()) modifiers += L"+ ";
    modifiers += modifier.name;
  }
  if (!modifiers.empty() && !key_text.empty()) return modifiers + L" + " + key_text;
  return modifiers.empty() ? key_text : modifiers;
}

int ModifierBitOfKey(int key_code) {
  // The eight modifier keys, left Control (0xE0) to right GUI (0xE7), in the order of
  // the modifier byte's bits.
  if (key_code < kFirstModifierKey || key_code > kFirstModifierKey + 7) return 0;
  return 1 << (key_code - kFirstModifierKey);
}

AssignResult AssignCombination(ProfileDatabase& db, int profile_id, int layer, int key_code,
                               int modifier_mask, int combined_key, const std::wstring& key_text) {
  if (key_code < 1) return AssignResult::kNoKey;
  KeyMappingRecord record;
  if (!db.ReadKeyMapping(profile_id, layer, key_code, record)) return AssignResult::kNoRecord;
  // A modifier as the combination's key joins the modifiers: the keyboard takes key
  // codes only for other keys, and would read the modifier's code as another key.
  std::wstring shown_key = key_text;
  if (const int bit = ModifierBitOfKey(combined_key); bit != 0) {
    modifier_mask |= bit;
    combined_key = 0;
    shown_key.clear();
  }
  record.function_type = kFunctionKey;
  record.function_value = combined_key;
  record.function_value2 = modifier_mask & 0xFF;
  record.function_text = CombinationDescription(modifier_mask, shown_key);
  return db.UpdateKeyMapping(record) ? AssignResult::kStored : AssignResult::kWriteFailed;
}

AssignResult AssignFunction(ProfileDatabase& db, int profile_id, int layer, int key_code,
                            const KeyAssignment& assignment) {
  switch (assignment.kind) {
    case AssignmentKind::kListChoice:
      return AssignListFunction(db, profile_id, layer, key_code, assignment.choice);
    case AssignmentKind::kCombination:
      return AssignCombination(db, profile_id, layer, key_code, assignment.modifiers,
                               assignment.combined_key, assignment.key_text);
    case AssignmentKind::kMacro:
      break;
  }
  AssignResult result = AssignResult::kStored;
  const bool stored = db.Atomically([&] {
    result = AssignListFunction(db, profile_id, layer, key_code, assignment.choice);
    if (result == AssignResult::kStored && assignment.play_mode >= 0) {
      result = ApplyMacroPlayMode(db, profile_id, layer, key_code, assignment.choice,
                                  assignment.play_mode, assignment.repeat_count);
    }
    return result == AssignResult::kStored;
  });
  // A refused commit leaves nothing stored.
  if (!stored && result == AssignResult::kStored) return AssignResult::kWriteFailed;
  return result;
}

AssignResult RestoreKeyFunction(ProfileDatabase& db, int profile_id, int layer, int key_code,
                                std::span<const std::uint8_t> table,
                                const std::map<int, int>& key_index_by_code) {
  if (key_code < 1) return AssignResult::kNoKey;
  const auto index = key_index_by_code.find(key_code);
  KeyFunctionCode code;
  if (index == key_index_by_code.end() || !EntryAt(table, index->second, code)) {
    return AssignResult::kNoKeyIndex;
  }
  KeyMappingRecord record;
  if (!db.ReadKeyMapping(profile_id, layer, key_code, record)) return AssignResult::kNoRecord;
  std::vector<MacroRecord> macros;
  if (db.ReadAllMacros(macros) < 0) return AssignResult::kWriteFailed;
  DecodeKeyFunction(code, macros, record);
  return db.UpdateKeyMapping(record) ? AssignResult::kStored : AssignResult::kWriteFailed;
}

}  // namespace quorvex
