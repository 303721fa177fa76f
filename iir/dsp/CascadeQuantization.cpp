/*
 * Rounds copies of coefficients to a bit count through the fixedpoint helpers, which work in
 * place. A nonzero result from them becomes the overflow flag.
 */
#include "iir/dsp/CascadeQuantization.h"

#include "fir/dsp/FixedPoint.h"

namespace iirdsp {

bool IsQuantizeOn(int bits) {
    return bits >= 4 && bits <= 32;
}

QuantizedCascade QuantizeCascade(const BiquadCascade& cascade, int bits) {
    QuantizedCascade out{cascade, false};
    if (IsQuantizeOn(bits)) {
        BiquadCascade& c = out.cascade;
        out.overflow = fixedpoint::QuantizeSections(c.a0, c.a1, c.a2, c.b1, c.b2, bits) != 0;
    }
    return out;
}

QuantizedDirectForm QuantizeDirectForm(const double* a, const double* b, int bits) {
    QuantizedDirectForm out;
    // Both pointers must give ten readable values, even with quantisation off; the copy keeps the
    // caller's arrays unchanged.
    for (int i = 0; i < 10; ++i) {
        out.coefficients.a[i] = a[i];
        out.coefficients.b[i] = b[i];
    }
    if (IsQuantizeOn(bits))
        out.overflow =
            fixedpoint::QuantizeDirectForm(out.coefficients.a, out.coefficients.b, bits) != 0;
    return out;
}

} // namespace iirdsp
