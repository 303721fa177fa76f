// The steps the Butterworth, Chebyshev and inverse Chebyshev designs share,
// in the order a design runs them:
//
//   1. an analog low-pass prototype normalised to 1 rad/s, as second-order
//      sections plus a first-order one for odd orders (one file per family);
//   2. bilinear prewarping of the cut-offs (PrewarpCutoff);
//   3. the frequency transformation to LPF, HPF, BPF or BRF
//      (TransformPrototype, or TransformPrototypeWithZeros for the inverse
//      Chebyshev, whose sections have zeros);
//   4. the bilinear transform s = K (z - 1) / (z + 1), K = 2 fs, of every
//      analog section (BilinearSections);
//   5. export into a cascade with the family's gain correction (ExportSections).
//
// Every step takes plain values and returns plain values.  The constants are
// the design's own and are part of its results: the prototypes take pi as
// 3.1415926, the prewarp takes 2 pi as 6.283185005187988 (2 pi in single
// precision), the transformations turn Hz into rad/s with 6.2831852.
#pragma once

#include "iir/dsp/IirTypes.h"

namespace iirdsp {

constexpr double kPrototypePi = 3.1415926;
constexpr double kPrewarpTwoPi = 6.283185005187988;
constexpr double kTransformTwoPi = 6.2831852;

// One analog section, H(s) = g (n2 s^2 + n1 s + n0) / (d2 s^2 + d1 s + d0).
// A first-order section has n2 = d2 = 0 and d1 = 1.
struct AnalogSection {
    double g = 0.0, n2 = 0.0, n1 = 0.0, n0 = 0.0, d2 = 0.0, d1 = 0.0, d0 = 0.0;
};

// Up to eight analog sections; those a design does not use stay all zero.
struct AnalogSections {
    AnalogSection s[kSections];
};

// A designed cascade, or the refusal that kept it pass-through.
struct CascadeDesign {
    DesignCheck check;
    BiquadCascade cascade;
};

// Sections a design of this order uses: (order + 1) / 2 for LPF and HPF
// (the last one first order when the order is odd), order for BPF and BRF.
int SectionCount(FilterBand band, int order);

// Pole pairs of a prototype of this order (order / 2); pair j fills
// prototype section j, the real pole of an odd order the section after them.
int PolePairCount(int order);

// Angle theta of pole pair j of an order-n prototype, (2j + 1) pi / (2n).
double PolePairAngle(int pair, int order);

// The checks every design makes before computing anything, in this order:
// order 1 to 8; fs positive and finite (Hz); BPF and BRF: fc2 above fc1;
// fc1 (BPF, BRF: fc1 and fc2) below fs / 2; fc1 above 0.  step names the
// design entry in the result.  fc2 is read for BPF and BRF only.
DesignCheck CheckDesign(const char* step, FilterBand band, double fs, double fc1, double fc2,
                        int order);

// The ripple (Chebyshev, pass band) or attenuation (inverse Chebyshev, stop
// band) in dB must be a positive finite number.
DesignCheck CheckRipple(const char* step, double rippleDb);

// Prewarped cut-off in Hz for the bilinear transform at fs Hz:
// tan(t fc / K) K / t with K = 2 fs and t = kPrewarpTwoPi.
double PrewarpCutoff(double fs, double fc);

// Frequency transformation of an all-pole prototype (Butterworth,
// Chebyshev), whose pair sections have n0 = d0.  fc1Warped and fc2Warped are
// prewarped cut-offs in Hz (fc2Warped read for BPF and BRF only).  Prototype
// section i becomes section i (LPF, HPF) or sections 2i and 2i + 1 (BPF,
// BRF); the real pole of an odd order becomes the last section.  The
// prototype gains are left to ExportSections.
AnalogSections TransformPrototype(FilterBand band, int order, const AnalogSections& proto,
                                  double fc1Warped, double fc2Warped);

// The same for the inverse Chebyshev prototype, whose pair sections have the
// numerator s^2 + n0 and whose odd-order real pole carries the gain g.
AnalogSections TransformPrototypeWithZeros(FilterBand band, int order, const AnalogSections& proto,
                                           double fc1Warped, double fc2Warped);

// Bilinear transform with K = 2 fs of the first SectionCount(band, order)
// analog sections into digital ones; the last section of an odd-order LPF
// or HPF is first order (a2 = b2 = 0).  Slots beyond pass through.
BiquadCascade BilinearSections(FilterBand band, double fs, int order, const AnalogSections& analog);

// The cascade a design hands out: the digital sections with, for the
// Chebyshev families of even order, the prototype pair gains applied to the
// numerators (LPF, HPF: slot i times g of prototype section i; BPF, BRF:
// slot i times sqrt(g) of prototype section i / 2).
BiquadCascade ExportSections(IirFamily family, FilterBand band, int order,
                             const AnalogSections& proto, const BiquadCascade& digital);

// Steps 2 to 5 on a prototype of the family, for parameters CheckDesign (and
// CheckRipple) passed.  A result that is not stable (IsStable) is refused
// with NotStable and refusedValue (the ripple, or fc1 for Butterworth) as
// its value, the cascade pass-through.
CascadeDesign DesignFromPrototype(const char* step, IirFamily family, FilterBand band, double fs,
                                  double fc1, double fc2, int order, const AnalogSections& proto,
                                  double refusedValue);

} // namespace iirdsp
