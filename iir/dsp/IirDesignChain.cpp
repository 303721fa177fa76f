/*
 * Carries a normalised analogue low-pass prototype through to a digital biquad cascade. The
 * cutoffs are prewarped, the prototype is transformed to the wanted band, each analogue section is
 * mapped by the bilinear transform, and remaining prototype gain is put into the numerators before
 * the stability test. Pole pairs come first in the section arrays and the real pole of an odd
 * order comes last, a layout that the band transforms, the bilinear step and the gain step all
 * rely on. The argument checks are separate functions and are not run by the chain itself.
 */
#include "iir/dsp/IirDesignChain.h"

#include <cmath>

namespace iirdsp {

namespace {

bool IsBandType(FilterBand band) {
    return band == FilterBand::Bpf || band == FilterBand::Brf;
}

DesignCheck Refuse(const char* step, Refusal why, double value) {
    return {why, step, value};
}

// Band-pass and band-stop split of a prototype pair (p, q) into the two
// second-order denominators of sections lo and hi: A = B p / 2,
// C = (B / 2) sqrt(4q - p^2), T = 4 - A^2 + C^2,
// E = sqrt(T / 2 + sqrt(T^2 / 4 + A^2 C^2)), F = A C / E.
void SplitPair(double p, double q, double w0, double bw, AnalogSection& lo, AnalogSection& hi) {
    const double a = bw * p / 2.0;
    const double c = (bw / 2.0) * std::sqrt(4.0 * q - p * p);
    const double t = 4.0 - a * a + c * c;
    const double e = std::sqrt(t / 2.0 + std::sqrt(t * t / 4.0 + a * a * c * c));
    const double f = a * c / e;
    lo.d2 = 1.0;
    lo.d1 = w0 * (a + f);
    lo.d0 = (w0 * w0 / 4.0) * ((a + f) * (a + f) + (c + e) * (c + e));
    hi.d2 = 1.0;
    hi.d1 = w0 * (a - f);
    hi.d0 = (w0 * w0 / 4.0) * ((a - f) * (a - f) + (c - e) * (c - e));
}

// The quantities both transformations start from.
struct BandEdges {
    double w1 = 0.0;                       // lower edge in rad/s
    double wBand = 0.0, w0 = 0.0, b = 0.0; // width, centre and relative width (BPF, BRF)
};

BandEdges EdgesOf(FilterBand band, double fc1Warped, double fc2Warped) {
    BandEdges e;
    e.w1 = kTransformTwoPi * fc1Warped;
    // For low-pass and high-pass fc2Warped is not read and the other fields stay 0, so they must
    // not be used as divisors there.
    if (IsBandType(band)) {
        const double w2 = kTransformTwoPi * fc2Warped;
        e.wBand = w2 - e.w1;
        // The centre is the geometric mean of the edges, as the band substitution (s^2 + w1 w2) /
        // (s (w2 - w1)) requires.
        e.w0 = std::sqrt(e.w1 * w2);
        e.b = e.wBand / e.w0;
    }
    return e;
}

} // namespace

int SectionCount(FilterBand band, int order) {
    // A band transform doubles the degree, so each pole pair fills two sections and a real pole
    // one. Order 5 takes 5 sections as band-pass but 3 as low-pass: two pairs and one first-order
    // section.
    return IsBandType(band) ? order : (order + 1) / 2;
}

int PolePairCount(int order) {
    return order / 2;
}

double PolePairAngle(int pair, int order) {
    // Order 4 gives 1/8 and 3/8 of kPrototypePi for pairs 0 and 1. Valid pairs run from 0 to
    // PolePairCount(order) - 1; in an odd order the next angle, one half, belongs to the real
    // pole.
    return (2 * pair + 1) * kPrototypePi / (2.0 * order);
}

DesignCheck CheckDesign(const char* step, FilterBand band, double fs, double fc1, double fc2,
                        int order) {
    // The first failing test decides the refusal reported, so changing the order changes what the
    // caller sees. The negated comparisons also refuse NaN.
    if (order < 1 || order > kMaxOrder) return Refuse(step, Refusal::OrderOutOfRange, order);
    if (!(fs > 0.0) || !std::isfinite(fs)) return Refuse(step, Refusal::SampleRateNotPositive, fs);
    const bool bandType = IsBandType(band);
    if (bandType && !(fc2 > fc1)) return Refuse(step, Refusal::UpperEdgeNotAboveLower, fc2);
    const double nyquist = fs * 0.5;
    if (!(fc1 < nyquist)) return Refuse(step, Refusal::CutoffNotBelowNyquist, fc1);
    if (bandType && !(fc2 < nyquist)) return Refuse(step, Refusal::CutoffNotBelowNyquist, fc2);
    // Testing fc1 is enough, since a band's fc2 is already known to be above it.
    if (!(fc1 > 0.0)) return Refuse(step, Refusal::CutoffNotPositive, fc1);
    return {Refusal::None, step, 0.0};
}

DesignCheck CheckRipple(const char* step, double rippleDb) {
    if (!(rippleDb > 0.0) || !std::isfinite(rippleDb))
        return Refuse(step, Refusal::RippleNotPositive, rippleDb);
    return {Refusal::None, step, 0.0};
}

double PrewarpCutoff(double fs, double fc) {
    const double k = 2.0 * fs;
    // Cancels the frequency compression of the bilinear transform, provided k is the same 2 fs
    // that BilinearSections uses. A cutoff below fs / 2 keeps the angle under a quarter turn,
    // before the tangent changes sign.
    return std::tan(kPrewarpTwoPi * fc / k) * k / kPrewarpTwoPi;
}

// Transforms a prototype without finite zeros. It reads only d1 and d0, so a prototype gain g is
// not applied here. Section initialisers list g, n2, n1, n0, d2, d1, d0.
AnalogSections TransformPrototype(FilterBand band, int order, const AnalogSections& proto,
                                  double fc1Warped, double fc2Warped) {
    AnalogSections out;
    const BandEdges e = EdgesOf(band, fc1Warped, fc2Warped);
    const double w1 = e.w1;
    const int pairs = PolePairCount(order);
    for (int i = 0; i < pairs; ++i) {
        const double d1 = proto.s[i].d1, d0 = proto.s[i].d0;
        switch (band) {
        case FilterBand::Lpf:
            out.s[i] = {d0 * w1 * w1, 0.0, 0.0, 1.0, 1.0, d1 * w1, d0 * w1 * w1};
            break;
        case FilterBand::Hpf:
            out.s[i] = {1.0, 1.0, 0.0, 0.0, 1.0, d1 * w1 / d0, w1 * w1 / d0};
            break;
        case FilterBand::Bpf: {
            AnalogSection& lo = out.s[2 * i];
            AnalogSection& hi = out.s[2 * i + 1];
            // Both halves carry the same gain, so their product is wBand^2 d0, the numerator
            // factor of the fourth-order band-pass.
            lo.g = hi.g = e.wBand * std::sqrt(d0);
            lo.n1 = hi.n1 = 1.0;
            SplitPair(d1, d0, e.w0, e.b, lo, hi);
            break;
        }
        case FilterBand::Brf: {
            AnalogSection& lo = out.s[2 * i];
            AnalogSection& hi = out.s[2 * i + 1];
            lo.g = hi.g = 1.0;
            lo.n2 = hi.n2 = 1.0;
            lo.n0 = hi.n0 = e.w0 * e.w0;
            // Band-stop inverts the prototype variable, which turns s^2 + d1 s + d0 into s^2 + (d1
            // / d0) s + 1 / d0 after division by d0.
            SplitPair(d1 / d0, 1.0 / d0, e.w0, e.b, lo, hi);
            break;
        }
        }
    }
    if (order % 2 == 1) {
        const double d0 = proto.s[pairs].d0;
        // The real pole takes the last used section: for order 3 that is index 1 as low-pass and
        // index 2 as band-pass, after the two halves of the only pair.
        AnalogSection& r = out.s[SectionCount(band, order) - 1];
        switch (band) {
        case FilterBand::Lpf:
            r = {d0 * w1, 0.0, 0.0, 1.0, 0.0, 1.0, d0 * w1};
            break;
        case FilterBand::Hpf:
            r = {1.0, 0.0, 1.0, 0.0, 0.0, 1.0, w1 / d0};
            break;
        case FilterBand::Bpf:
            r = {e.wBand * d0, 0.0, 1.0, 0.0, 1.0, e.wBand * d0, e.w0 * e.w0};
            break;
        case FilterBand::Brf:
            r = {1.0, 1.0, 0.0, e.w0 * e.w0, 1.0, e.wBand / d0, e.w0 * e.w0};
            break;
        }
    }
    return out;
}

// Counterpart of TransformPrototype for prototypes whose pole pairs have zeros at s^2 = -n0. Here
// n0 must be positive, because the high-pass and band-stop cases divide by it.
AnalogSections TransformPrototypeWithZeros(FilterBand band, int order, const AnalogSections& proto,
                                           double fc1Warped, double fc2Warped) {
    AnalogSections out;
    const BandEdges e = EdgesOf(band, fc1Warped, fc2Warped);
    const double w1 = e.w1;
    // Numerator zeros of a band pair: s^2 + w0^2 Z+ / Z- and s^2 + w0^2 Z- / Z+.
    auto bandZeros = [&](double u, AnalogSection& lo, AnalogSection& hi) {
        // Z+ times Z- is 1 / b^2, so the two n0 values multiply to w0^4. With u = 5 and b = 1,
        // root is 3, Z+ is 2.618 and Z- is 0.382, giving 6.854 w0^2 for lo and 0.146 w0^2 for hi.
        // The higher zero thus joins the higher pole pair that SplitPair puts in lo.
        const double root = std::sqrt(u + 4.0 / (e.b * e.b));
        const double zPlus = (root + std::sqrt(u)) / 2.0;
        const double zMinus = (root - std::sqrt(u)) / 2.0;
        lo.n2 = hi.n2 = 1.0;
        lo.n0 = e.w0 * e.w0 * zPlus / zMinus;
        hi.n0 = e.w0 * e.w0 * zMinus / zPlus;
    };
    const int pairs = PolePairCount(order);
    for (int i = 0; i < pairs; ++i) {
        const double n0 = proto.s[i].n0, d1 = proto.s[i].d1, d0 = proto.s[i].d0;
        switch (band) {
        case FilterBand::Lpf:
            out.s[i] = {1.0, 1.0, 0.0, n0 * w1 * w1, 1.0, d1 * w1, d0 * w1 * w1};
            break;
        case FilterBand::Hpf:
            out.s[i] = {n0 / d0, 1.0, 0.0, w1 * w1 / n0, 1.0, d1 * w1 / d0, w1 * w1 / d0};
            break;
        case FilterBand::Bpf: {
            AnalogSection& lo = out.s[2 * i];
            AnalogSection& hi = out.s[2 * i + 1];
            lo.g = hi.g = 1.0;
            bandZeros(n0, lo, hi);
            SplitPair(d1, d0, e.w0, e.b, lo, hi);
            break;
        }
        case FilterBand::Brf: {
            AnalogSection& lo = out.s[2 * i];
            AnalogSection& hi = out.s[2 * i + 1];
            // The square root shares the gain n0 / d0 equally between the two halves.
            lo.g = hi.g = std::sqrt(n0 / d0);
            bandZeros(1.0 / n0, lo, hi);
            SplitPair(d1 / d0, 1.0 / d0, e.w0, e.b, lo, hi);
            break;
        }
        }
    }
    if (order % 2 == 1) {
        // Unlike in TransformPrototype, the last section's g is applied here; ExportSections
        // leaves odd orders unscaled, so it is not applied twice.
        const double g = proto.s[pairs].g, d0 = proto.s[pairs].d0;
        AnalogSection& r = out.s[SectionCount(band, order) - 1];
        switch (band) {
        case FilterBand::Lpf:
            r = {g * d0 * w1, 0.0, 0.0, 1.0, 0.0, 1.0, d0 * w1};
            break;
        case FilterBand::Hpf:
            r = {g, 0.0, 1.0, 0.0, 0.0, 1.0, w1 / d0};
            break;
        case FilterBand::Bpf:
            r = {g * e.wBand * d0, 0.0, 1.0, 0.0, 1.0, e.wBand * d0, e.w0 * e.w0};
            break;
        case FilterBand::Brf:
            r = {g, 1.0, 0.0, e.w0 * e.w0, 1.0, e.wBand / d0, e.w0 * e.w0};
            break;
        }
    }
    return out;
}

BiquadCascade BilinearSections(FilterBand band, double fs, int order,
                               const AnalogSections& analog) {
    BiquadCascade out;
    // Substitutes s = k (1 - z^-1) / (1 + z^-1) with k = 2 fs in each section.
    const double k = 2.0 * fs;
    const double kk = k * k;
    const int sections = SectionCount(band, order);
    // Only low-pass and high-pass end in a first-order section; a band transform makes the real
    // pole second-order.
    const bool lastFirstOrder = !IsBandType(band) && order % 2 == 1;
    for (int i = 0; i < sections; ++i) {
        const AnalogSection& a = analog.s[i];
        Biquad d;
        if (lastFirstOrder && i == sections - 1) {
            // The coefficient of s is taken as 1. A low-pass with d0 and g equal to k and n0 = 1
            // gives a0 = a1 = 0.5 and b1 = 0.
            const double m = 1.0 / (a.d0 + k);
            d.a0 = a.g * (a.n1 * k + a.n0) * m;
            d.a1 = a.g * (a.n0 - a.n1 * k) * m;
            d.a2 = 0.0;
            d.b1 = (a.d0 - k) * m;
            d.b2 = 0.0;
        } else {
            // The formulas take d2 as 1 without reading it, so both transforms must deliver
            // sections in that form.
            const double m = 1.0 / (kk + a.d1 * k + a.d0);
            d.a0 = a.g * (a.n2 * kk + a.n1 * k + a.n0) * m;
            d.a1 = 2.0 * a.g * (a.n0 - a.n2 * kk) * m;
            d.a2 = a.g * (a.n2 * kk - a.n1 * k + a.n0) * m;
            d.b1 = 2.0 * (a.d0 - kk) * m;
            d.b2 = (kk - a.d1 * k + a.d0) * m;
        }
        out.SetSection(i, d);
    }
    return out;
}

BiquadCascade ExportSections(IirFamily family, FilterBand band, int order,
                             const AnalogSections& proto, const BiquadCascade& digital) {
    BiquadCascade out;
    const int sections = SectionCount(band, order);
    for (int i = 0; i < sections; ++i)
        out.SetSection(i, digital.Section(i));
    // Butterworth and odd orders leave with their sections as transformed.
    if (family == IirFamily::Butterworth || order % 2 == 1) return out;
    for (int i = 0; i < sections; ++i) {
        // Two band sections come from one prototype pair, so each takes the square root: g = 0.81
        // becomes 0.9 in both. Only numerators are scaled, which leaves the poles where they were.
        const double g = IsBandType(band) ? std::sqrt(proto.s[i / 2].g) : proto.s[i].g;
        out.a0[i] *= g;
        out.a1[i] *= g;
        out.a2[i] *= g;
    }
    return out;
}

CascadeDesign DesignFromPrototype(const char* step, IirFamily family, FilterBand band, double fs,
                                  double fc1, double fc2, int order, const AnalogSections& proto,
                                  double refusedValue) {
    const double fc1Warped = PrewarpCutoff(fs, fc1);
    // A single-edge band passes 0, which EdgesOf does not read for it.
    const double fc2Warped = IsBandType(band) ? PrewarpCutoff(fs, fc2) : 0.0;
    const AnalogSections analog =
        family == IirFamily::InverseChebyshev
            ? TransformPrototypeWithZeros(band, order, proto, fc1Warped, fc2Warped)
            : TransformPrototype(band, order, proto, fc1Warped, fc2Warped);
    CascadeDesign result;
    result.check = {Refusal::None, step, 0.0};
    result.cascade =
        ExportSections(family, band, order, proto, BilinearSections(band, fs, order, analog));
    // The test runs on the finished cascade, so a failure in one section discards the whole design
    // and reports the value the caller supplied.
    if (!IsStable(result.cascade)) {
        result.check = Refuse(step, Refusal::NotStable, refusedValue);
        result.cascade = BiquadCascade();
    }
    return result;
}

} // namespace iirdsp
