#include "music/music_patterns.h"

#include <gtest/gtest.h>

#include <memory>

namespace quorvex::music {
namespace {

TEST(MusicPatternsTest, IntegerHueConversion) {
  struct Case {
    int hue, saturation, value;
    Colour expected;  // red in the low byte
  };
  const Case cases[] = {
      {0, 255, 255, 0x0000FF},                              // sector 0: t = 255*60/15360 = 0
      {30, 255, 255, 0x007FFF},                             // t = 255*7710/15360 = 127
      {60, 255, 255, 0x00FFFF},                             // sector 1: q = 255
      {90, 255, 255, 0x00FF7F},                             // q = 127
      {120, 255, 255, 0x00FF00},                            // sector 2
      {200, 255, 255, 0xFFAA00},                            // sector 3: q = 255*10260/15360 = 170
      {280, 255, 255, 0xFF00AA},                            // sector 4: t = 170
      {300, 255, 255, 0xFF00FF},                            // sector 5: q = 255
      {420, 255, 255, 0x00FFFF},                            // taken mod 360
      {-60, 255, 255, 0xFF00FF}, {30, 255, 100, 0x003264},  // t = 100*7710/15360 = 50
      {200, 0, 77, 0x4D4D4D},                               // no saturation: grey at the value
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HsvColour(c.hue, c.saturation, c.value), c.expected)
        << "hue " << c.hue << " s " << c.saturation << " v " << c.value;
  }
}

TEST(MusicPatternsTest, BrightnessValueAndScaling) {
  EXPECT_EQ(BrightnessValue(100), 255);
  EXPECT_EQ(BrightnessValue(50), 127);
  EXPECT_EQ(BrightnessValue(37), 94);  // 94.35
  EXPECT_EQ(BrightnessValue(0), 0);
  EXPECT_EQ(BrightnessValue(250), 255);  // a stored value out of range is clamped
  EXPECT_EQ(BrightnessValue(-5), 0);
  EXPECT_EQ(ScaleColour(0xFFFFFF, 255), 0xFEFEFEu);
  EXPECT_EQ(ScaleColour(0x00A5FF, 255), 0x00A4FEu);
}

struct Pixel {
  int pattern, brightness;
  float hue;
  int x, y;
  Colour expected;
};

// Reference pixels worked out from the pattern rules by hand (v = 255 at brightness
// 100; fixed colours are scaled by v/256, so 0xFF becomes 0xFE).
const Pixel kPixels[] = {
    {0, 100, 0, 17, 40, 0x000000},
    // Three bands 0x00FF00, 0x00FFFF, 0x0000FF from the bottom: row y takes colour
    // 3 - 3y/63; row 0 from the centre outwards.
    {1, 100, 0, 5, 63, 0x00FE00},
    {1, 100, 0, 5, 43, 0x00FE00},   // 0.95
    {1, 100, 0, 5, 42, 0x00FEFE},   // 1
    {1, 100, 0, 5, 21, 0x0000FE},   // 2
    {1, 100, 0, 5, 1, 0x0000FE},    // 2.95
    {1, 100, 0, 128, 0, 0x00FE00},  // (x-128)*3/128 = 0
    {1, 100, 0, 171, 0, 0x00FEFE},  // 1.008
    {1, 100, 0, 255, 0, 0x0000FE},  // 2.98
    {1, 100, 0, 127, 0, 0x00FE00},  // 3 - 381/128 = 0.02
    {1, 100, 0, 43, 0, 0x00FEFE},   // 1.99
    {1, 100, 0, 0, 0, 0x0000FE},    // 3, capped at 2
    {2, 100, 0, 9, 63, 0x0000FE},
    {2, 100, 0, 9, 32, 0x00FE00},  // 6 - 192/63 = 2.95
    {3, 50, 0, 9, 63, 0x7E007E},   // 0xFF00FF at v = 127
    // Hue wheel around (128, 32): (angle + 180) mod 360 + hue.
    {4, 100, 0, 200, 32, 0xFFFF00},    // angle 0: hue 180
    {4, 100, 0, 10, 32, 0x0000FF},     // angle 180: hue 0
    {4, 100, 0, 128, 60, 0xFF007F},    // angle 90: hue 270
    {4, 100, 0, 128, 0, 0x00FF7F},     // angle -90: hue 90
    {4, 100, 0, 150, 54, 0xFF4000},    // angle 45: hue 225, q = 64
    {4, 100, 100, 200, 32, 0xFF00AA},  // hue 280
    {5, 100, 30, 77, 11, 0x007FFF},
    {5, 50, 0, 77, 11, 0x00007F},
    {6, 50, 0, 1, 1, 0x7E7E7E},
    {7, 100, 0, 1, 1, 0x0000FE},
    {8, 100, 0, 1, 1, 0x00A4FE},
    {9, 100, 0, 1, 1, 0x00FEFE},
    {10, 100, 0, 1, 1, 0x00FE00},
    {11, 100, 0, 1, 1, 0xFE0000},
    {12, 100, 0, 1, 1, 0xFEFE00},
    {13, 100, 0, 1, 1, 0xFE003F},
    {14, 100, 0, 3, 63, 0x00FE00},
    {14, 100, 0, 3, 42, 0xFEFEFE},
    {15, 100, 0, 3, 21, 0xFEFEFE},
    {16, 100, 0, 3, 21, 0xFE0000},
    // Colour wave: k = trunc(1.4117647 x - hue), a = (k rem 360)/360 * 2 * 3.14,
    // channels (sin(a + phase) + 1) * 127 truncated, then scaled by v.
    {17, 100, 0, 0, 30, 0xEC0F7E},     // k = 0: 127, 16, 237
    {17, 100, 0, 100, 30, 0x00ABCE},   // k = 141: 207, 172, 1
    {17, 100, 50, 200, 63, 0x6BF31A},  // k = 232: 27, 244, 108
    {17, 100, 100, 10, 0, 0xC6B300},   // k = -85: 0, 180, 199
    // Rainbow: hue (256 - x + hue) mod 360.
    {18, 100, 0, 0, 5, 0xFF0044},    // hue 256: t = 68
    {18, 100, 0, 255, 5, 0x0005FF},  // hue 1: t = 5
    {18, 100, 104, 0, 5, 0x0000FF},  // hue 360
    // Hue wheel around (128, 64).
    {19, 100, 0, 128, 0, 0x00FF7F},   // angle -90: hue 90
    {19, 100, 0, 200, 63, 0xFAFF00},  // angle -0.8: hue 179, t = 250
    // One colour from the wave's formula with k = trunc(1.4117647 - hue).
    {20, 100, 0, 3, 3, 0xEA0E80},   // k = 1: 129, 15, 235
    {20, 50, 200, 3, 3, 0x006952},  // k = -198: 166, 212, 2 at v = 127
};

TEST(MusicPatternsTest, ReferencePixels) {
  auto image = std::make_unique<MusicImage>();
  for (const Pixel& p : kPixels) {
    image->pixels.fill(0x123456);
    FillPattern(p.pattern, p.brightness, p.hue, *image);
    EXPECT_EQ(image->At(p.x, p.y), p.expected)
        << std::hex << "pattern " << std::dec << p.pattern << " brightness " << p.brightness
        << " hue " << p.hue << " at (" << p.x << ", " << p.y << ")";
  }
}

TEST(MusicPatternsTest, EveryPixelIsPaintedAndUnknownPatternsAreBlack) {
  auto image = std::make_unique<MusicImage>();
  for (int pattern : {-1, 21, 100}) {
    image->pixels.fill(0x123456);
    FillPattern(pattern, 100, 0, *image);
    for (Colour c : image->pixels) ASSERT_EQ(c, 0u) << "pattern " << pattern;
  }
  for (int pattern = 1; pattern < kPatternCount; ++pattern) {
    image->pixels.fill(0xFF000000);  // no pattern writes the top byte
    FillPattern(pattern, 100, 45, *image);
    for (Colour c : image->pixels) ASSERT_EQ(c >> 24, 0u) << "pattern " << pattern;
  }
}

}  // namespace
}  // namespace quorvex::music
