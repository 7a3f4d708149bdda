#include "music/key_sampling.h"

#include <algorithm>

namespace quorvex::music {

SamplePoints ComputeSamplePoints(int grid_rows, int grid_cols) {
  SamplePoints points;
  if (grid_rows < 1 || grid_cols < 1) return points;
  const int column_step = 255 / grid_cols;
  for (int j = 0; j < grid_cols; ++j) {
    points.columns.push_back(std::min(j * column_step, kImageWidth - 1));
  }
  const int q = 62 / grid_rows;
  for (int i = 0; i < grid_rows; ++i) {
    points.rows.push_back(std::min(static_cast<int>(i * q + 2 + q * 0.5), kImageHeight - 1));
  }
  return points;
}

std::vector<KeySample> SampleKeyColours(const MusicImage& image, const KeyboardLayout& layout,
                                        const SamplePoints& points) {
  std::vector<KeySample> samples;
  const int rows = std::min({layout.gridRows, kKeyGridRows, static_cast<int>(points.rows.size())});
  const int cols =
      std::min({layout.gridCols, kKeyGridCols, static_cast<int>(points.columns.size())});
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      const int code = layout.keyGrid[i][j];
      if (code == 0) continue;
      samples.push_back({code, image.At(points.columns[j], points.rows[i])});
    }
  }
  return samples;
}

}  // namespace quorvex::music
