/*
 * Builds the cascade of a typed section, quantises copies of cascades for filtering and plotting,
 * and converts between the record's cascade and the one the numerics use.
 */
#include "iir/coeff/CoeffFilters.h"

#include "fir/dsp/FixedPoint.h"
#include "fw/core/crt.h"

namespace coeffparts {

iirdsp::BiquadCascade BiquadCascadeOf(const BiquadParams& rec) {
    iirdsp::BiquadCascade c;
    c.SetSection(0, {VAtof(rec.str[3]), VAtof(rec.str[4]), VAtof(rec.str[5]), VAtof(rec.str[6]),
                     VAtof(rec.str[7])});
    return c;
}

namespace {

// The comparison is exact, so a section that only comes close, such as a0 = 0.999999, is quantised
// like the others.
bool IsPassThrough(const iirdsp::BiquadCascade& c, int k) {
    return c.a0[k] == 1.0 && c.a1[k] == 0.0 && c.a2[k] == 0.0 && c.b1[k] == 0.0 && c.b2[k] == 0.0;
}

} // namespace

iirdsp::QuantizedCascade QuantizeFilterSections(const iirdsp::BiquadCascade& cascade, int bits) {
    iirdsp::QuantizedCascade out{cascade, false};
    if (!iirdsp::IsQuantizeOn(bits)) return out;
    iirdsp::BiquadCascade& c = out.cascade;
    for (int k = 0; k < iirdsp::kSections; ++k) {
        if (IsPassThrough(c, k)) continue;
        for (double* v : {&c.a0[k], &c.a1[k], &c.a2[k], &c.b1[k], &c.b2[k]}) {
            // Tested on the value before it is replaced. The loop goes on after an overflow, so
            // the monitors still get a fully quantised cascade to plot.
            if (fixedpoint::Overflows(*v, bits)) out.overflow = true;
            *v = fixedpoint::QuantizeValue(*v, bits);
        }
    }
    return out;
}

iirdsp::BiquadCascade CascadeOf(const ::BiquadCascade& c) {
    iirdsp::BiquadCascade out;
    iirdsp::CopySections(c, out);
    return out;
}

void StoreCascade(const iirdsp::BiquadCascade& from, ::BiquadCascade& to) {
    iirdsp::CopySections(from, to);
}

} // namespace coeffparts
