#include "macro/macro_library.h"

#include <algorithm>

#include "app/language_text.h"
#include "app/text_ids.h"
#include "app/trace.h"
#include "db/profile_database.h"
#include "remap/macro_display_name.h"

namespace quorvex {

namespace {

std::vector<std::wstring> DefaultMacroNames() {
  std::vector<std::wstring> names;
  for (int n = 1; n <= kDefaultMacroCount; ++n) names.push_back(L"M" + std::to_wstring(n));
  return names;
}

MacroListItem ListItem(ProfileDatabase& db, const MacroRecord& macro) {
  return {macro.id, MacroDisplayName(macro.name), macro.name, db.CountMacroEvents(macro.id)};
}

}  // namespace

MacroLibraryLoad LoadMacroLibrary(ProfileDatabase& db) {
  MacroLibraryLoad load;
  std::vector<MacroRecord> macros;
  if (db.ReadAllMacros(macros) == 0) {
    // Inserted only into an empty library, so that two programs loading the same new
    // database together create them once. When this insert finds macros already,
    // the other program made them; the read below tells.
    const bool created =
        !db.InsertMacrosWithinLimit(DefaultMacroNames(), kDefaultMacroCount).empty();
    if (db.ReadAllMacros(macros) == 0) {
      Trace("LoadMacroLibrary: no default macros (%s)\n",
            created ? "read failed" : "insert failed");
      load.status = MacroStatus::kStoreFailed;
      return load;
    }
  }
  for (const MacroRecord& macro : macros) load.items.push_back(ListItem(db, macro));
  return load;
}

std::wstring NewMacroName(std::span<const std::wstring> names) {
  const std::wstring base = GetText(kTextMacroNameWord);
  std::wstring name;
  for (int n = 1; n <= kNewMacroNameTries; ++n) {
    name = base + L" " + std::to_wstring(n);
    if (std::ranges::find(names, name) == names.end()) break;
  }
  return name;
}

NewMacroResult NewMacro(ProfileDatabase& db, std::span<const std::wstring> names,
                        std::wstring_view name) {
  NewMacroResult result;
  result.name = name.empty() ? NewMacroName(names) : std::wstring(name);
  const std::vector<int> ids = db.InsertMacrosWithinLimit({result.name}, kMacroLimit);
  if (ids.empty()) {
    std::vector<MacroRecord> macros;
    result.status = db.ReadAllMacros(macros) >= kMacroLimit ? MacroStatus::kLibraryFull
                                                            : MacroStatus::kStoreFailed;
    return result;
  }
  result.id = ids.front();
  return result;
}

RenameResult RenameMacro(ProfileDatabase& db, int macro_id, std::wstring_view text) {
  RenameResult result;
  MacroRecord macro;
  if (!db.ReadMacro(macro_id, macro)) {
    result.status = MacroStatus::kNoSuchMacro;
    return result;
  }
  if (text.empty()) {
    result.status = MacroStatus::kUnchanged;
    result.shown_name = macro.name;
    return result;
  }
  result.shown_name = std::wstring(text);
  if (!db.RenameMacro(macro_id, result.shown_name)) {
    result.status = MacroStatus::kStoreFailed;
    result.shown_name = MacroDisplayName(macro.name);
  }
  return result;
}

std::optional<DelaySettings> ReadDelaySettings(ProfileDatabase& db, int macro_id) {
  MacroRecord macro;
  if (!db.ReadMacro(macro_id, macro)) return std::nullopt;
  DelaySettings settings;
  switch (macro.delay_type) {
    case static_cast<int>(DelayMode::kDefault):
      settings.mode = DelayMode::kDefault;
      break;
    case static_cast<int>(DelayMode::kFixed):
      settings.mode = DelayMode::kFixed;
      settings.fixed_delay = macro.delay_time;
      break;
    default:
      settings.mode = DelayMode::kMeasured;
      break;
  }
  return settings;
}

FixedDelayEdit ReadFixedDelayText(std::wstring_view text) {
  FixedDelayEdit result;
  if (text.empty()) {
    result.delay = kDefaultEventDelay;
    result.changed = true;
  } else {
    const int number = NumberInText(text);
    result.delay = ClampPause(number);
    result.changed = result.delay != number;
  }
  result.text = result.changed ? std::to_wstring(result.delay) : std::wstring(text);
  return result;
}

MacroStatus SaveDelaySettings(ProfileDatabase& db, int macro_id, const DelaySettings& settings) {
  MacroRecord macro;
  if (!db.ReadMacro(macro_id, macro)) return MacroStatus::kNoSuchMacro;
  const int delay = settings.mode == DelayMode::kFixed ? settings.fixed_delay : 0;
  if (!db.UpdateMacro(macro_id, macro.name, macro.play_type, macro.play_count,
                      static_cast<int>(settings.mode), delay)) {
    return MacroStatus::kStoreFailed;
  }
  return MacroStatus::kDone;
}

std::optional<std::vector<MacroEvent>> ReadMacroEvents(ProfileDatabase& db, int macro_id) {
  MacroRecord macro;
  if (!db.ReadMacro(macro_id, macro)) return std::nullopt;
  std::vector<MacroEventRecord> records;
  db.ReadMacroEvents(macro_id, records);
  std::vector<MacroEvent> events;
  events.reserve(records.size());
  for (const MacroEventRecord& record : records) events.push_back(FromRecord(record));
  return events;
}

int RemainingEventCapacity(ProfileDatabase& db) {
  const int stored = db.CountAllMacroEvents();
  // A count that failed leaves no room rather than all of it.
  return stored < 0 ? 0 : kMacroEventCapacity - stored;
}

SaveEventsResult SaveMacroEvents(ProfileDatabase& db, int macro_id,
                                 std::span<const MacroEvent> events) {
  SaveEventsResult result;
  std::vector<MacroEventRecord> records;
  records.reserve(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    records.push_back(ToRecord(events[i], macro_id, static_cast<int>(i)));
  }
  if (!db.ReplaceMacroEvents(macro_id, records)) {
    MacroRecord macro;
    result.status =
        db.ReadMacro(macro_id, macro) ? MacroStatus::kStoreFailed : MacroStatus::kNoSuchMacro;
    return result;
  }
  result.send_macros = true;
  return result;
}

SaveEventsResult ReplaceMacroEvents(ProfileDatabase& db, int macro_id,
                                    std::span<const MacroEvent> events) {
  MacroRecord macro;
  if (!db.ReadMacro(macro_id, macro)) return {MacroStatus::kNoSuchMacro, false};
  const int all = db.CountAllMacroEvents();
  const int own = db.CountMacroEvents(macro_id);
  if (all < 0 || own < 0) return {MacroStatus::kStoreFailed, false};
  const long long others = all - own;
  if (others + static_cast<long long>(events.size()) > kMacroEventCapacity) {
    return {MacroStatus::kMemoryFull, false};
  }
  return SaveMacroEvents(db, macro_id, events);
}

}  // namespace quorvex
