#include "remap/macro_assignability.h"

#include <algorithm>
#include <vector>

#include "app/text_ids.h"
#include "db/profile_database.h"
#include "protocol/macro_image.h"

namespace quorvex {

MacroAssignability CheckMacroAssignable(ProfileDatabase& db, int macro_id) {
  std::vector<MacroRecord> macros;
  if (db.ReadAllMacros(macros) < 0) return MacroAssignability::kReadFailed;
  const auto found = std::ranges::find(macros, macro_id, &MacroRecord::id);
  if (found == macros.end()) return MacroAssignability::kNoSuchMacro;
  const auto position = static_cast<std::size_t>(found - macros.begin());
  std::vector<int> counts;
  for (std::size_t i = 0; i <= position; ++i) {
    const int events = db.CountMacroEvents(macros[i].id);
    if (events < 0) return MacroAssignability::kReadFailed;
    counts.push_back(events);
  }
  if (counts[position] == 0) return MacroAssignability::kNoEvents;
  return PlaceMacros(counts)[position].Whole() ? MacroAssignability::kAssignable
                                               : MacroAssignability::kNotInMemory;
}

int RefusalText(MacroAssignability assignability) {
  switch (assignability) {
    case MacroAssignability::kAssignable:
    case MacroAssignability::kReadFailed:
      return 0;
    case MacroAssignability::kNoEvents:
      return kTextMacroHasNoEvents;
    case MacroAssignability::kNoSuchMacro:
      return kTextMacroGone;
    case MacroAssignability::kNotInMemory:
      return kTextMacroNotInMemory;
  }
  return 0;
}

}  // namespace quorvex
