// The target magnitudes of the frequency-sampling equalisers GRAEQ (ten
// bands of 0.05 of the rate) and PARAEQ (five bands between four edges),
// laid on the 400-point grid of the window method, and their design: the
// inverse DFT of the target and a Kaiser window with the constant 7.0.
//
// Grid point j stands for j fs / 400; each band's magnitude is
// 10^(gain/20) and fills its points and their mirror (point j and
// 400 - 1 - j belong to the same band), so the target is real and even.
#pragma once

#include "fir/dsp/FirStatus.h"

namespace firdsp {

constexpr int kGraphicBands = 10;
constexpr int kParametricBands = 5;
constexpr double kEqualizerKaiserAlpha = 7.0;

// gainsDb: 10 gains in dB, band 0 (0 to 0.05 fs) to band 9 (0.45 fs to
// 0.5 fs).  re, im: 400 values each.  Band i < 9 fills [20 i, 20 i + 20)
// and [380 - 20 i, 400 - 20 i); band 9 fills [180, 220); im is 0.
// Refuses a gain whose magnitude is not finite (BandValue, index the band;
// re and im untouched).
FirStatus GraphicEqTarget(const double* gainsDb, double* re, double* im);

// gainsDb: 5 gains in dB.  edges: e1..e4 as fractions of fs, each within
// 0..0.5 (BandEdge, index 1..4, otherwise; also NaN); they need not be in
// order.  With k_i = (int)(e_i 400) the intervals [0,k1) m0, [k1,k2) m1,
// [k2,k3) m2, [k3,k4) m3, [k4,400-k4) m4, [400-k4,400-k3) m3,
// [400-k3,400-k2) m2, [400-k2,400-k1) m1, [400-k1,400) m0 are filled in
// this order, each only when it is not empty, so a later one wins where
// edges out of order make them overlap.  Refuses non-finite magnitudes
// (BandValue) as above.
FirStatus ParametricEqTarget(const double* gainsDb, const double* edges, double* re, double* im);

// The equalisers' taps from a target: OddTapCount(ntaps) taps by the
// inverse DFT and the Kaiser window with alpha 7.0.
//   ntaps: the stored tap count, 1 to 400 (TapCount otherwise).
//   h: 400 values, cleared first.
FirStatus DesignFromTarget(const double* re, const double* im, int ntaps, double* h);

} // namespace firdsp
