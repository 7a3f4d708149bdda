#pragma once
// The 21 patterns a music frame is painted with: bands, single colours and hue-based
// pictures, each filling a whole 256 x 64 image at a brightness 0..100.

#include <array>

#include "music/music_image.h"

namespace quorvex::music {

inline constexpr int kPatternCount = 21;
inline constexpr int kDefaultForegroundPattern = 17;
inline constexpr int kDefaultBackgroundPattern = 0;
inline constexpr int kDefaultBackgroundBrightness = 100;

// The brightness value v of a brightness 0..100 (out-of-range values are clamped):
// the integer part of brightness * 2.55.
int BrightnessValue(int brightness);

// A fixed colour drawn at value v: every channel x becomes x * v / 256.
Colour ScaleColour(Colour colour, int v);

// The integer hue conversion: hue in degrees (taken mod 360), saturation and value
// 0..255.
Colour HsvColour(int hue, int saturation, int value);

// Fills `image` with pattern `pattern` at `brightness`, with `hue` the renderer's
// hue in degrees (0..360). Numbers outside 0..20 paint black.
void FillPattern(int pattern, int brightness, float hue, MusicImage& image);

}  // namespace quorvex::music
