#include "music/analysis_tables.h"

#include <cmath>
#include <numbers>

namespace quorvex::music {

namespace {

template <typename Formula>
AnalysisTable Tabulate(Formula formula) {
  AnalysisTable table{};
  for (int k = 0; k < kTableSize; ++k) table[k] = static_cast<float>(formula(k));
  return table;
}

constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

const AnalysisTable& HannWindow() {
  static const AnalysisTable table =
      Tabulate([](int k) { return (1.0 - std::cos(kTwoPi * k / kTableSize)) / 2.0; });
  return table;
}

const AnalysisTable& HammingWindow() {
  static const AnalysisTable table =
      Tabulate([](int k) { return 0.54 - 0.46 * std::cos(kTwoPi * k / kTableSize); });
  return table;
}

const AnalysisTable& BlackmanWindow() {
  static const AnalysisTable table = Tabulate([](int k) {
    return 0.42 - 0.5 * std::cos(kTwoPi * k / kTableSize) +
           0.08 * std::cos(2.0 * kTwoPi * k / kTableSize);
  });
  return table;
}

const AnalysisTable& WeightingTable() {
  static const AnalysisTable table = Tabulate([](int k) { return 0.04 + 0.5 * k / kTableSize; });
  return table;
}

const AnalysisTable* WindowTable(WindowChoice choice) {
  switch (choice) {
    case WindowChoice::kHann:
      return &HannWindow();
    case WindowChoice::kHamming:
      return &HammingWindow();
    case WindowChoice::kBlackman:
      return &BlackmanWindow();
    case WindowChoice::kNone:
      break;
  }
  return nullptr;
}

}  // namespace quorvex::music
