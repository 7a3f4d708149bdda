#pragma once
// A profile's light modes: the default mode table every profile starts with, the mode
// list of a zone with its active mode and the lighting switch, and which parameter
// controls a mode's `config_func` shows with which values.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "db/records.h"
#include "lighting/lighting_result.h"
#include "protocol/colour_value.h"
#include "protocol/lighting_commands.h"

namespace quorvex {

class ProfileDatabase;

inline constexpr int kBacklightZone = 0;
inline constexpr int kSecondaryZone = 1;
inline constexpr int kLightingZoneCount = 2;
// Rows above this mode are kept but never listed.
inline constexpr int kHighestListedMode = kPerKeyLightingMode;

// Bits of `config_func`: the parameter controls a mode offers.
inline constexpr int kConfigBrightness = 0x001;
inline constexpr int kConfigSpeed = 0x002;
inline constexpr int kConfigLeftRight = 0x004;
inline constexpr int kConfigUpDown = 0x008;  // only when kConfigLeftRight is clear
inline constexpr int kConfigPalette = 0x010;
inline constexpr int kConfigSwatch = 0x020;  // swatch, colourful box, apply button
inline constexpr int kConfigPerKey = 0x100;

inline constexpr int kLowestBrightness = 0;
inline constexpr int kHighestBrightness = 4;
inline constexpr int kLowestSpeed = 1;
inline constexpr int kHighestSpeed = 4;

enum LightDirection : int {
  kDirectionRight = 0,
  kDirectionLeft = 1,
  kDirectionUp = 2,
  kDirectionDown = 3
};

// The configuration value of the lighting switch: "1" on, "0" off.
inline constexpr std::wstring_view kEnableLightKey = L"enable_light";

struct DefaultLightMode {
  int zone = 0;
  int mode = 0;
  std::wstring_view name;  // language text key of the mode's name
  int config_func = 0;
};

// In insertion order: zone 0, then zone 1.
inline constexpr std::array<DefaultLightMode, 20> kDefaultLightModes = {{
    {0, 0, L"120", 0x000},  {0, 1, L"121", 0x033},  {0, 2, L"122", 0x033},   {0, 3, L"123", 0x033},
    {0, 4, L"124", 0x003},  {0, 5, L"125", 0x033},  {0, 6, L"126", 0x033},   {0, 7, L"127", 0x033},
    {0, 8, L"128", 0x033},  {0, 9, L"129", 0x033},  {0, 10, L"130", 0x033},  {0, 11, L"131", 0x003},
    {0, 12, L"132", 0x033}, {0, 13, L"133", 0x033}, {0, 128, L"136", 0x111}, {1, 0, L"120", 0x000},
    {1, 1, L"123", 0x000},  {1, 2, L"124", 0x000},  {1, 3, L"122", 0x000},   {1, 4, L"121", 0x000},
}};
// Active after the defaults are inserted; zone 1 has no active row, so it reads as 0.
inline constexpr int kDefaultActiveMode = 1;  // of zone 0

// Every default row's parameters.
inline constexpr int kDefaultBrightness = 4;
inline constexpr int kDefaultSpeed = 2;
inline constexpr int kDefaultColorful = 1;
inline constexpr ColourValue kDefaultColour = 0x0000FF;

// The nine preset colour buttons; a button's colour index is its place here.
inline constexpr std::array<ColourValue, 9> kPresetColours = {
    0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF7F, 0xFF0000, 0xFF007F, 0xFFFFFF, 0xFFFFFF, 0xFF00FF,
};

// The rows of the default mode table for a profile, in insertion order.
std::vector<LightRecord> DefaultLightRows(int profile_id);

// Inserts the default table when the profile has no lighting row at all (a profile with
// some rows keeps them as they are). kDone also when rows were there; kNotStored when the
// insertion failed, which leaves the profile without rows.
[[nodiscard]] LightingResult EnsureDefaultModes(ProfileDatabase& db, int profile_id);

// A zone's modes as the mode selector lists them.
struct ModeList {
  LightingResult result = LightingResult::kDone;  // kNotStored: defaults could not be added
  std::vector<LightRecord> rows;                  // mode 128 or below, in row order
  int active_mode = 0;                            // the stored active mode, 0 without one
  bool enabled = true;                            // "enable_light" is "1"
  int current_mode = 0;                           // active mode; 0 while lighting is off
};

// The defaults when the profile has no rows, then the zone's list, its active mode and
// the lighting switch.
[[nodiscard]] ModeList LoadModeList(ProfileDatabase& db, int profile_id, int zone);

enum class DirectionButtons { kHidden, kLeftRight, kUpDown };

// What the parameter controls show for a mode. Hidden sliders sit at 0.
struct ParameterControls {
  int config_func = 0;
  bool brightness_shown = false;
  int brightness = 0;
  bool speed_shown = false;
  int speed = 0;
  DirectionButtons direction_buttons = DirectionButtons::kHidden;
  LightDirection checked_direction = kDirectionRight;  // while the buttons are shown
  bool swatch_shown = false;                           // swatch and colourful box
  ColourValue swatch_colour = 0;
  bool colourful_checked = false;
  // The palette section: caption, picture, palette, R, G and B labels and fields, and
  // the nine preset buttons.
  bool palette_shown = false;
  std::array<uint8_t, 3> rgb_fields{};
  // The per-key mode: custom-mode caption and selector shown, per-key colouring on,
  // every key colour reset to 0 and every key check cleared.
  bool per_key = false;
  bool preset_buttons_shown = false;  // with the palette, or alone in zone 1 modes 3 and 4
  bool apply_shown = false;
  friend bool operator==(const ParameterControls&, const ParameterControls&) = default;
};

// The controls for a row (its group is the zone).
[[nodiscard]] ParameterControls ControlsFor(const LightRecord& row);

// The same for the row of (zone, mode), where `mode` is the page's current mode (0 while
// lighting is off); nothing when the row is missing (the controls then stay as they are).
[[nodiscard]] std::optional<ParameterControls> ReadParameterControls(ProfileDatabase& db,
                                                                     int profile_id, int zone,
                                                                     int mode);

// The mode and parameters a row holds, as the lighting commands send them.
[[nodiscard]] LightingParameters ParametersOf(const LightRecord& row);

}  // namespace quorvex
