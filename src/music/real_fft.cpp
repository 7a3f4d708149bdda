#include "music/real_fft.h"

#include <cmath>
#include <numbers>

namespace quorvex::music {

namespace {

constexpr int kPoints = kFftSize / 2;

// One radix-4 pass with `s` consecutive transforms of length 4*m interleaved: reads
// x[q + s*(p + k*m)] and writes y[q + s*(4p + k)] for k = 0..3. The q loop is
// contiguous, so the compiler vectorises it once s reaches the vector width.
template <int m, int s, typename Tw>
inline void RadixFourPass(const float* __restrict xr, const float* __restrict xi,
                          float* __restrict yr, float* __restrict yi, const Tw& w) {
  for (int p = 0; p < m; ++p) {
    for (int q = 0; q < s; ++q) {
      const float ar = xr[q + s * p], ai = xi[q + s * p];
      const float br = xr[q + s * (p + m)], bi = xi[q + s * (p + m)];
      const float cr = xr[q + s * (p + 2 * m)], ci = xi[q + s * (p + 2 * m)];
      const float dr = xr[q + s * (p + 3 * m)], di = xi[q + s * (p + 3 * m)];
      const float apc_r = ar + cr, apc_i = ai + ci;
      const float amc_r = ar - cr, amc_i = ai - ci;
      const float bpd_r = br + dr, bpd_i = bi + di;
      // -i * (b - d)
      const float jbmd_r = bi - di, jbmd_i = dr - br;
      const float t1r = amc_r + jbmd_r, t1i = amc_i + jbmd_i;
      const float t2r = apc_r - bpd_r, t2i = apc_i - bpd_i;
      const float t3r = amc_r - jbmd_r, t3i = amc_i - jbmd_i;
      yr[q + s * (4 * p)] = apc_r + bpd_r;
      yi[q + s * (4 * p)] = apc_i + bpd_i;
      if constexpr (m == 1) {
        // The last pass has only the twiddle 1.
        yr[q + s * 1] = t1r;
        yi[q + s * 1] = t1i;
        yr[q + s * 2] = t2r;
        yi[q + s * 2] = t2i;
        yr[q + s * 3] = t3r;
        yi[q + s * 3] = t3i;
      } else {
        const float w1r = w.re1[p], w1i = w.im1[p];
        const float w2r = w.re2[p], w2i = w.im2[p];
        const float w3r = w.re3[p], w3i = w.im3[p];
        yr[q + s * (4 * p + 1)] = t1r * w1r - t1i * w1i;
        yi[q + s * (4 * p + 1)] = t1r * w1i + t1i * w1r;
        yr[q + s * (4 * p + 2)] = t2r * w2r - t2i * w2i;
        yi[q + s * (4 * p + 2)] = t2r * w2i + t2i * w2r;
        yr[q + s * (4 * p + 3)] = t3r * w3r - t3i * w3i;
        yi[q + s * (4 * p + 3)] = t3r * w3i + t3i * w3r;
      }
    }
  }
}

// The even samples as real parts, the odd ones as imaginary parts.
void Deinterleave(const float* __restrict in, float* __restrict re, float* __restrict im) {
  for (int n = 0; n < kPoints; ++n) {
    re[n] = in[2 * n];
    im[n] = in[2 * n + 1];
  }
}

// Z = E + i*O, with E and O the spectra of the even and odd samples:
// E[k] = (Z[k] + conj Z[256-k]) / 2, O[k] = (Z[k] - conj Z[256-k]) / 2i,
// X[k] = E[k] + W^k O[k] and X[256-k] = conj(E[k] - W^k O[k]), W = exp(-2*pi*i/512).
// The low bins 0..128 go to (lr, li), the high bins 129..255 to (hr, hi) at their
// number less 128.
void Unpack(const float* __restrict zr, const float* __restrict zi, const float* __restrict wr,
            const float* __restrict wi, float* __restrict lr, float* __restrict li,
            float* __restrict hr, float* __restrict hi) {
  constexpr float kHalfScale = 0.5f / kFftSize;
  for (int k = 1; k < kPoints / 2; ++k) {
    const float ar = zr[k], ai = zi[k];
    const float br = zr[kPoints - k], bi = -zi[kPoints - k];                   // conj Z[256-k]
    const float er = ar + br, ei = ai + bi;                                    // 2E
    const float or_ = ai - bi, oi = br - ar;                                   // 2O = (a - b) / i
    const float tr = or_ * wr[k] - oi * wi[k], ti = or_ * wi[k] + oi * wr[k];  // 2 W^k O
    lr[k] = (er + tr) * kHalfScale;
    li[k] = (ei + ti) * kHalfScale;
    hr[kPoints / 2 - k] = (er - tr) * kHalfScale;
    hi[kPoints / 2 - k] = (ti - ei) * kHalfScale;
  }
  // Bin 0 and bin 256 are real and share the first pair; W^128 = -i and Z[128] pairs
  // with itself, so X[128] = conj Z[128] / 512.
  lr[0] = (zr[0] + zi[0]) * (1.0f / kFftSize);
  li[0] = (zr[0] - zi[0]) * (1.0f / kFftSize);
  lr[kPoints / 2] = zr[kPoints / 2] * (1.0f / kFftSize);
  li[kPoints / 2] = -zi[kPoints / 2] * (1.0f / kFftSize);
}

void Interleave(const float* __restrict lr, const float* __restrict li, const float* __restrict hr,
                const float* __restrict hi, float* __restrict out) {
  for (int k = 0; k <= kPoints / 2; ++k) {
    out[2 * k] = lr[k];
    out[2 * k + 1] = li[k];
  }
  for (int k = 1; k < kPoints / 2; ++k) {
    out[kPoints + 2 * k] = hr[k];
    out[kPoints + 2 * k + 1] = hi[k];
  }
}

}  // namespace

RealFft512::RealFft512() {
  // Stage g works on transforms of length n = 256 / 4^g with twiddles W_n^(k*p).
  int n = kPoints;
  for (Twiddles& w : stage_twiddles_) {
    const int m = n / 4;
    for (int p = 0; p < kPoints / 4; ++p) {
      const auto angle = [&](int k) { return -2.0 * std::numbers::pi * k * p / n; };
      const bool used = p < m;
      w.re1[p] = used ? static_cast<float>(std::cos(angle(1))) : 1.0f;
      w.im1[p] = used ? static_cast<float>(std::sin(angle(1))) : 0.0f;
      w.re2[p] = used ? static_cast<float>(std::cos(angle(2))) : 1.0f;
      w.im2[p] = used ? static_cast<float>(std::sin(angle(2))) : 0.0f;
      w.re3[p] = used ? static_cast<float>(std::cos(angle(3))) : 1.0f;
      w.im3[p] = used ? static_cast<float>(std::sin(angle(3))) : 0.0f;
    }
    n = m;
  }
  for (int k = 0; k <= kPoints / 2; ++k) {
    const double angle = -2.0 * std::numbers::pi * k / kFftSize;
    unpack_re_[k] = static_cast<float>(std::cos(angle));
    unpack_im_[k] = static_cast<float>(std::sin(angle));
  }
}

void RealFft512::Transform(std::array<float, kFftSize>& data) {
  Deinterleave(data.data(), re_a_.data(), im_a_.data());
  RadixFourPass<64, 1>(re_a_.data(), im_a_.data(), re_b_.data(), im_b_.data(), stage_twiddles_[0]);
  RadixFourPass<16, 4>(re_b_.data(), im_b_.data(), re_a_.data(), im_a_.data(), stage_twiddles_[1]);
  RadixFourPass<4, 16>(re_a_.data(), im_a_.data(), re_b_.data(), im_b_.data(), stage_twiddles_[2]);
  RadixFourPass<1, 64>(re_b_.data(), im_b_.data(), re_a_.data(), im_a_.data(), stage_twiddles_[3]);
  Unpack(re_a_.data(), im_a_.data(), unpack_re_.data(), unpack_im_.data(), re_b_.data(),
         im_b_.data(), high_re_.data(), high_im_.data());
  Interleave(re_b_.data(), im_b_.data(), high_re_.data(), high_im_.data(), data.data());
}

}  // namespace quorvex::music
