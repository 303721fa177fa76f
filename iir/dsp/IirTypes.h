// The plain data every IIR numeric function works on: the eight-section
// biquad cascade, one section, the band and family codes, and the result a
// design returns when it refuses its parameters.
//
// A section computes y[n] = a0 x[n] + a1 x[n-1] + a2 x[n-2] - b1 y[n-1]
// - b2 y[n-2] (the leading denominator coefficient is 1 and not stored).  A
// section with a0 = 1 and the other four 0 passes its input unchanged.
#pragma once

#include <string>

namespace iirdsp {

constexpr int kSections = 8;   // sections of a cascade
constexpr int kStateSize = 40; // doubles of filter state per channel, 5 per section
constexpr int kMaxOrder = 8;   // highest design order

// The band of a design, as the records store it.
enum class FilterBand : int { Lpf = 0, Hpf = 1, Bpf = 2, Brf = 3 };

// The family of a design; it selects the gain correction of the export step.
enum class IirFamily : int { Butterworth = 0, Chebyshev = 1, InverseChebyshev = 2 };

// One second-order section; the default passes the signal through.
struct Biquad {
    double a0 = 1.0, a1 = 0.0, a2 = 0.0, b1 = 0.0, b2 = 0.0;
};

// Eight sections run in series, section 0 first; the five coefficients of
// section k sit at index k of the five arrays (the layout the parameter
// records keep).  The default is eight pass-through sections.
struct BiquadCascade {
    double a0[kSections] = {1, 1, 1, 1, 1, 1, 1, 1};
    double a1[kSections] = {};
    double a2[kSections] = {};
    double b1[kSections] = {};
    double b2[kSections] = {};

    Biquad Section(int k) const { return {a0[k], a1[k], a2[k], b1[k], b2[k]}; }
    void SetSection(int k, const Biquad& s) {
        a0[k] = s.a0;
        a1[k] = s.a1;
        a2[k] = s.a2;
        b1[k] = s.b1;
        b2[k] = s.b2;
    }
};

// Copies the five arrays between any two cascade-shaped structs (members a0,
// a1, a2, b1, b2 of 8 doubles each), such as this one and the record's.
template <class To, class From> void CopySections(const From& from, To& to) {
    for (int k = 0; k < kSections; ++k) {
        to.a0[k] = from.a0[k];
        to.a1[k] = from.a1[k];
        to.a2[k] = from.a2[k];
        to.b1[k] = from.b1[k];
        to.b2[k] = from.b2[k];
    }
}

// Why a design refused its parameters.
enum class Refusal {
    None,
    OrderOutOfRange,        // order not 1 to 8
    SampleRateNotPositive,  // fs not a positive finite number of Hz
    UpperEdgeNotAboveLower, // BPF, BRF: fc2 not greater than fc1
    CutoffNotBelowNyquist,  // fc1 (BPF, BRF: fc1 or fc2) not below fs / 2
    CutoffNotPositive,      // fc1 not above 0 Hz
    RippleNotPositive,      // ripple or attenuation not a positive finite number of dB
    GainNotFinite,          // equaliser gain not a finite number of dB
    SlopeNotPositive,       // shelf slope S not above 0
    QNotPositive,           // quality factor Q not above 0
    SlopeTooSteepForGain,   // shelf: (A^2 + 1) / S - (A - 1)^2 below 0, no real section
    NotStable,              // a designed section is not finite or has a pole on or outside the unit
                            // circle (an extreme ripple, gain or frequency)
};

// The outcome of a design's checks: who refused (the design entry's name),
// why, and the value it refused.  ok() when nothing was refused.
struct DesignCheck {
    Refusal refusal = Refusal::None;
    const char* step = "";
    double value = 0.0;

    bool ok() const { return refusal == Refusal::None; }
};

// A one-line English description of a refusal, such as
// "DesignChebyshev: ripple -1 dB is not above 0", for logs and for callers
// that have no message of their own for the reason.
std::string DescribeRefusal(const DesignCheck& check);

// True when the five coefficients are finite and both poles lie strictly
// inside the unit circle (|b2| < 1 and |b1| < 1 + b2); for every section of
// a cascade.
bool IsStable(const Biquad& s);
bool IsStable(const BiquadCascade& c);

} // namespace iirdsp
