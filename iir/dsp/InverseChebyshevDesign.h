// Inverse Chebyshev (type II) IIR design: flat pass band, equal ripple in
// the stop band, run through the design chain (IirDesignChain.h) into a
// biquad cascade.
//
// For a stop-band attenuation of r dB the prototype's poles are the
// reciprocals of those of a Chebyshev prototype with eps = 1 / x,
// x = sqrt(10^(r / 10) - 1), and its zeros lie at +-j / cos(theta) on the
// imaginary axis.  It is 0 dB at DC and -r dB at 1 rad/s, where the stop
// band begins: fc1 of an LPF or HPF, fc1 and fc2 of a BPF or BRF.
#pragma once

#include "iir/dsp/IirDesignChain.h"

namespace iirdsp {

// Analog prototype of order n (1 to 8) with a stop-band attenuation of
// attenuationDb: a = asinh(x) / n; pair j: sigma, omega, P as the Chebyshev
// prototype, n2 = 1, n0 = 1 / cos^2(theta_j), d2 = 1, d1 = -2 sigma / P,
// d0 = 1 / P; G = product of cos^2(theta_j) / P; even n: every pair
// g = G^(2/n); odd n: pairs g = 1, the real pole g = G, n0 = d0 = 1 / sinh(a),
// d1 = 1.
AnalogSections InverseChebyshevPrototype(int order, double attenuationDb);

// Inverse Chebyshev design; arguments as DesignButterworth
// (ButterworthDesign.h), with attenuationDb the stop-band attenuation (the
// records' stop-band "ripple") in dB.  Refused by CheckDesign, then
// CheckRipple (step "DesignInverseChebyshev"), before anything is computed.
[[nodiscard]] CascadeDesign DesignInverseChebyshev(FilterBand band, double attenuationDb, double fs,
                                                   double fc1, double fc2, int order);

} // namespace iirdsp
