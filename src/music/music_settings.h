#pragma once
// The values the renderer takes from a profile's music row (t_musiclayer_data); the
// defaults hold until the first profile's settings are loaded.

#include "db/records.h"
#include "music/music_patterns.h"
#include "music/spectrum_analyzer.h"

namespace quorvex::music {

struct MusicSettings {
  int amplitude = kDefaultAmplitude;                         // fore_amplitude
  int foreground = kDefaultForegroundPattern;                // foremode
  int background = kDefaultBackgroundPattern;                // backmode
  int background_brightness = kDefaultBackgroundBrightness;  // backb_right

  bool operator==(const MusicSettings&) const = default;
};

inline MusicSettings SettingsFromMusicLayer(const MusicLayerRecord& row) {
  return {row.foreground_amplitude, row.foreground_mode, row.background_mode,
          row.background_brightness};
}

}  // namespace quorvex::music
