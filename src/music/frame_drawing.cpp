#include "music/frame_drawing.h"

namespace quorvex::music {

namespace {
constexpr int kMeterBar = 5;
constexpr float kMeterOffset = 0.05f;
}  // namespace

void DrawFrame(const BarHeights& shown, const MusicImage& foreground, const MusicImage& background,
               MusicImage& out) {
  for (int y = 1; y < kImageHeight; ++y) {
    const float row_height = static_cast<float>(kImageHeight - y) / kImageHeight;
    const int row = kImageWidth * y;
    for (int x = 0; x < kImageWidth; ++x) {
      out.pixels[row + x] =
          row_height < shown[x] ? foreground.pixels[row + x] : background.pixels[row + x];
    }
  }
  const float level = shown[kMeterBar] - kMeterOffset;
  for (int x = 0; x < kImageWidth; ++x) {
    const float distance =
        x > 127 ? static_cast<float>(x - 128) / 128.0f : static_cast<float>(127 - x) / 128.0f;
    out.pixels[x] = distance < level ? foreground.pixels[x] : background.pixels[x];
  }
}

}  // namespace quorvex::music
