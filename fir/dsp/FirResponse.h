// Gain and phase of an FIR tap set, on the two frequency grids of the
// filter monitors' plots.
//
// H(w) = sum h[k] e^(-j k w), summed in index order; gain is 10 log10 |H|^2
// in dB and phase the principal value atan(Im/Re) in radians, within
// (-pi/2, pi/2) and not unwrapped.  Taps that are all zero give a gain of
// minus infinity; the plot decides how to draw it.
#pragma once

namespace firdsp {

constexpr int kResponsePoints = 180;

// Linear grid: point i (0..179) at fstart + i (fend - fstart) / 180 Hz, so
// the grid stops one step short of fend.  The angle is
//   w_i = i (fend - fstart) 0.017453277777777776 / (fs/2) + fstart 3.14159 / (fs/2) + 1e-7,
// with the plots' own 3.14159 for pi and the 1e-7 rad offset.
//   fs, fstart, fend: Hz.  taps: n values; n is taken within 0..400.
//   gainDb, phase: at least 180 values each, written.
void ComputeResponseLinear(double fs, double fstart, double fend, const double* taps, int n,
                           double* gainDb, double* phase);

// Logarithmic grid of three decades: f0 = fstart, or (fs/2)/1000 when fstart
// is 0; point i at f0 r^i with r = 1000^(1/180); w = f 6.28318 / fs + 1e-7.
// Arguments as above.
void ComputeResponseLog(double fs, double fstart, const double* taps, int n, double* gainDb,
                        double* phase);

} // namespace firdsp
