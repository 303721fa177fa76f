// What the four Remez parts (RMZLPF, RMZHPF, RMZBPF, RMZBRF) put around the
// exchange: the checks of their cut-offs, the bands, desired values and
// weights they design with, and the tap-count estimate of their dialogs.
//
// Cut-offs are in Hz; fc[0..3] are Fc1 to Fc4 (LPF and HPF read Fc1 and
// Fc2 only).  att is the stop-band attenuation in dB (negative), rp the
// pass-band ripple factor in dB.
#pragma once

#include "fir/dsp/RemezExchange.h"

namespace firdsp {

// delta_p / delta_s with delta_p = (1 - 10^(-0.05 rp)) / 2 and
// delta_s = 10^(0.05 att): the weight of the stop bands against the pass
// bands (about 572.35 for rp 0.1 and att -100).
double RemezStopWeight(double att, double rp);

// The parts' checks in their order: fs a positive number (SampleRate);
// Fc2 > Fc1 (EdgeOrder, index 2); BPF, BRF: Fc4 > Fc3 (index 4), Fc3 > Fc2
// (index 3); every cut-off below fs/2 (AboveNyquist, index of the first
// that is not); Fc1 not below 0 (BandEdge, index 1).
FirStatus CheckRemezEdges(FilterBand band, double fs, const double* fc);

// The tap count the part designs with: ntaps for LPF and BPF,
// OddTapCount(ntaps) for HPF and BRF.
int RemezDesignTaps(FilterBand band, int ntaps);

// The whole design of a Remez part: the checks above, then DesignRemez
// (symmetric) with RemezDesignTaps(band, ntaps) taps and the bands
//   LPF [0, Fc1] [Fc2, 0.5]                 desired 1 0    weights 1 W
//   HPF [0, Fc1] [Fc2, 0.5]                 desired 0 1    weights W 1
//   BPF [0, Fc1] [Fc2, Fc3] [Fc4, 0.5]      desired 0 1 0  weights W 1 W
//   BRF [0, Fc1] [Fc2, Fc3] [Fc4, 0.5]      desired 1 0 1  weights 1 W 1
// (edges divided by fs, W = RemezStopWeight(att, rp)).
//   h: 400 values, cleared first.
// The result is DesignRemez's, or the checks' refusal with h all zero.
RemezResult DesignRemezFilter(FilterBand band, double fs, const double* fc, int ntaps, double att,
                              double rp, double* h);

// The dialogs' Tap Count Estimation from the first transition band:
//   N = (-10 log10(delta_p delta_s) - 13) / (14 (fc2 - fc1) / fs),
// 400 when above 400, otherwise truncated toward zero (negative when
// fc2 < fc1; no lower bound).  An estimate that is not a number (fc2 = fc1
// with a zero numerator, or fs 0) gives 0.
int EstimateRemezTapCount(double fs, double fc1, double fc2, double att, double rp);

} // namespace firdsp
