// Equiripple linear-phase FIR design: the Remez exchange of Parks and
// McClellan.
//
// The weighted error W(f) (D(f) - A(f)) is laid on a dense grid of 16
// points per extremal over the bands; the set of extremal frequencies is
// exchanged until the error is equiripple, and the amplitude response
// becomes taps by frequency sampling.  Frequencies are fractions of the
// sampling rate (0 is DC, 0.5 half the rate).
#pragma once

#include "fir/dsp/FirStatus.h"

namespace firdsp {

constexpr int kMaxRemezBands = 16;
constexpr int kMaxRemezPasses = 40;

enum class RemezType {
    Symmetric = 1,      // even symmetry: low-, high-, band-pass, band-stop
    Differentiator = 2, // odd symmetry, weight divided by f where D > 0.0001
    Antisymmetric = 3,  // odd symmetry (Hilbert transformers)
};

struct [[nodiscard]] RemezResult {
    FirStatus status;     // None, a refusal, NotConverged or TapsUnusable
    int passes = 0;       // exchange passes run (at most 40)
    double deviation = 0; // |delta|, the weighted ripple of the final extremals
    double maxAbsTap = 0; // the largest |h[i]|
};

// Designs ntaps taps into h.
//   h: 400 values; all cleared first, then h[0..ntaps-1] written.
//   ntaps: 1 to 400.  bandCount: 1 to kMaxRemezBands.
//   edges: 2 bandCount values, lower and upper edge of each band in turn,
//          ascending within 0..0.5 (read only; the design works on a copy).
//   desired, weight: bandCount values each; desired finite, weight > 0.
// Refusals (h all zero): TapCount, BandCount, BandEdge (index: the edge),
// EdgeOrder (index: the edge below its predecessor), BandValue,
// BandWeight, EmptyBand (a band without a grid point, index the band; -1
// when the bands together have fewer grid points than extremals).
// Failures with taps written for display: NotConverged when 40 passes end
// without (max - min) / max of the extremal errors falling below 0.0001;
// TapsUnusable when the largest |h| is below 0.0001 or above 100.
RemezResult DesignRemez(double* h, int ntaps, int bandCount, const double* edges,
                        const double* desired, const double* weight,
                        RemezType type = RemezType::Symmetric);

} // namespace firdsp
