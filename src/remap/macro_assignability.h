#pragma once
// Whether a key may be given a macro: the macro must exist, record something, and be
// carried whole by the keyboard's macro memory (one of the first 32 macros, with all
// its events inside the 4000 bytes). A macro outside the memory would leave the key
// doing nothing, or playing part of the macro, without a word.

namespace quorvex {

class ProfileDatabase;

enum class MacroAssignability {
  kAssignable,
  kNoSuchMacro,
  kNoEvents,
  kNotInMemory,
  kReadFailed,  // the database could not tell (ProfileDatabase::LastError)
};

[[nodiscard]] MacroAssignability CheckMacroAssignable(ProfileDatabase& db, int macro_id);

// The message that explains a refusal (text 232, 3305 or 3306); 0 for kAssignable and
// kReadFailed, which the caller reports with the database's message.
int RefusalText(MacroAssignability assignability);

}  // namespace quorvex
