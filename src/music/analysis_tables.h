#pragma once
// The fixed tables of the spectrum analysis: the three window shapes laid over the
// first 256 values of the transform input, and the weighting of the first 256 values
// of its output.

#include <array>

namespace quorvex::music {

inline constexpr int kTableSize = 256;
using AnalysisTable = std::array<float, kTableSize>;

// The window choices; any other number applies no window.
enum class WindowChoice { kNone = 0, kHann = 1, kHamming = 2, kBlackman = 3 };

// (1 - cos(2*pi*k/256)) / 2
const AnalysisTable& HannWindow();
// 0.54 - 0.46 * cos(2*pi*k/256)
const AnalysisTable& HammingWindow();
// 0.42 - 0.5 * cos(2*pi*k/256) + 0.08 * cos(4*pi*k/256)
const AnalysisTable& BlackmanWindow();
// 0.04 + 0.5 * k / 256: lifts the higher bins, which carry less energy in music.
const AnalysisTable& WeightingTable();

// The table of a window choice; null for kNone and unknown values.
const AnalysisTable* WindowTable(WindowChoice choice);

}  // namespace quorvex::music
