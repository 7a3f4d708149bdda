#include "music/real_fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace quorvex::music {
namespace {

// Bin k of the 512 real samples, scaled by 1/512, by the definition.
std::complex<double> DftBin(const std::array<float, kFftSize>& x, int k) {
  std::complex<double> sum = 0.0;
  for (int n = 0; n < kFftSize; ++n) {
    sum += static_cast<double>(x[n]) * std::polar(1.0, -2.0 * std::numbers::pi * k * n / kFftSize);
  }
  return sum / static_cast<double>(kFftSize);
}

// The packed result read back as bin k (0..256).
std::complex<double> PackedBin(const std::array<float, kFftSize>& packed, int k) {
  if (k == 0) return {packed[0], 0.0};
  if (k == kFftSize / 2) return {packed[1], 0.0};
  return {packed[2 * k], packed[2 * k + 1]};
}

double RelativeError(const std::array<float, kFftSize>& input) {
  std::array<float, kFftSize> data = input;
  RealFft512 fft;
  fft.Transform(data);
  double error = 0.0, norm = 0.0;
  for (int k = 0; k <= kFftSize / 2; ++k) {
    const std::complex<double> expected = DftBin(input, k);
    error += std::norm(PackedBin(data, k) - expected);
    norm += std::norm(expected);
  }
  return std::sqrt(error / norm);
}

TEST(RealFftTest, MatchesThePlainDftOnRandomInput) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> sample(-1000.0f, 1000.0f);
    std::array<float, kFftSize> input{};
    for (float& x : input) x = sample(random);
    EXPECT_LT(RelativeError(input), 1e-5) << "seed " << seed;
  }
}

// Signals whose energy sits in the bins the packing treats apart: DC, Nyquist, the
// middle bin 128 and the last bin 255.
TEST(RealFftTest, PlacesTheSpecialBins) {
  struct Case {
    const char* name;
    double (*signal)(int n);
  };
  const Case cases[] = {
      {"dc", [](int) { return 3.0; }},
      {"nyquist", [](int n) { return n % 2 == 0 ? 1.0 : -1.0; }},
      {"bin 128", [](int n) { return std::cos(std::numbers::pi * n / 2.0 + 0.3); }},
      {"bin 255", [](int n) { return std::sin(2.0 * std::numbers::pi * 255.0 * n / kFftSize); }},
  };
  for (const Case& c : cases) {
    std::array<float, kFftSize> input{};
    for (int n = 0; n < kFftSize; ++n) input[n] = static_cast<float>(c.signal(n));
    EXPECT_LT(RelativeError(input), 1e-5) << c.name;
  }
  std::array<float, kFftSize> dc{};
  dc.fill(3.0f);
  RealFft512 fft;
  fft.Transform(dc);
  EXPECT_FLOAT_EQ(dc[0], 3.0f);
  EXPECT_NEAR(dc[1], 0.0f, 1e-6);
}

}  // namespace
}  // namespace quorvex::music
