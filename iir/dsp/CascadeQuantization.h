// Fixed-point copies of designed coefficients.  The designs keep their
// coefficients unquantised; a part quantises a copy with these when its bit
// count asks for it, and learns whether a coefficient overflowed the 32-bit
// range (the helpers of fir/dsp/FixedPoint.h saturate it then).
#pragma once

#include "iir/dsp/IirTypes.h"

namespace iirdsp {

// Quantisation is on for a bit count of 4 to 32; any other count is off.
bool IsQuantizeOn(int bits);

// The ten numerator and ten denominator coefficients of the direct form
// y = a[0] x + ... + a[9] x[n-9] - b[1] y[n-1] - ... - b[9] y[n-9]
// (b[0] is not used).
struct DirectFormCoefficients {
    double a[10] = {};
    double b[10] = {};
};

struct QuantizedCascade {
    BiquadCascade cascade;
    bool overflow = false; // some |coefficient| 2^(bits-1) exceeded 2147483647
};
struct QuantizedDirectForm {
    DirectFormCoefficients coefficients;
    bool overflow = false;
};

// All 40 coefficients (pass-through sections included) quantised to bits
// bits; with quantisation off, an unchanged copy and no overflow.
QuantizedCascade QuantizeCascade(const BiquadCascade& cascade, int bits);

// a[0..9] and b[0..9] (b[0] included) quantised; off: an unchanged copy.
QuantizedDirectForm QuantizeDirectForm(const double* a, const double* b, int bits);

} // namespace iirdsp
