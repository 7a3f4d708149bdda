#pragma once
// Colour values as the database, the key view and the keyboard commands share them:
// red in bits 0..7, green in 8..15, blue in 16..23, zero above (255 is pure red). The
// keyboard takes a mode's colour as hue, saturation and value bytes instead.

#include <algorithm>
#include <cstdint>

namespace quorvex {

using ColourValue = uint32_t;

inline constexpr ColourValue kColourMask = 0xFFFFFF;

constexpr uint8_t RedOf(ColourValue colour) {
  return static_cast<uint8_t>(colour & 0xFF);
}
constexpr uint8_t GreenOf(ColourValue colour) {
  return static_cast<uint8_t>((colour >> 8) & 0xFF);
}
constexpr uint8_t BlueOf(ColourValue colour) {
  return static_cast<uint8_t>((colour >> 16) & 0xFF);
}
constexpr ColourValue ColourFromRgb(uint8_t red, uint8_t green, uint8_t blue) {
  return ColourValue{red} | (ColourValue{green} << 8) | (ColourValue{blue} << 16);
}
// A colour value as a database row holds it (a signed column that a file or an older
// program may have filled with anything); bits above blue are dropped.
constexpr ColourValue ColourFromStored(int stored) {
  return static_cast<ColourValue>(stored) & kColourMask;
}

// Hue 0..255 stands for 0..360 degrees.
struct HsvBytes {
  uint8_t hue = 0;
  uint8_t saturation = 0;
  uint8_t value = 0;
  friend constexpr bool operator==(const HsvBytes&, const HsvBytes&) = default;
};

// The usual hexcone conversion with each byte truncated toward zero: hue 60 x
// ((G - B) / delta) when red is the largest, 60 x ((B - R) / delta + 2) when green is,
// else 60 x ((R - G) / delta + 4) (ties go to red, then green; a negative hue gets 360
// added), saturation delta / max, value max. Computed on whole numbers so that exact
// results such as pure green's 85 are never one below from rounding.
constexpr HsvBytes ColourToHsv(ColourValue colour) {
  const int r = RedOf(colour), g = GreenOf(colour), b = BlueOf(colour);
  const int max = std::max({r, g, b});
  const int delta = max - std::min({r, g, b});
  HsvBytes hsv;
  hsv.value = static_cast<uint8_t>(max);
  if (delta == 0) return hsv;
  // hue / 60 = sixths / delta; hue x 255 / 360 = 255 x sixths / (6 x delta).
  int sixths = 0;
  if (r == max) {
    sixths = g - b;
  } else if (g == max) {
    sixths = b - r + 2 * delta;
  } else {
    sixths = r - g + 4 * delta;
  }
  if (sixths < 0) sixths += 6 * delta;
  hsv.hue = static_cast<uint8_t>(255 * sixths / (6 * delta));
  hsv.saturation = static_cast<uint8_t>(255 * delta / max);
  return hsv;
}

static_assert(ColourToHsv(0x0000FF) == HsvBytes{0, 255, 255}, "pure red");
static_assert(ColourToHsv(0x00FF00) == HsvBytes{85, 255, 255}, "pure green: hue 120");
static_assert(ColourToHsv(0xFFFFFF) == HsvBytes{0, 0, 255}, "white");

// A key and its colour, as the key view shows it.
struct KeyColour {
  int key_code = 0;
  ColourValue colour = 0;
  friend bool operator==(const KeyColour&, const KeyColour&) = default;
};

}  // namespace quorvex
