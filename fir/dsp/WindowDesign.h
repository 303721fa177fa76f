// Linear-phase FIR design by the window method: an ideal magnitude on the
// 400-point frequency grid, a direct inverse DFT into symmetric taps, and a
// Kaiser window.  The equalisers build their own target on the same grid
// and use the last two steps.
//
// The steps keep the design's own constants: the inverse DFT uses 3.14159
// for pi, the ideal response mirrors grid point i onto 399 - i, and the
// stop value is 1e-10.  Each step checks its arguments first and refuses
// with a FirStatus (FirStatus.h) before it indexes anything.
#pragma once

#include "fir/dsp/FirStatus.h"

namespace firdsp {

// The largest Kaiser constant whose I0 stays within double range
// (I0(700) is about 1.5e302).
constexpr double kMaxKaiserAlpha = 700.0;

// I0(v), the zeroth-order modified Bessel function, from its power series
// (terms added until one changes the sum by at most 1e-14).  NaN gives NaN;
// |v| above kMaxKaiserAlpha gives +infinity rather than running on.
double BesselI0(double v);

// The ideal magnitude of a band on the grid.
//   band: LPF, HPF (fc1 the cut-off, fc2 ignored), BPF, BRF (fc1 lower and
//         fc2 upper edge).  fs, fc1, fc2: Hz.
//   re, im: 400 values each; re gets 1.0 in the pass band and 1e-10 in the
//         stop band, im gets 0.
// Refuses (re and im untouched) an fs that is not positive (SampleRate) and
// an edge below 0 or above fs/2 (BandEdge, index 1 or 2), so every grid
// index lies within 0..200.  Returns BandTooNarrow, with re and im filled,
// when a band covers fewer than 2 grid points (k1 < 2, or k2 - k1 < 2 for
// BPF and BRF), index the grid index k1 or k2 - k1.
FirStatus MakeIdealResponse(FilterBand band, double fs, double fc1, double fc2, double* re,
                            double* im);

// Taps from a grid response: x[n] = (1/400) sum_k (re[k] cos t - im[k] sin t),
// t = 2 3.14159 k n / 400, taken symmetrically: h[M - j] = h[M + j] = x[j]
// for j = 0..M, M = ntaps / 2.
//   ntaps: odd, 1 to 399 (TapCount otherwise; h untouched).
//   h: 400 values, all cleared first; entries from ntaps on stay 0.
//   re, im: 400 values each, read only.
FirStatus InverseDft(int ntaps, double* h, const double* re, const double* im);

// Multiplies h[0..ntaps-1] by the Kaiser window I0(alpha sqrt(1 - r^2)) /
// I0(alpha), r = (n - M) / M, M = (ntaps - 1) / 2; a single tap keeps its
// value.  ntaps: 1 to 400 (TapCount otherwise).  alpha: 0 to
// kMaxKaiserAlpha (KaiserAlpha otherwise, also for NaN).  h is untouched
// when refused.
FirStatus ApplyKaiserWindow(int ntaps, double alpha, double* h);

// The checks of the WIN monitors and evaluators, in their order: fs a
// positive number (SampleRate); BPF and BRF: fc2 > fc1 (EdgeOrder, index
// 2); fc1 (and fc2 for BPF, BRF) below fs/2 (AboveNyquist, index of the
// edge); no edge below 0 (BandEdge).
FirStatus CheckWindowEdges(FilterBand band, double fs, double fc1, double fc2);

// The whole window-method design of a WIN part from its record values:
// the checks above, the tap count within 1 to 400 (TapCount), then the
// three steps with OddTapCount(ntaps) taps and alpha.
//   h: 400 values; zeroed first, so a refusal leaves all zeros.
// Returns the first refusal, else the ideal response's status (None or
// BandTooNarrow).
FirStatus DesignWindowFir(FilterBand band, double fs, double fc1, double fc2, int ntaps,
                          double alpha, double* h);

} // namespace firdsp
