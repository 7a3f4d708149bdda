#pragma once
// The macro library of the model's database: the default macros of a new database,
// display names, new, rename and delete, the delay settings and the stored events of
// a macro. Macros belong to the model, not to a profile, and keys address them on the
// keyboard by their position in the library (ascending id).
//
// Every write is checked; a result says what was stored and whether the keyboard's
// macro memory must be rewritten (worker task 11). Database only: nothing is sent and
// nothing is shown here.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/records.h"
#include "macro/macro_event.h"
#include "macro/macro_recorder.h"
#include "protocol/macro_image.h"

namespace quorvex {

class ProfileDatabase;

// The keyboard's macro memory has a slot for 32 macros; the library is kept to that.
inline constexpr int kMacroLimit = static_cast<int>(kMacroImageSlots);
// A database without macros starts with "M1" to "M16".
inline constexpr int kDefaultMacroCount = 16;
static_assert(kDefaultMacroCount <= kMacroLimit);
// How many numbers NewMacroName tries.
inline constexpr int kNewMacroNameTries = 1000;

enum class MacroStatus {
  kDone,
  kUnchanged,    // nothing to do (no selection, nothing changed)
  kNoSuchMacro,  // the macro is not (or no longer) in the database
  kLibraryFull,  // 32 macros
  kMemoryFull,   // the event capacity is used up
  kStoreFailed,  // the database did not take the write
};

// A macro as the macro page's list shows it.
struct MacroListItem {
  int id = 0;
  std::wstring name;         // display name (MacroDisplayName)
  std::wstring stored_name;  // as stored
  int events = 0;
};

struct MacroLibraryLoad {
  MacroStatus status = MacroStatus::kDone;  // kStoreFailed: the defaults were not created
  std::vector<MacroListItem> items;         // database order
};

// The library as the macro page loads it: a database without macros first gets the 16
// default macros (all or none, and only once when two programs load it together).
[[nodiscard]] MacroLibraryLoad LoadMacroLibrary(ProfileDatabase& db);

// Text 351, a space and the first number from 1 whose name is none of `names` (at most
// 1000 numbers are tried; the last is taken when all are used).
std::wstring NewMacroName(std::span<const std::wstring> names);

struct NewMacroResult {
  MacroStatus status = MacroStatus::kDone;  // kLibraryFull, kStoreFailed
  int id = 0;
  std::wstring name;
};

// A new macro named `name`, or NewMacroName(`names`, the names the list shows) without
// one, unless the library already holds 32 macros (checked in the same transaction as
// the insert).
[[nodiscard]] NewMacroResult NewMacro(ProfileDatabase& db, std::span<const std::wstring> names,
                                      std::wstring_view name = {});

struct RenameResult {
  MacroStatus status = MacroStatus::kDone;
  std::wstring shown_name;  // what the list item shows afterwards
};

// Stores `text` as the macro's name. An empty text is not stored: the stored name
// comes back (kUnchanged).
[[nodiscard]] RenameResult RenameMacro(ProfileDatabase& db, int macro_id, std::wstring_view text);

// ---- Delay settings (delay_type, delay_time)

struct DelaySettings {
  DelayMode mode = DelayMode::kMeasured;
  int fixed_delay = 0;  // kFixed only; 0 otherwise
};

[[nodiscard]] std::optional<DelaySettings> ReadDelaySettings(ProfileDatabase& db, int macro_id);

// The fixed-delay edit's text as a delay: an empty text reads as "10", numbers are
// limited to 1..10000. `text` is what the edit shows afterwards.
struct FixedDelayEdit {
  int delay = kDefaultEventDelay;
  std::wstring text;
  bool changed = false;  // the edit must show `text`
};
FixedDelayEdit ReadFixedDelayText(std::wstring_view text);

// Stores the delay settings, the macro's name and play settings written back as read.
[[nodiscard]] MacroStatus SaveDelaySettings(ProfileDatabase& db, int macro_id,
                                            const DelaySettings& settings);

// ---- Events

// The stored events in order; nothing when the macro does not exist.
[[nodiscard]] std::optional<std::vector<MacroEvent>> ReadMacroEvents(ProfileDatabase& db,
                                                                     int macro_id);

// Events that may still be stored: 761 minus those stored over all macros; 0 when the
// database cannot count them.
[[nodiscard]] int RemainingEventCapacity(ProfileDatabase& db);

struct SaveEventsResult {
  MacroStatus status = MacroStatus::kDone;
  bool send_macros = false;  // task 11 is due
};

// Replaces the macro's stored events by `events` in one transaction (the page's save
// after every edit). kNoSuchMacro when another program deleted the macro meanwhile.
[[nodiscard]] SaveEventsResult SaveMacroEvents(ProfileDatabase& db, int macro_id,
                                               std::span<const MacroEvent> events);

// SaveMacroEvents for a whole new event list from a script: refused with kMemoryFull,
// before anything is stored, when the stored events of all macros would pass the
// capacity of 761.
[[nodiscard]] SaveEventsResult ReplaceMacroEvents(ProfileDatabase& db, int macro_id,
                                                  std::span<const MacroEvent> events);

}  // namespace quorvex
