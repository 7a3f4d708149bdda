#include "lighting/lighting_changes.h"

#include <algorithm>
#include <functional>
#include <string>

#include "db/profile_database.h"

namespace quorvex {

namespace {

bool IsPerKeyMode(int mode) {
  return mode >= kPerKeyLightingMode;
}

// The switch's value, and whether it is really stored: an update of a profile without
// the configuration row matches nothing and would otherwise pass for success.
bool StoreLightingSwitch(ProfileDatabase& db, int profile_id, bool on) {
  const std::wstring key(kEnableLightKey);
  if (!db.UpdateConfigValue(profile_id, key, on ? L"1" : L"0")) return false;
  std::wstring stored;
  return db.ReadConfigValue(profile_id, key, stored);
}

LightingResult FromEdit(ProfileDatabase::LightRowEdit edit) {
  switch (edit) {
    case ProfileDatabase::LightRowEdit::kStored:
      return LightingResult::kDone;
    case ProfileDatabase::LightRowEdit::kNoRow:
      return LightingResult::kNoRow;
    case ProfileDatabase::LightRowEdit::kFailed:
      break;
  }
  return LightingResult::kNotStored;
}

// Edits the target's row; once stored, the change sends the mode with `rule`.
LightingChange EditAndSend(ProfileDatabase& db, const LightTarget& target, QueueRule rule,
                           const std::function<void(LightRecord&)>& edit) {
  LightingChange change;
  change.current_mode = target.mode;
  change.result = FromEdit(db.EditLightRow(target.profile, target.zone, target.mode, edit));
  if (change.result == LightingResult::kDone) change.tasks.push_back(SendModeTask(target, rule));
  return change;
}

// Gives the row one colour; true when it was colourful before.
bool TakeColour(LightRecord& row, ColourValue colour) {
  const bool was_colourful = row.colorful == 1;
  row.color_value = static_cast<int>(colour & kColourMask);
  row.colorful = 0;
  return was_colourful;
}

}  // namespace

LightingTaskRequest SendModeTask(const LightTarget& target, QueueRule rule) {
  if (IsPerKeyMode(target.mode)) return {CustomModeTask(target.profile), rule};
  return {LightingModeTask(target.profile, target.zone, target.mode), rule};
}

std::vector<LightingTaskRequest> EnterCustomModeTasks(int profile_id) {
  return {{CustomModeTask(profile_id)}, {ReadKeyColoursTask(profile_id)}};
}

LightingChange ChooseMode(ProfileDatabase& db, int profile_id, int zone, int mode) {
  LightingChange change;
  LightRecord row;
  if (mode > kHighestListedMode || !db.ReadLightRow(profile_id, zone, mode, row)) {
    change.result = LightingResult::kNoRow;
    return change;
  }
  if (!db.SelectLightMode(profile_id, zone, mode) || !StoreLightingSwitch(db, profile_id, true)) {
    change.result = LightingResult::kNotStored;
    return change;
  }
  change.result = LightingResult::kDone;
  change.current_mode = mode;
  if (IsPerKeyMode(mode)) {
    change.tasks = EnterCustomModeTasks(profile_id);
  } else {
    change.tasks.push_back(SendModeTask({profile_id, zone, mode}));
  }
  return change;
}

LightingChange SetLightingSwitch(ProfileDatabase& db, int profile_id, int zone, bool on) {
  LightingChange change;
  if (!StoreLightingSwitch(db, profile_id, on)) {
    change.result = LightingResult::kNotStored;
    return change;
  }
  change.result = LightingResult::kDone;
  change.current_mode = on ? db.ReadSelectedLightMode(profile_id, zone) : 0;
  if (IsPerKeyMode(change.current_mode)) {
    change.tasks = EnterCustomModeTasks(profile_id);
  } else {
    change.tasks.push_back(SendModeTask({profile_id, zone, change.current_mode}));
  }
  return change;
}

LightingChange SetBrightness(ProfileDatabase& db, const LightTarget& target, int brightness) {
  const int value = std::clamp(brightness, kLowestBrightness, kHighestBrightness);
  return EditAndSend(db, target, QueueRule::kAppend,
                     [value](LightRecord& row) { row.brightness = value; });
}

LightingChange SetSpeed(ProfileDatabase& db, const LightTarget& target, int speed) {
  const int value = std::clamp(speed, kLowestSpeed, kHighestSpeed);
  return EditAndSend(db, target, QueueRule::kAppend,
                     [value](LightRecord& row) { row.speed = value; });
}

LightingChange SetDirection(ProfileDatabase& db, const LightTarget& target,
                            LightDirection direction) {
  const int value = std::clamp<int>(direction, kDirectionRight, kDirectionDown);
  return EditAndSend(db, target, QueueRule::kAppend,
                     [value](LightRecord& row) { row.direction = value; });
}

LightingChange SetColourful(ProfileDatabase& db, const LightTarget& target, bool colourful) {
  ColourValue colour = 0;
  LightingChange change =
      EditAndSend(db, target, QueueRule::kAppend, [&colour, colourful](LightRecord& row) {
        row.colorful = colourful ? 1 : 0;
        colour = ColourFromStored(row.color_value);
      });
  change.colour = colour;
  return change;
}

LightingChange SetColour(ProfileDatabase& db, const LightTarget& target, ColourValue colour) {
  bool was_colourful = false;
  LightingChange change = EditAndSend(db, target, QueueRule::kIfIdle, [&](LightRecord& row) {
    was_colourful = TakeColour(row, colour);
  });
  change.colour = colour & kColourMask;
  change.colourful_cleared = change.result == LightingResult::kDone && was_colourful;
  return change;
}

LightingChange ChoosePreset(ProfileDatabase& db, const LightTarget& target, int preset) {
  LightingChange change;
  change.current_mode = target.mode;
  if (preset < 0 || static_cast<std::size_t>(preset) >= kPresetColours.size()) return change;
  change.colour = kPresetColours[static_cast<std::size_t>(preset)];
  bool per_key = false;
  bool was_colourful = false;
  change.result =
      FromEdit(db.EditLightRow(target.profile, target.zone, target.mode, [&](LightRecord& row) {
        row.color_index = preset;
        per_key = (row.config_function & kConfigPerKey) != 0;
        if (!per_key) was_colourful = TakeColour(row, change.colour);
      }));
  if (change.result != LightingResult::kDone) return change;
  change.colourful_cleared = was_colourful;
  if (!per_key) change.tasks.push_back(SendModeTask(target, QueueRule::kIfIdle));
  return change;
}

LightingChange Apply(const LightTarget& target, std::optional<KeyColour> current_key) {
  LightingChange change;
  change.current_mode = target.mode;
  if (!IsPerKeyMode(target.mode)) {
    change.result = LightingResult::kDone;
    change.tasks.push_back(SendModeTask(target));
  } else if (current_key && current_key->key_code > 0) {
    change.result = LightingResult::kDone;
    change.tasks.push_back({KeyColourTask(target.profile, {*current_key})});
  }
  return change;
}

KeyViewMode KeyViewModeFor(int current_mode, bool key_selection_on) {
  return IsPerKeyMode(current_mode) || key_selection_on ? KeyViewMode::kKeySelection
                                                        : KeyViewMode::kDisplay;
}

ZoneChange ChangeZone(ProfileDatabase& db, int profile_id, int zone, bool key_selection_on) {
  ZoneChange change;
  change.modes = LoadModeList(db, profile_id, zone);
  change.key_selection_on = key_selection_on;
  if (zone != kBacklightZone) {
    change.view_mode = KeyViewMode::kDisplay;
  } else if (IsPerKeyMode(change.modes.current_mode)) {
    change.view_mode = KeyViewMode::kKeySelection;
    change.key_selection_on = false;
    if (change.modes.result == LightingResult::kDone)
      change.tasks = EnterCustomModeTasks(profile_id);
  } else {
    change.view_mode = KeyViewModeFor(change.modes.current_mode, key_selection_on);
  }
  return change;
}

}  // namespace quorvex
