#pragma once
// The picture the music renderer draws: 256 columns by 64 rows of colour values (red in
// bits 0..7, green 8..15, blue 16..23). Row 0 is the top; pixel (x, y) is element
// x + 256 * y.

#include <array>
#include <cstdint>

namespace quorvex::music {

inline constexpr int kImageWidth = 256;
inline constexpr int kImageHeight = 64;
inline constexpr int kImagePixels = kImageWidth * kImageHeight;
inline constexpr int kBarCount = kImageWidth;  // one frequency bar per column

using Colour = std::uint32_t;

struct MusicImage {
  std::array<Colour, kImagePixels> pixels{};

  Colour At(int x, int y) const { return pixels[x + kImageWidth * y]; }
  Colour& At(int x, int y) { return pixels[x + kImageWidth * y]; }
};

inline constexpr Colour MakeColour(int red, int green, int blue) {
  return static_cast<Colour>(red) | static_cast<Colour>(green) << 8 |
         static_cast<Colour>(blue) << 16;
}
inline constexpr int RedOf(Colour c) {
  return static_cast<int>(c & 0xFF);
}
inline constexpr int GreenOf(Colour c) {
  return static_cast<int>(c >> 8 & 0xFF);
}
inline constexpr int BlueOf(Colour c) {
  return static_cast<int>(c >> 16 & 0xFF);
}

}  // namespace quorvex::music
