// Gain (dB) and phase (radians) of a biquad cascade or of a direct-form
// filter on the 180 frequency points every filter monitor plots, on a linear
// or a logarithmic (three decades) frequency grid.
//
// Grids, with fs the sampling frequency in Hz:
//   linear  point i (0 to 179) at fstart + i (fend - fstart) / 180 Hz (the
//           last point one step short of fend), at the angular frequency
//           w_i = 3.1415926 fstart / (fs / 2) + i (fend - fstart)
//           (3.1415926 / 180) / (fs / 2) + 1e-7 rad per sample;
//   log     f0 = fstart, or (fs / 2) / 1000 when fstart is 0; r = 1000^(1/180);
//           point i at f0 r^i (built by multiplying f0 / r by r before each
//           point), w_i = 6.2831852 f_i / fs plus 1e-8 (cascade) or 1e-7
//           (direct form) rad per sample.
// The small offsets keep a point off exactly 0 rad.  A section whose
// numerator is 0 at a point gives minus infinity dB there.  An fs of 0 or
// below gives points that are not finite numbers.
#pragma once

#include "iir/dsp/IirTypes.h"

namespace iirdsp {

constexpr int kResponsePoints = 180;

// One response: kResponsePoints gains in dB and phases in radians.
struct ResponseCurve {
    double gainDb[kResponsePoints];
    double phase[kResponsePoints];
};

// Start frequency f0 of the logarithmic axis in Hz: fstart, or (fs / 2) / 1000
// when fstart is exactly 0.  The axis ends at 1000 f0.
double LogAxisStart(double fs, double fstart);

// A phase folded by whole turns into (-pi, pi].
double WrapPhase(double phase);

// Gain and phase of all 8 sections of the cascade in series (pass-through
// sections contribute 0 dB and 0 rad); the phase sum is wrapped into
// (-pi, pi].  fs, fstart and fend in Hz.
ResponseCurve ComputeResponseLinear(double fs, double fstart, double fend,
                                    const BiquadCascade& cascade);
ResponseCurve ComputeResponseLog(double fs, double fstart, const BiquadCascade& cascade);

// Gain and phase (in (-pi, pi]) of the direct-form filter
// y[n] = a[0] x[n] + ... + a[9] x[n-9] - b[1] y[n-1] - ... - b[9] y[n-9];
// a and b hold 10 values each, b[0] is not used.
ResponseCurve ComputeDirectFormResponseLinear(double fs, double fstart, double fend,
                                              const double* a, const double* b);
ResponseCurve ComputeDirectFormResponseLog(double fs, double fstart, const double* a,
                                           const double* b);

} // namespace iirdsp
