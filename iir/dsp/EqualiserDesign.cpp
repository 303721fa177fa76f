/*
 * Turns a sample rate, a frequency, a gain and a slope or Q into one stable second-order section,
 * or into a refusal with a default section. Each design runs the argument checks first, then
 * derives the shared trigonometric terms, and hands six raw coefficients to a common step that
 * divides them and tests stability. The two shelves share one routine and differ in the signs of
 * the cosine terms. The checks must come first, because the later divisions and the square root
 * rely on them.
 */
#include "iir/dsp/EqualiserDesign.h"

#include <cmath>

namespace iirdsp {

namespace {

// The terms every section is built from.
struct Terms {
    double a = 1.0; // 10^(gain / 40)
    double c = 0.0; // cos w0
    double s = 0.0; // sin w0
};

Terms TermsOf(double fs, double fc, double gainDb) {
    const double w0 = fc / fs * 2.0 * kEqualiserPi;
    // The exponent is gain / 40, so A squared is the full linear gain: 20 dB gives A = 3.162 and A
    // * A = 10.
    return {std::pow(10.0, gainDb / 40.0), std::cos(w0), std::sin(w0)};
}

DesignCheck Refuse(const char* step, Refusal why, double value) {
    return {why, step, value};
}

bool IsPositive(double v) {
    return v > 0.0 && std::isfinite(v);
}

// The checks common to the four designs; hasGain is false for the notch,
// isShelf selects the slope rather than Q for the shape value.
DesignCheck CheckEqualiser(const char* step, double fs, double fc, double gainDb, bool hasGain,
                           double shape, bool isShelf) {
    if (!IsPositive(fs)) return Refuse(step, Refusal::SampleRateNotPositive, fs);
    // The comparisons are negated so that a NaN frequency, for which each comparison is false, is
    // refused here. Together the two tests keep w0 between 0 and pi, where the sine is positive.
    if (!(fc < fs * 0.5)) return Refuse(step, Refusal::CutoffNotBelowNyquist, fc);
    if (!(fc > 0.0)) return Refuse(step, Refusal::CutoffNotPositive, fc);
    if (hasGain && !std::isfinite(gainDb)) return Refuse(step, Refusal::GainNotFinite, gainDb);
    if (!IsPositive(shape))
        return Refuse(step, isShelf ? Refusal::SlopeNotPositive : Refusal::QNotPositive, shape);
    return {Refusal::None, step, 0.0};
}

// Divides by the leading denominator coefficient d0 and makes the last check.
SectionDesign Normalise(const char* step, double n0, double n1, double n2, double d0, double d1,
                        double d2, double value) {
    SectionDesign out;
    out.check = {Refusal::None, step, 0.0};
    // The divisor d0 itself is not stored: the difference equation takes the leading denominator
    // coefficient as 1.
    out.section = {n0 / d0, n1 / d0, n2 / d0, d1 / d0, d2 / d0};
    if (!IsStable(out.section)) {
        // The value is what the caller names as the cause: the gain for shelves and peaking, Q for
        // the notch.
        out.check = Refuse(step, Refusal::NotStable, value);
        out.section = Biquad();
    }
    return out;
}

// Both shelves: the checks, the radicand of beta, and the terms.
SectionDesign Shelf(const char* step, double fs, double fc, double gainDb, double slope,
                    bool high) {
    const DesignCheck check = CheckEqualiser(step, fs, fc, gainDb, true, slope, true);
    if (!check.ok()) return {check, {}};
    const Terms t = TermsOf(fs, fc, gainDb);
    const double a = t.a, c = t.c;
    // At slope 1 this reduces to 2A, so a slope of 1 fits every gain. With 40 dB, A is 10: slope 1
    // gives 101 - 81 = 20, but slope 2 gives 50.5 - 81 = -30.5, which has no real root and is
    // refused below.
    const double radicand = (a * a + 1.0) / slope - (a - 1.0) * (a - 1.0);
    if (!(radicand >= 0.0)) return {Refuse(step, Refusal::SlopeTooSteepForGain, slope), {}};
    const double bs = std::sqrt(radicand) * t.s;
    if (high)
        return Normalise(step, a * ((a + 1.0) + (a - 1.0) * c + bs),
                         -2.0 * a * ((a - 1.0) + (a + 1.0) * c),
                         a * ((a + 1.0) + (a - 1.0) * c - bs), (a + 1.0) - (a - 1.0) * c + bs,
                         2.0 * ((a - 1.0) - (a + 1.0) * c), (a + 1.0) - (a - 1.0) * c - bs, gainDb);
    // At DC the numerator sums to 4 A^2 (1 - c) and the denominator to 4 (1 - c), which leaves the
    // gain A^2.
    return Normalise(step, a * ((a + 1.0) - (a - 1.0) * c + bs),
                     2.0 * a * ((a - 1.0) - (a + 1.0) * c), a * ((a + 1.0) - (a - 1.0) * c - bs),
                     (a + 1.0) + (a - 1.0) * c + bs, -2.0 * ((a - 1.0) + (a + 1.0) * c),
                     (a + 1.0) + (a - 1.0) * c - bs, gainDb);
}

} // namespace

SectionDesign DesignLowShelf(double fs, double fc, double gainDb, double slope) {
    return Shelf("DesignLowShelf", fs, fc, gainDb, slope, false);
}

SectionDesign DesignHighShelf(double fs, double fc, double gainDb, double slope) {
    return Shelf("DesignHighShelf", fs, fc, gainDb, slope, true);
}

SectionDesign DesignPeaking(double fs, double fc, double gainDb, double q) {
    static const char kStep[] = "DesignPeaking";
    const DesignCheck check = CheckEqualiser(kStep, fs, fc, gainDb, true, q, false);
    if (!check.ok()) return {check, {}};
    const Terms t = TermsOf(fs, fc, gainDb);
    const double alpha = t.s / (2.0 * q);
    // A multiplies alpha above and divides it below, so opposite gains give mutually inverse
    // filters, and at 0 dB numerator and denominator are equal.
    return Normalise(kStep, 1.0 + alpha * t.a, -2.0 * t.c, 1.0 - alpha * t.a, 1.0 + alpha / t.a,
                     -2.0 * t.c, 1.0 - alpha / t.a, gainDb);
}

SectionDesign DesignNotch(double fs, double fc, double q) {
    static const char kStep[] = "DesignNotch";
    const DesignCheck check = CheckEqualiser(kStep, fs, fc, 0.0, false, q, false);
    if (!check.ok()) return {check, {}};
    // The gain of 0 only fills the argument; the A it yields is not used.
    const Terms t = TermsOf(fs, fc, 0.0);
    const double alpha = t.s / (2.0 * q);
    return Normalise(kStep, 1.0, -2.0 * t.c, 1.0, 1.0 + alpha, -2.0 * t.c, 1.0 - alpha, q);
}

} // namespace iirdsp
