/*
 * Evaluates a filter's transfer function on the unit circle at a fixed number of frequencies. Two
 * grid templates own the frequency steps and the result arrays, and call a supplied evaluator once
 * per point, so each of the four public functions only pairs a grid with a cascade or direct-form
 * evaluator. Both evaluators pass real and imaginary parts to the same gain and phase routine.
 */
#include "iir/dsp/FrequencyResponse.h"

#include <cmath>
#include <numbers>

namespace iirdsp {

namespace {

constexpr double kGridPi = 3.1415926;
constexpr double kGridTwoPi = 6.2831852;
constexpr double kLinearOffset = 1e-7;
constexpr double kCascadeLogOffset = 1e-8;
constexpr double kDirectFormLogOffset = 1e-7;

// Fills a curve from a function that gives (gain dB, raw phase) at w.
template <class AtOmega>
ResponseCurve OnLinearGrid(double fs, double fstart, double fend, AtOmega at) {
    ResponseCurve r;
    const double half = fs / 2.0;
    for (int i = 0; i < kResponsePoints; ++i) {
        // With fs 48000, fstart 0 and fend 24000, half is 24000 and point 90 falls at pi / 2 plus
        // the offset. Each point is computed from i, so rounding does not build up along the axis.
        const double w = kGridPi * fstart / half + i * (fend - fstart) * (kGridPi / 180.0) / half +
                         kLinearOffset;
        at(w, r.gainDb[i], r.phase[i]);
    }
    return r;
}

template <class AtOmega>
ResponseCurve OnLogGrid(double fs, double fstart, double offset, AtOmega at) {
    ResponseCurve r;
    const double ratio = std::pow(1000.0, 1.0 / kResponsePoints);
    // The loop multiplies before it evaluates, so the start is divided once to put point 0 at f0.
    // With fs 48000 and fstart 0, f0 is 24 Hz and the last point is about 23096 Hz, one ratio
    // short of 24000.
    double f = LogAxisStart(fs, fstart) / ratio;
    for (int i = 0; i < kResponsePoints; ++i) {
        f *= ratio;
        at(kGridTwoPi * f / fs + offset, r.gainDb[i], r.phase[i]);
    }
    return r;
}

// 10 log10 |N / D|^2 and the angle of N / D from their parts.
void GainAndPhase(double nr, double ni, double dr, double di, double& gainDb, double& phase) {
    // Squared magnitudes with a factor of 10 equal 20 log10 of the magnitude without a square
    // root. The phase is that of N times the conjugate of D; the division by |D|^2 is left out
    // since a positive factor does not turn the angle.
    gainDb = 10.0 * std::log10((nr * nr + ni * ni) / (dr * dr + di * di));
    phase = std::atan2(dr * ni - di * nr, dr * nr + di * ni);
}

// The cascade at w: section gains and phases summed, the phase wrapped.
void CascadeAt(const BiquadCascade& c, double w, double& gainDb, double& phase) {
    // These depend only on w, so they are computed once and shared by all sections.
    const double c1 = std::cos(w), s1 = std::sin(w), c2 = std::cos(2.0 * w), s2 = std::sin(2.0 * w);
    double gain = 0.0, angle = 0.0;
    for (int k = 0; k < kSections; ++k) {
        double g, p;
        GainAndPhase(c.a0[k] + c.a1[k] * c1 + c.a2[k] * c2, -(c.a1[k] * s1 + c.a2[k] * s2),
                     1.0 + c.b1[k] * c1 + c.b2[k] * c2, -(c.b1[k] * s1 + c.b2[k] * s2), g, p);
        gain += g;
        angle += p;
    }
    gainDb = gain;
    // Each section's angle lies within half a turn, but their sum can span several turns.
    phase = WrapPhase(angle);
}

void DirectFormAt(const double* a, const double* b, double w, double& gainDb, double& phase) {
    // The denominator starts at 1 for its implied leading coefficient, which is why its loop
    // begins at k = 1. The imaginary parts are subtracted because a delay of k samples is cos(kw)
    // - j sin(kw).
    double nr = 0.0, ni = 0.0, dr = 1.0, di = 0.0;
    for (int k = 0; k < 10; ++k) {
        nr += a[k] * std::cos(k * w);
        ni -= a[k] * std::sin(k * w);
    }
    for (int k = 1; k < 10; ++k) {
        dr += b[k] * std::cos(k * w);
        di -= b[k] * std::sin(k * w);
    }
    GainAndPhase(nr, ni, dr, di, gainDb, phase);
}

} // namespace

double LogAxisStart(double fs, double fstart) {
    return fstart == 0.0 ? (fs / 2.0) / 1000.0 : fstart;
}

double WrapPhase(double phase) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    // The remainder lies in [-pi, pi], so only the lower end has to move: a phase of 4 becomes
    // about -2.283, and exactly -pi becomes pi.
    double p = std::remainder(phase, kTwoPi);
    if (p <= -std::numbers::pi) p += kTwoPi;
    return p;
}

ResponseCurve ComputeResponseLinear(double fs, double fstart, double fend,
                                    const BiquadCascade& cascade) {
    return OnLinearGrid(fs, fstart, fend,
                        [&](double w, double& g, double& p) { CascadeAt(cascade, w, g, p); });
}

ResponseCurve ComputeResponseLog(double fs, double fstart, const BiquadCascade& cascade) {
    return OnLogGrid(fs, fstart, kCascadeLogOffset,
                     [&](double w, double& g, double& p) { CascadeAt(cascade, w, g, p); });
}

ResponseCurve ComputeDirectFormResponseLinear(double fs, double fstart, double fend,
                                              const double* a, const double* b) {
    return OnLinearGrid(fs, fstart, fend,
                        [&](double w, double& g, double& p) { DirectFormAt(a, b, w, g, p); });
}

ResponseCurve ComputeDirectFormResponseLog(double fs, double fstart, const double* a,
                                           const double* b) {
    return OnLogGrid(fs, fstart, kDirectFormLogOffset,
                     [&](double w, double& g, double& p) { DirectFormAt(a, b, w, g, p); });
}

} // namespace iirdsp
