// The IIR filtering kernels: the eight-section biquad cascade that every
// designed and biquad part runs, and the ninth-order direct form of IIRFIL.
// They know nothing of designs: coefficients, state and a block go in, the
// filtered block comes out.  No allocation, no branch per sample.
//
// State, 40 doubles per channel, kept by the caller between blocks:
//   cascade      section k at 5k .. 5k + 4: its current input x0, x1, x2
//                (previous inputs), y1, y2 (previous outputs);
//   direct form  0 the current input, 1 .. 9 the inputs x[n-1] .. x[n-9],
//                10 .. 18 the outputs y[n-1] .. y[n-9]; 19 .. 39 unused.
// Carry::FromRest clears all 40 first (a run that starts from silence);
// Carry::Continue goes on from what the previous block left, so two half
// blocks give exactly the samples of one whole block.
//
// y may be x itself (filtering in place) but must not overlap it otherwise.
// Values below the smallest normal double are flushed to zero while a kernel
// runs, so a decaying tail costs what live signal costs.
#pragma once

#include "iir/dsp/IirTypes.h"

namespace iirdsp {

enum class Carry { FromRest, Continue };

// Sets the 40 doubles of one channel's state to 0.
void ClearState(double* state);

// Runs x[0..n-1] through the 8 sections in series into y[0..n-1]:
// t_k = a0 x0 + a1 x1 + a2 x2 - b1 y1 - b2 y2 (summed in this order), x0 of
// section 0 the sample, of section k the output of section k - 1.  n of 0
// or less writes nothing (Carry::FromRest still clears the state).
void FilterBiquadCascade(double* state, const BiquadCascade& cascade, const double* x, double* y,
                         int n, Carry carry);

// Both channels of a stereo block at once, each with its own state; the
// same samples as two calls of FilterBiquadCascade, in about the time of one.
void FilterBiquadCascadeStereo(double* stateL, double* stateR, const BiquadCascade& cascade,
                               const double* xL, const double* xR, double* yL, double* yR, int n,
                               Carry carry);

// Runs x[0..n-1] through y[n] = a[0] x[n] + ... + a[9] x[n-9] - b[1] y[n-1]
// - ... - b[9] y[n-9] (summed in this order) into y; a and b hold 10 values,
// b[0] is not used.
void FilterDirectForm(double* state, const double* a, const double* b, const double* x, double* y,
                      int n, Carry carry);

} // namespace iirdsp
