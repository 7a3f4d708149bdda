#pragma once
// The 512-point real FFT of the spectrum analysis.
//
// The 512 real samples are transformed as 256 complex points (even samples real, odd
// samples imaginary) by a radix-4 Stockham FFT on split real and imaginary arrays, then
// unpacked into the spectrum of the real input. The result is scaled by 1/512 and packed
// in place: element 0 holds bin 0 (DC), element 1 bin 256 (Nyquist), elements 2k and
// 2k+1 the real and imaginary part of bin k for k = 1..255. Bin k is
// sum over n of x[n] * exp(-2*pi*i*k*n/512).

#include <array>

namespace quorvex::music {

inline constexpr int kFftSize = 512;

class RealFft512 {
 public:
  RealFft512();

  // Transforms `data` in place as described above. Not thread-safe: the object keeps
  // its work buffers.
  void Transform(std::array<float, kFftSize>& data);

 private:
  static constexpr int kPoints = kFftSize / 2;  // complex points
  static constexpr int kStages = 4;             // 4^4 = 256

  struct Twiddles {
    std::array<float, kPoints / 4> re1, im1, re2, im2, re3, im3;
  };

  std::array<Twiddles, kStages> stage_twiddles_;
  // exp(-2*pi*i*k/512) for k = 0..128, used to unpack the real spectrum.
  std::array<float, kPoints / 2 + 1> unpack_re_, unpack_im_;
  alignas(64) std::array<float, kPoints> re_a_, im_a_, re_b_, im_b_;
  alignas(64) std::array<float, kPoints / 2> high_re_, high_im_;
};

}  // namespace quorvex::music
