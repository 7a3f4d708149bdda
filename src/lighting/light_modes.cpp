#include "lighting/light_modes.h"

#include <algorithm>
#include <string>

#include "db/profile_database.h"

namespace quorvex {

namespace {

constexpr ColourValue kColourfulFields = 0x0000FF;  // the fields show red while colourful

bool Has(int config_func, int bit) {
  return (config_func & bit) != 0;
}

}  // namespace

std::vector<LightRecord> DefaultLightRows(int profile_id) {
  std::vector<LightRecord> rows;
  rows.reserve(kDefaultLightModes.size());
  for (const DefaultLightMode& mode : kDefaultLightModes) {
    LightRecord row;
    row.profile = profile_id;
    row.name = std::wstring(mode.name);
    row.group = mode.zone;
    row.mode = mode.mode;
    row.brightness = kDefaultBrightness;
    row.speed = kDefaultSpeed;
    row.direction = kDirectionRight;
    row.colorful = kDefaultColorful;
    row.color_index = 0;
    row.color_value = static_cast<int>(kDefaultColour);
    row.config_function = mode.config_func;
    row.status = mode.zone == kBacklightZone && mode.mode == kDefaultActiveMode ? 1 : 0;
    rows.push_back(std::move(row));
  }
  return rows;
}

LightingResult EnsureDefaultModes(ProfileDatabase& db, int profile_id) {
  switch (db.InsertLightRowsIfNone(profile_id, DefaultLightRows(profile_id))) {
    case ProfileDatabase::LightRowsInsert::kInserted:
    case ProfileDatabase::LightRowsInsert::kPresent:
      return LightingResult::kDone;
    case ProfileDatabase::LightRowsInsert::kFailed:
      break;
  }
  return LightingResult::kNotStored;
}

ModeList LoadModeList(ProfileDatabase& db, int profile_id, int zone) {
  ModeList list;
  list.result = EnsureDefaultModes(db, profile_id);
  if (list.result != LightingResult::kDone) return list;
  db.ReadLightRows(profile_id, zone, list.rows);
  std::erase_if(list.rows, [](const LightRecord& row) { return row.mode > kHighestListedMode; });
  list.active_mode = db.ReadSelectedLightMode(profile_id, zone);
  std::wstring enabled;
  list.enabled =
      db.ReadConfigValue(profile_id, std::wstring(kEnableLightKey), enabled) && enabled == L"1";
  list.current_mode = list.enabled ? list.active_mode : 0;
  return list;
}

ParameterControls ControlsFor(const LightRecord& row) {
  const int config = row.config_function;
  ParameterControls c;
  c.config_func = config;
  c.brightness_shown = Has(config, kConfigBrightness);
  c.brightness = c.brightness_shown ? row.brightness : 0;
  c.speed_shown = Has(config, kConfigSpeed);
  c.speed = c.speed_shown ? row.speed : 0;
  if (Has(config, kConfigLeftRight)) {
    c.direction_buttons = DirectionButtons::kLeftRight;
    c.checked_direction = row.direction == kDirectionLeft ? kDirectionLeft : kDirectionRight;
  } else if (Has(config, kConfigUpDown)) {
    c.direction_buttons = DirectionButtons::kUpDown;
    c.checked_direction = row.direction == kDirectionUp ? kDirectionUp : kDirectionDown;
  }
  c.swatch_shown = Has(config, kConfigSwatch);
  if (c.swatch_shown) {
    c.swatch_colour = ColourFromStored(row.color_value);
    c.colourful_checked = row.colorful == 1;
  }
  c.per_key = Has(config, kConfigPerKey);
  c.palette_shown = Has(config, kConfigPalette) || c.per_key;
  if (c.palette_shown) {
    const ColourValue shown =
        row.colorful == 1 ? kColourfulFields : ColourFromStored(row.color_value);
    c.rgb_fields = {RedOf(shown), GreenOf(shown), BlueOf(shown)};
  }
  c.preset_buttons_shown = c.palette_shown || UsesColourIndex(row.group, row.mode);
  c.apply_shown = c.swatch_shown || c.per_key;
  return c;
}

std::optional<ParameterControls> ReadParameterControls(ProfileDatabase& db, int profile_id,
                                                       int zone, int mode) {
  LightRecord row;
  if (!db.ReadLightRow(profile_id, zone, mode, row)) return std::nullopt;
  return ControlsFor(row);
}

LightingParameters ParametersOf(const LightRecord& row) {
  return {row.mode,
          row.brightness,
          row.speed,
          row.direction,
          row.colorful,
          row.color_index,
          ColourFromStored(row.color_value)};
}

}  // namespace quorvex
