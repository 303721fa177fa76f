// The equaliser sections: low shelf, high shelf, peaking bell and notch, one
// normalised second-order section each (the audio-cookbook forms).
//
// Terms of all four, in double precision: w0 = 2 pi fc / fs computed as
// (fc / fs) * 2 * 3.14159 (the designs' five-decimal pi, which sits a
// section about 0.0000845 % below fc), A = 10^(gain / 40), c = cos w0,
// s = sin w0.  The sections are divided by their denominator's leading
// coefficient, ready for y = a0 x + a1 x1 + a2 x2 - b1 y1 - b2 y2.
#pragma once

#include "iir/dsp/IirTypes.h"

namespace iirdsp {

constexpr double kEqualiserPi = 3.14159;

// A designed section, or the refusal that kept it pass-through.  Callers
// place it in section 0 of a pass-through cascade (BiquadCascade::SetSection),
// so that the other seven sections pass the signal unchanged.
struct SectionDesign {
    DesignCheck check;
    Biquad section;
};

// Every design first refuses, in this order: fs not a positive finite number
// of Hz; fc not below fs / 2; fc not above 0; the gain (not the notch's) not
// finite; the slope or Q not a positive finite number.  A section that is
// not stable (IsStable: an extreme gain or frequency) is refused with NotStable.

// Low shelf: the gain (dB) below fc, 0 dB at fs / 2, half the gain at fc.
//   fs Hz, fc corner in Hz, gainDb in dB, slope S (1 is the steepest
//   monotonic shelf).  beta = sqrt((A^2 + 1) / S - (A - 1)^2); a negative
//   radicand (S too large for the gain) is refused with SlopeTooSteepForGain.
[[nodiscard]] SectionDesign DesignLowShelf(double fs, double fc, double gainDb, double slope);

// High shelf: 0 dB at DC, the gain at fs / 2, half the gain at fc; arguments
// and refusals as DesignLowShelf.
[[nodiscard]] SectionDesign DesignHighShelf(double fs, double fc, double gainDb, double slope);

// Peaking bell: the gain at fc, 0 dB far from it; q the quality factor,
// alpha = s / (2 Q).
[[nodiscard]] SectionDesign DesignPeaking(double fs, double fc, double gainDb, double q);

// Notch: zeros on the unit circle at +-w0 (no transmission at fc), 0 dB far
// from it; q the quality factor.
[[nodiscard]] SectionDesign DesignNotch(double fs, double fc, double q);

} // namespace iirdsp
