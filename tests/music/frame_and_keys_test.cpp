// Drawing a frame from the bars, and sampling a frame onto the keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/keyboard_layout.h"
#include "music/frame_drawing.h"
#include "music/key_sampling.h"

namespace quorvex::music {
namespace {

constexpr Colour kFore = 0x00FF00;
constexpr Colour kBack = 0xFF0000;

struct Images {
  std::unique_ptr<MusicImage> fore = std::make_unique<MusicImage>();
  std::unique_ptr<MusicImage> back = std::make_unique<MusicImage>();
  std::unique_ptr<MusicImage> out = std::make_unique<MusicImage>();
  Images() {
    fore->pixels.fill(kFore);
    back->pixels.fill(kBack);
  }
};

TEST(FrameDrawingTest, BarsShowTheForegroundAboveTheirHeight) {
  struct Case {
    float bar;
    int top_foreground_row;  // rows from here to 63 show the foreground; 64: none
  };
  const Case cases[] = {
      {0.0f, 64},   // (64 - 63) / 64 < 0 never holds
      {0.02f, 63},  // 1/64 < 0.02
      {0.5f, 33},   // row 32: 32/64 is not below 0.5
      {1.0f, 1},    // every row below the meter
  };
  for (const Case& c : cases) {
    Images images;
    BarHeights shown{};
    shown[40] = c.bar;
    DrawFrame(shown, *images.fore, *images.back, *images.out);
    for (int y = 1; y < kImageHeight; ++y) {
      EXPECT_EQ(images.out->At(40, y), y >= c.top_foreground_row ? kFore : kBack)
          << "bar " << c.bar << " row " << y;
      EXPECT_EQ(images.out->At(41, y), kBack);
    }
  }
}

TEST(FrameDrawingTest, TheTopRowIsALevelMeterOfBarFive) {
  struct Case {
    float level;  // shown bar 5
    int x;
    Colour expected;
  };
  const Case cases[] = {
      {0.3f, 128, kFore},                       // 0 < 0.25
      {0.3f, 150, kFore},                       // 22/128 = 0.17
      {0.3f, 170, kBack},                       // 42/128 = 0.33
      {0.3f, 127, kFore},                       // 0
      {0.3f, 100, kFore},                       // 27/128 = 0.21
      {0.3f, 90, kBack},                        // 37/128 = 0.29
      {0.05f, 128, kBack},                      // level less 0.05 is 0: nothing lights
      {0.05f, 127, kBack}, {1.0f, 240, kFore},  // 112/128 = 0.875 < 0.95
      {1.0f, 255, kBack},  // 127/128 = 0.99: even a full bar leaves the ends dark
  };
  for (const Case& c : cases) {
    Images images;
    BarHeights shown{};
    shown[5] = c.level;
    DrawFrame(shown, *images.fore, *images.back, *images.out);
    EXPECT_EQ(images.out->At(c.x, 0), c.expected) << "level " << c.level << " column " << c.x;
  }
}

TEST(KeySamplingTest, SamplePointsFollowTheGrid) {
  const SamplePoints six_by_eighteen = ComputeSamplePoints(6, 18);
  EXPECT_EQ(six_by_eighteen.rows, (std::vector<int>{7, 17, 27, 37, 47, 57}));
  std::vector<int> columns;
  for (int j = 0; j < 18; ++j) columns.push_back(14 * j);
  EXPECT_EQ(six_by_eighteen.columns, columns);
  EXPECT_EQ(six_by_eighteen.columns.back(), 238);

  // q = 62 div 8 = 7: rows 7i + 5.5 truncated; columns step 255 div 32 = 7.
  const SamplePoints eight_by_32 = ComputeSamplePoints(8, 32);
  EXPECT_EQ(eight_by_32.rows, (std::vector<int>{5, 12, 19, 26, 33, 40, 47, 54}));
  EXPECT_EQ(eight_by_32.columns.back(), 217);

  for (auto [rows, cols] : {std::pair{0, 18}, std::pair{6, 0}, std::pair{-1, -1}}) {
    const SamplePoints none = ComputeSamplePoints(rows, cols);
    EXPECT_TRUE(none.rows.empty() && none.columns.empty()) << rows << " x " << cols;
  }
}

// Each pixel's colour names its own place, so a sample shows where it was taken.
std::unique_ptr<MusicImage> PlaceImage() {
  auto image = std::make_unique<MusicImage>();
  for (int y = 0; y < kImageHeight; ++y) {
    for (int x = 0; x < kImageWidth; ++x) image->At(x, y) = MakeColour(x, y, 0x77);
  }
  return image;
}

TEST(KeySamplingTest, ALayoutWithoutRowsAndColsSamplesSixByEighteen) {
  // No "rows" or "cols": the grid is 6 x 18. Keys sit in the cells of their x and y.
  const KeyboardLayout layout = ParseKeyboardLayout(R"({"layouts": {"keys": [
      {"code": 4, "name": "A", "x": 0, "y": 0},
      {"code": 5, "name": "B", "x": 17.5, "y": 5},
      {"code": 6, "name": "C", "x": 3.5, "y": 2.75}]}})");
  ASSERT_TRUE(layout.usable);
  ASSERT_EQ(layout.gridRows, 6);
  ASSERT_EQ(layout.gridCols, 18);

  const SamplePoints points = ComputeSamplePoints(layout.gridRows, layout.gridCols);
  const std::vector<KeySample> samples = SampleKeyColours(*PlaceImage(), layout, points);
  ASSERT_EQ(samples.size(), 3u);  // empty cells give nothing
  EXPECT_EQ(samples[0].key_code, 4);
  EXPECT_EQ(samples[0].colour, MakeColour(0, 7, 0x77));
  EXPECT_EQ(samples[1].key_code, 6);
  EXPECT_EQ(samples[1].colour, MakeColour(42, 27, 0x77));
  EXPECT_EQ(samples[2].key_code, 5);
  EXPECT_EQ(samples[2].colour, MakeColour(238, 57, 0x77));
}

TEST(KeySamplingTest, NothingForAnUnusableLayout) {
  const KeyboardLayout broken = ParseKeyboardLayout("{");
  EXPECT_TRUE(SampleKeyColours(*PlaceImage(), broken, ComputeSamplePoints(6, 18)).empty());
}

}  // namespace
}  // namespace quorvex::music
