#pragma once
// What the key page stores when the user gives a key a function: a function picked from
// a list, a key combination, a macro play mode, and the restore of one key from the
// keyboard's reference table (a whole layer is restored with MergeKeyTable of
// remap/key_table_merge.h). Each operation reads the key's record of (profile, layer,
// key), changes its function columns and writes it back before the caller queues the
// download (worker task 9), so the download always reads the stored record. The key
// service (remap/key_functions.h) runs them and queues the download.
//
// Database work only; the results say why nothing was stored. A change is stored as a
// whole or not at all.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "db/records.h"

namespace quorvex {

class ProfileDatabase;

enum class AssignResult {
  kStored,
  kNoKey,               // no key selected (key code 0 or below)
  kNoRecord,            // the profile has no record for the key on that layer
  kNoChoice,            // nothing chosen in the list (empty label)
  kMacroWithoutEvents,  // a macro that records nothing cannot be assigned
  kNoSuchMacro,         // the macro is not (or no longer) in the library
  kMacroNotInMemory,    // the keyboard's macro memory cannot carry the whole macro
  kNoKeyIndex,          // restore: the key has no slot in the keyboard's key table
  kNoReferenceTable,    // restore: the keyboard reported no default functions for the layer
  kWriteFailed,         // the profile database failed; ProfileDatabase::LastError says why
};

// One entry of a function list: category, value and the label the list shows.
struct FunctionChoice {
  int category = 0;
  int value = 0;
  std::wstring label;
};

// What the user gives a key, as one change: a function from a list, a key combination,
// or a macro with its play mode.
enum class AssignmentKind { kListChoice, kCombination, kMacro };

struct KeyAssignment {
  AssignmentKind kind = AssignmentKind::kListChoice;
  // The list entry (kListChoice), or the macro (category 3, value = id, its label).
  FunctionChoice choice;
  // kCombination.
  int modifiers = 0;
  int combined_key = 0;  // 0: modifiers alone
  std::wstring key_text;
  // kMacro: a play mode 0..3 when given (else the list choice alone), and the repeat
  // count of play mode 0.
  int play_mode = -1;
  int repeat_count = 1;
};

// The list choice: category, value, value2 = 0, value3 = 0, description = label. For
// the macro category the macro must exist, have events and be carried whole by the
// keyboard's macro memory (CheckMacroAssignable).
[[nodiscard]] AssignResult AssignListFunction(ProfileDatabase& db, int profile_id, int layer,
                                              int key_code, const FunctionChoice& choice);

// The macro play mode of a key given macro `choice` (value = macro id): mode 0 keeps
// `repeat_count` (taken as 1 below 1 and 255 above 255) in value3; modes 1 to 3 leave
// value3 as stored. The macro itself takes the same play mode and repeat count, in the
// same transaction.
[[nodiscard]] AssignResult ApplyMacroPlayMode(ProfileDatabase& db, int profile_id, int layer,
                                              int key_code, const FunctionChoice& choice,
                                              int play_mode, int repeat_count);

// Modifier bits of the combination panel's toggles, in the panel's order.
inline constexpr int kModifierLeftCtrl = 0x01;
inline constexpr int kModifierLeftShift = 0x02;
inline constexpr int kModifierLeftAlt = 0x04;
inline constexpr int kModifierLeftWin = 0x08;
inline constexpr int kModifierRightCtrl = 0x10;
inline constexpr int kModifierRightShift = 0x20;
inline constexpr int kModifierRightAlt = 0x40;
inline constexpr int kModifierRightWin = 0x80;

// The description of a combination: the modifier names ("LCtrl", then "+ RShift" and so
// on, right Alt named "Alt"), then " + " and the key text; either part alone when the
// other is empty.
std::wstring CombinationDescription(int modifier_mask, const std::wstring& key_text);

// The modifier bit of a modifier key's code (Control, Shift, Alt, Win of either side,
// 0xE0 to 0xE7); 0 for any other key.
int ModifierBitOfKey(int key_code);

// The combination: category 2, value = key code (0 for modifiers alone), value2 = the
// modifier mask, value3 as stored. A modifier key as `combined_key` joins the mask.
[[nodiscard]] AssignResult AssignCombination(ProfileDatabase& db, int profile_id, int layer,
                                             int key_code, int modifier_mask, int combined_key,
                                             const std::wstring& key_text);

// Stores `assignment` as the key page does for its kind; a macro with a play mode is the
// list choice followed by the play mode, as one change.
[[nodiscard]] AssignResult AssignFunction(ProfileDatabase& db, int profile_id, int layer,
                                          int key_code, const KeyAssignment& assignment);

// The restore button of one key: the 4 bytes of the key's entry in the layer's reference
// table (entry i at byte 4 x i) decoded into its record.
[[nodiscard]] AssignResult RestoreKeyFunction(ProfileDatabase& db, int profile_id, int layer,
                                              int key_code, std::span<const std::uint8_t> table,
                                              const std::map<int, int>& key_index_by_code);

}  // namespace quorvex
