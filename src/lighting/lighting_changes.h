#pragma once
// What the lighting page and `quorvexctl light` change: the mode of a zone, the lighting
// switch, a mode's parameters and colour, apply, and the zone shown. Each change is
// stored first; only when it was stored does the result name the worker tasks to queue,
// in order, with the values they carry. Nothing here queues or talks to the keyboard.
//
// A change of a mode's row reads and writes it in one transaction, so that the page and
// quorvexctl (or two scripts) working on the same profile never undo each other's
// changes.

#include <optional>
#include <vector>

#include "lighting/light_modes.h"
#include "lighting/lighting_result.h"
#include "lighting/lighting_tasks.h"

namespace quorvex {

class ProfileDatabase;

// The row a change is for: the page's current profile, zone and mode.
struct LightTarget {
  int profile = 0;
  int zone = 0;
  int mode = 0;
};

struct LightingChange {
  LightingResult result = LightingResult::kNothingToDo;
  std::vector<LightingTaskRequest> tasks;  // empty unless result is kDone
  int current_mode = 0;                    // the page's current mode afterwards
  bool colourful_cleared = false;          // the colourful box is to be unchecked
  ColourValue colour = 0;                  // the colour the change stored or chose
  bool queued = false;                     // the service queued the tasks
};

// The task that sends a mode: 13 for the ordinary modes, 12 for the per-key mode.
[[nodiscard]] LightingTaskRequest SendModeTask(const LightTarget& target,
                                               QueueRule rule = QueueRule::kAppend);
// Entering the per-key mode: send it (12), then read the keyboard's key colours (14).
[[nodiscard]] std::vector<LightingTaskRequest> EnterCustomModeTasks(int profile_id);

// A mode chosen in the selector: it becomes the zone's only active mode and lighting is
// switched on. Tasks: 13, or 12 and 14 for the per-key mode (the page then shows the
// custom-mode selector's first item, the key view in selection mode and the
// key-selection switch off). kNoRow for a mode the zone does not list.
[[nodiscard]] LightingChange ChooseMode(ProfileDatabase& db, int profile_id, int zone, int mode);

// The lighting switch. Off keeps the active mode and sends mode 0 of the zone; on sends
// the active mode again (the per-key mode with tasks 12 and 14, since task 13 never
// sends it). The result's current mode is 0 while off.
[[nodiscard]] LightingChange SetLightingSwitch(ProfileDatabase& db, int profile_id, int zone,
                                               bool on);

// Parameters of the target's row, clamped to their ranges (brightness 0..4, speed 1..4,
// direction 0..3); task: SendModeTask.
[[nodiscard]] LightingChange SetBrightness(ProfileDatabase& db, const LightTarget& target,
                                           int brightness);
[[nodiscard]] LightingChange SetSpeed(ProfileDatabase& db, const LightTarget& target, int speed);
[[nodiscard]] LightingChange SetDirection(ProfileDatabase& db, const LightTarget& target,
                                          LightDirection direction);
// The colourful box; the result's colour is the row's colour, which the swatch and the R,
// G and B fields show once the box is unchecked.
[[nodiscard]] LightingChange SetColourful(ProfileDatabase& db, const LightTarget& target,
                                          bool colourful);

// A colour from the palette or the R, G and B fields for a mode without per-key
// colouring: the row's colour, and single-colour rendering (colourful_cleared says
// whether the row was colourful). The task is queued only when the queue is empty.
[[nodiscard]] LightingChange SetColour(ProfileDatabase& db, const LightTarget& target,
                                       ColourValue colour);

// Preset button 0..8: the row keeps the button's index; without per-key colouring it
// also takes the button's colour as SetColour does. In the per-key mode nothing is
// queued: the page colours the checked keys with the result's colour (custom_lighting.h).
// kNothingToDo for another index.
[[nodiscard]] LightingChange ChoosePreset(ProfileDatabase& db, const LightTarget& target,
                                          int preset);

// The apply button: task 13 for the ordinary modes; in the per-key mode task 15 with the
// key view's current key and its colour (nothing without a current key).
[[nodiscard]] LightingChange Apply(const LightTarget& target, std::optional<KeyColour> current_key);

enum class KeyViewMode { kDisplay = 100, kKeySelection = 103 };

// The key view's mode on the lighting page: key selection for the per-key mode or while
// the key-selection switch is on.
[[nodiscard]] KeyViewMode KeyViewModeFor(int current_mode, bool key_selection_on);

struct ZoneChange {
  ModeList modes;
  KeyViewMode view_mode = KeyViewMode::kDisplay;
  bool key_selection_on = false;           // the switch's state afterwards
  std::vector<LightingTaskRequest> tasks;  // 12 and 14 when zone 0 shows the per-key mode
  bool queued = false;                     // the service queued the tasks
};

// Another zone tab: its mode list; the key view shows zone 1 in display mode, zone 0 in
// the per-key mode with the keyboard's colours read again (key-selection switch off),
// and otherwise as the switch says. Nothing else is sent.
[[nodiscard]] ZoneChange ChangeZone(ProfileDatabase& db, int profile_id, int zone,
                                    bool key_selection_on);

}  // namespace quorvex
