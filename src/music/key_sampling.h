#pragma once
// Turning a music frame into key colours: every cell of the layout's key grid samples
// one pixel of the image.

#include <vector>

#include "model/keyboard_layout.h"
#include "music/music_image.h"

namespace quorvex::music {

// The image rows and columns the grid's rows and columns sample: column j samples
// j * (255 div cols); row i samples the integer part of i*q + 2 + q/2 with
// q = 62 div rows. Empty when rows or cols is below 1.
struct SamplePoints {
  std::vector<int> rows;
  std::vector<int> columns;
};

SamplePoints ComputeSamplePoints(int grid_rows, int grid_cols);

struct KeySample {
  int key_code = 0;
  Colour colour = 0;
};

// The colour of every grid cell that holds a key, row by row, from the points computed
// for `layout`'s grid. Nothing for an unusable layout or empty points.
std::vector<KeySample> SampleKeyColours(const MusicImage& image, const KeyboardLayout& layout,
                                        const SamplePoints& points);

}  // namespace quorvex::music
