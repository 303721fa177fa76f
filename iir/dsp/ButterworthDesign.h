// Butterworth IIR design: the maximally flat all-pole prototype, run through
// the design chain (IirDesignChain.h) into a biquad cascade.
//
// The prototype is normalised so that its gain at 1 rad/s is -3.0 dB (not
// the -3.01 dB of the half-power point): eps = sqrt(10^(3.0 / 10) - 1), and
// the poles lie on a circle of radius R = eps^(-1/n).  So a designed LPF or
// HPF is at -3.0 dB at fc1, a BPF or BRF at fc1 and fc2.
#pragma once

#include "iir/dsp/IirDesignChain.h"

namespace iirdsp {

// Gain of the Butterworth prototype at its cut-off, in dB below 0.
constexpr double kButterworthEdgeDb = 3.0;

// Analog prototype of order n (1 to 8) whose gain at 1 rad/s is -edgeDb:
// pair j: g = 1, n0 = R^2, d2 = 1, d1 = 2 R sin(theta_j), d0 = R^2; odd n's
// real pole: g = 1, n0 = R, d1 = 1, d0 = R.
AnalogSections ButterworthPrototype(int order, double edgeDb = kButterworthEdgeDb);

// Butterworth design.
//   band  LPF, HPF, BPF or BRF
//   fs    sampling frequency in Hz
//   fc1   cut-off in Hz (BPF, BRF: the lower band edge)
//   fc2   upper band edge in Hz (read for BPF and BRF only)
//   order 1 to 8
// Returns the cascade: SectionCount(band, order) sections from slot 0,
// the rest pass-through.  Refused by CheckDesign (step "DesignButterworth")
// before anything is computed; a refused design holds a pass-through cascade.
[[nodiscard]] CascadeDesign DesignButterworth(FilterBand band, double fs, double fc1, double fc2,
                                              int order);

} // namespace iirdsp
