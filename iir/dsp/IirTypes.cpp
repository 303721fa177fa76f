/*
 * Turns the outcome of a design's checks into one line of text, and tests coefficients for
 * stability from the denominator alone, without computing poles. The cascade test applies the
 * section test slot by slot.
 */
#include "iir/dsp/IirTypes.h"

#include <cmath>

#include "fw/core/crt.h"

namespace iirdsp {

// The step pointer must not be null, since both returns build a std::string from it. A refusal
// code without a case here would leave the reason empty after the colon.
std::string DescribeRefusal(const DesignCheck& check) {
    const std::string v = VFormatGeneral(check.value).c_str();
    std::string why;
    switch (check.refusal) {
    case Refusal::None:
        return std::string(check.step) + ": designed";
    case Refusal::OrderOutOfRange:
        why = "order " + v + " is not 1 to 8";
        break;
    case Refusal::SampleRateNotPositive:
        why = "sampling frequency " + v + " Hz is not a positive number";
        break;
    case Refusal::UpperEdgeNotAboveLower:
        why = "upper cut-off " + v + " Hz is not above the lower one";
        break;
    case Refusal::CutoffNotBelowNyquist:
        why = "cut-off " + v + " Hz is not below the Nyquist frequency";
        break;
    case Refusal::CutoffNotPositive:
        why = "cut-off " + v + " Hz is not above 0";
        break;
    case Refusal::RippleNotPositive:
        why = "ripple " + v + " dB is not above 0";
        break;
    case Refusal::GainNotFinite:
        why = "gain " + v + " dB is not a number";
        break;
    case Refusal::SlopeNotPositive:
        why = "slope " + v + " is not above 0";
        break;
    case Refusal::QNotPositive:
        why = "Q " + v + " is not above 0";
        break;
    case Refusal::SlopeTooSteepForGain:
        why = "slope " + v + " is too steep for the gain";
        break;
    case Refusal::NotStable:
        why = "the sections are not stable for the value " + v;
        break;
    }
    return std::string(check.step) + ": " + why;
}

bool IsStable(const Biquad& s) {
    // Only the numerator needs isfinite: a NaN or infinite b1 or b2 already fails the comparisons.
    // Both are strict, so b2 = 0.5 with b1 = -1.5 fails (1.5 < 1.5), its pole lying at z = 1.
    return std::isfinite(s.a0) && std::isfinite(s.a1) && std::isfinite(s.a2) &&
           std::fabs(s.b2) < 1.0 && std::fabs(s.b1) < 1.0 + s.b2;
}

bool IsStable(const BiquadCascade& c) {
    // Unused pass-through slots have b1 = b2 = 0 and pass, so the order is not needed.
    for (int k = 0; k < kSections; ++k)
        if (!IsStable(c.Section(k))) return false;
    return true;
}

} // namespace iirdsp
