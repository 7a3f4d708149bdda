#include "music/music_patterns.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvex::music {

namespace {

enum class PatternKind {
  kSolid,       // colours[0] everywhere
  kBands,       // colour_count horizontal bands, the first at the bottom
  kHueWheel,    // hue by the angle around (128, wheel_centre_y), turned by the hue
  kHueColour,   // the renderer's hue everywhere
  kWave,        // a colour wave moving along the columns with the hue
  kRainbow,     // one hue per column, moving with the hue
  kWaveColour,  // the wave's colour at its first column, everywhere
};

struct PatternShape {
  PatternKind kind;
  std::array<Colour, 6> colours{};
  int colour_count = 0;
  int wheel_centre_y = 0;
};

constexpr PatternShape Solid(Colour colour) {
  return {PatternKind::kSolid, {colour}, 1};
}

constexpr std::array<PatternShape, kPatternCount> kPatterns = {{
    Solid(0x000000),
    {PatternKind::kBands, {0x00FF00, 0x00FFFF, 0x0000FF}, 3},
    {PatternKind::kBands, {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF}, 6},
    {PatternKind::kBands, {0xFF00FF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF}, 6},
    {PatternKind::kHueWheel, {}, 0, 32},
    {PatternKind::kHueColour},
    Solid(0xFFFFFF),
    Solid(0x0000FF),
    Solid(0x00A5FF),
    Solid(0x00FFFF),
    Solid(0x00FF00),
    Solid(0xFF0000),
    Solid(0xFFFF00),
    Solid(0xFF0040),
    {PatternKind::kBands, {0x00FF00, 0xFFFFFF, 0x0000FF}, 3},
    {PatternKind::kBands, {0xFF0000, 0xFFFF00, 0xFFFFFF}, 3},
    {PatternKind::kBands, {0x0000FF, 0xFFFFFF, 0xFF0000}, 3},
    {PatternKind::kWave},
    {PatternKind::kRainbow},
    {PatternKind::kHueWheel, {}, 0, 64},
    {PatternKind::kWaveColour},
}};

constexpr int kDegrees = 360;
constexpr double kWaveColumnStep = 1.4117647;  // 360 degrees over 255 columns
constexpr double kWaveThird = 2.0933335;       // the phase between the channels
constexpr double kWavePi = 3.14;

// Per hue sector, which of (v, p, q or t) is red, green and blue.
constexpr std::array<std::array<int, 3>, 6> kSectorChannels = {{
    {0, 2, 1},  // v, t, p
    {2, 0, 1},  // q, v, p
    {1, 0, 2},  // p, v, t
    {1, 2, 0},  // p, q, v
    {2, 1, 0},  // t, p, v
    {0, 1, 2},  // v, p, q
}};

int WrapDegrees(int h) {
  h %= kDegrees;
  return h < 0 ? h + kDegrees : h;
}

void FillSolid(Colour colour, MusicImage& image) {
  image.pixels.fill(colour);
}

// Row y >= 1 takes colour number n - n*y/63 (row 63 the first colour); row 0 is drawn
// from the centre outwards.
void FillBands(const PatternShape& shape, int v, MusicImage& image) {
  const int n = shape.colour_count;
  std::array<Colour, 6> scaled{};
  for (int i = 0; i < n; ++i) scaled[i] = ScaleColour(shape.colours[i], v);
  for (int y = 1; y < kImageHeight; ++y) {
    const int number = static_cast<int>(n - (n * y) / 63.0);
    std::fill_n(&image.At(0, y), kImageWidth, scaled[std::clamp(number, 0, n - 1)]);
  }
  for (int x = 0; x < kImageWidth; ++x) {
    const int number =
        x > 127 ? static_cast<int>((x - 128) * n / 128.0) : static_cast<int>(n - (n * x) / 128.0);
    image.At(x, 0) = scaled[std::clamp(number, 0, n - 1)];
  }
}

// (angle of the pixel around the centre in degrees + 180) mod 360, per pixel.
using AngleTable = std::array<float, kImagePixels>;

AngleTable BuildAngleTable(int centre_y) {
  AngleTable table{};
  for (int y = 0; y < kImageHeight; ++y) {
    for (int x = 0; x < kImageWidth; ++x) {
      const double angle = std::atan2(y - centre_y, x - 128) * 180.0 / std::numbers::pi;
      table[x + kImageWidth * y] = static_cast<float>(std::fmod(angle + 180.0, 360.0));
    }
  }
  return table;
}

const AngleTable& AngleTableFor(int centre_y) {
  static const AngleTable upper = BuildAngleTable(32);
  static const AngleTable lower = BuildAngleTable(64);
  return centre_y == 32 ? upper : lower;
}

void FillHueWheel(int centre_y, int v, float hue, MusicImage& image) {
  std::array<Colour, kDegrees> colours{};
  for (int h = 0; h < kDegrees; ++h) colours[h] = HsvColour(h, 255, v);
  const AngleTable& angles = AngleTableFor(centre_y);
  for (int i = 0; i < kImagePixels; ++i) {
    image.pixels[i] = colours[WrapDegrees(static_cast<int>(angles[i] + hue))];
  }
}

// Pattern 17's colour for the truncated position k.
Colour WaveColour(int k, int v) {
  const double a = (k % kDegrees) / 360.0 * 2.0 * kWavePi;
  const int red = static_cast<int>((std::sin(a) + 1.0) * 127.0);
  const int green = static_cast<int>((std::sin(a - kWaveThird) + 1.0) * 127.0);
  const int blue = static_cast<int>((std::sin(a + kWaveThird) + 1.0) * 127.0);
  return ScaleColour(MakeColour(red, green, blue), v);
}

void FillColumns(const std::array<Colour, kImageWidth>& columns, MusicImage& image) {
  for (int y = 0; y < kImageHeight; ++y) {
    std::copy(columns.begin(), columns.end(), &image.At(0, y));
  }
}

}  // namespace

int BrightnessValue(int brightness) {
  // brightness * 255 / 100 is exactly the integer part of brightness * 2.55.
  return std::clamp(brightness, 0, 100) * 255 / 100;
}

Colour ScaleColour(Colour colour, int v) {
  return MakeColour(RedOf(colour) * v / 256, GreenOf(colour) * v / 256, BlueOf(colour) * v / 256);
}

Colour HsvColour(int hue, int saturation, int value) {
  const int s = saturation, v = value;
  if (s == 0) return MakeColour(v, v, v);
  const int h = WrapDegrees(hue);
  const int f = h / 60;
  const int p = ((256 - s) * v) / 256;
  // The falling channel q in odd sectors, the rising channel t in even ones.
  const int x = f % 2 == 1 ? v * ((60 * f - h) * s + 15360) / 15360
                           : v * ((h - 60 * f - 60) * s + 15360) / 15360;
  const std::array<int, 3> values = {v, p, x};
  const auto& channels = kSectorChannels[f];
  return MakeColour(values[channels[0]], values[channels[1]], values[channels[2]]);
}

void FillPattern(int pattern, int brightness, float hue, MusicImage& image) {
  if (pattern < 0 || pattern >= kPatternCount) {
    FillSolid(0, image);
    return;
  }
  const PatternShape& shape = kPatterns[pattern];
  const int v = BrightnessValue(brightness);
  switch (shape.kind) {
    case PatternKind::kSolid:
      FillSolid(ScaleColour(shape.colours[0], v), image);
      return;
    case PatternKind::kBands:
      FillBands(shape, v, image);
      return;
    case PatternKind::kHueWheel:
      FillHueWheel(shape.wheel_centre_y, v, hue, image);
      return;
    case PatternKind::kHueColour:
      FillSolid(HsvColour(static_cast<int>(hue), 255, v), image);
      return;
    case PatternKind::kWave: {
      std::array<Colour, kImageWidth> columns{};
      for (int x = 0; x < kImageWidth; ++x) {
        columns[x] = WaveColour(static_cast<int>(x * kWaveColumnStep - hue), v);
      }
      FillColumns(columns, image);
      return;
    }
    case PatternKind::kRainbow: {
      std::array<Colour, kImageWidth> columns{};
      for (int x = 0; x < kImageWidth; ++x) {
        columns[x] = HsvColour(static_cast<int>(256 - x + hue), 255, v);
      }
      FillColumns(columns, image);
      return;
    }
    case PatternKind::kWaveColour:
      FillSolid(WaveColour(static_cast<int>(kWaveColumnStep - hue), v), image);
      return;
  }
}

}  // namespace quorvex::music
