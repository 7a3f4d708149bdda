#pragma once
// The per-key custom mode (zone 0, mode 128): key hits in selection mode and colours
// given to keys. The profile keeps a copy of the key view's colours in colour set 128,
// always replaced as a whole; the keyboard's own table is what the page shows (task 14
// reads it back when the mode is entered), and the copy is what the keyboard gets when
// the profile becomes active.

#include <optional>
#include <span>
#include <vector>

#include "lighting/lighting_result.h"
#include "lighting/lighting_tasks.h"
#include "protocol/lighting_commands.h"

namespace quorvex {

class ProfileDatabase;

// The stored copy's colour set: the per-key mode's number.
inline constexpr int kCustomColourSet = kPerKeyLightingMode;

// A key item of the key view.
struct ViewKey {
  int key_code = 0;
  ColourValue colour = 0;
  bool checked = false;
  friend bool operator==(const ViewKey&, const ViewKey&) = default;
};

// The stored copy, in the order it was stored; nothing when it could not be read.
[[nodiscard]] std::optional<std::vector<KeyColour>> ReadKeyColours(ProfileDatabase& db,
                                                                   int profile_id);

// Replaces the stored copy with one row per key, in the order given.
[[nodiscard]] LightingResult StoreKeyColours(ProfileDatabase& db, int profile_id,
                                             std::span<const KeyColour> keys);
[[nodiscard]] LightingResult StoreKeyColours(ProfileDatabase& db, int profile_id,
                                             std::span<const ViewKey> keys);

struct KeyHit {
  LightingResult result = LightingResult::kNothingToDo;
  std::vector<LightingTaskRequest> tasks;
  // Whether the palette, the R, G and B fields and the preset buttons are enabled
  // afterwards (a key is checked); unset when the hit changes nothing.
  std::optional<bool> colour_inputs_enabled;
  bool queued = false;  // the service queued the tasks
};

// A key hit on the key view while the lighting page is shown. Outside the per-key mode
// nothing happens. With a current key (code above 0) the stored copy takes the view's
// colours and task 15 sends the current key's colour; then the colour inputs follow
// whether any key is checked.
[[nodiscard]] KeyHit HitKey(ProfileDatabase& db, int profile_id, int current_mode, int current_key,
                            std::span<const ViewKey> view);

struct KeyColouring {
  LightingResult result = LightingResult::kNothingToDo;
  std::vector<ViewKey> view;  // the key view with the colours given
  std::vector<LightingTaskRequest> tasks;
  bool queued = false;  // the service queued the tasks
};

// Gives each key of `changes` its colour on the view (a key the view does not hold is
// added at its end), replaces the stored copy with the whole view and sends the changed
// keys (task 15, queued only when the queue is empty). Every changed key is sent, so the keyboard
// ends up showing what the view shows. kNothingToDo without changes.
[[nodiscard]] KeyColouring ColourKeys(ProfileDatabase& db, int profile_id,
                                      std::span<const ViewKey> view,
                                      std::span<const KeyColour> changes);

// A colour chosen in the per-key mode (palette, fields, preset): every checked key takes
// it, as ColourKeys. kNothingToDo while no key is checked.
[[nodiscard]] KeyColouring ColourCheckedKeys(ProfileDatabase& db, int profile_id,
                                             std::span<const ViewKey> view, ColourValue colour);

}  // namespace quorvex
