// Chebyshev (type I) IIR design: the equal-ripple all-pole prototype, run
// through the design chain (IirDesignChain.h) into a biquad cascade.
//
// With eps = sqrt(10^(r / 10) - 1) for a pass-band ripple of r dB the
// prototype's gain swings between 0 and -r dB up to 1 rad/s, where it is
// -r dB; an even order is -r dB at DC, an odd one 0 dB.
#pragma once

#include "iir/dsp/IirDesignChain.h"

namespace iirdsp {

// Analog prototype of order n (1 to 8) with a pass-band ripple of rippleDb:
// a = asinh(1 / eps) / n; pair j: sigma = -sinh(a) sin(theta_j),
// omega = cosh(a) cos(theta_j), P = sigma^2 + omega^2, n0 = P, d2 = 1,
// d1 = -2 sigma, d0 = P; even n: every pair g = h^(2/n), h = 1 / sqrt(1 + eps^2);
// odd n: pairs g = 1 and the real pole g = 1, n0 = d0 = sinh(a), d1 = 1.
AnalogSections ChebyshevPrototype(int order, double rippleDb);

// Chebyshev design; arguments as DesignButterworth (ButterworthDesign.h),
// with rippleDb the pass-band ripple in dB.  Refused by CheckDesign, then
// CheckRipple (step "DesignChebyshev"), before anything is computed.
[[nodiscard]] CascadeDesign DesignChebyshev(FilterBand band, double rippleDb, double fs, double fc1,
                                            double fc2, int order);

} // namespace iirdsp
