// The engine's evaluator of the twelve designed IIR filter types.
//
// It evaluates its input into its own output arrays and filters them in
// place through the part's eight-section cascade: both channels when the
// signal is stereo, the left one of a mono signal (the right one stays as
// the input left it, silent).  The cascade is designed when the record's
// coefficients-valid flag is clear or the stored design was made for
// another sampling rate than the input's, and kept unquantised in the
// record; a quantised copy (bit count 4 to 32) is what filters.  Filter
// state carries from run to run only in the real-time output.
//
// Refused (one message naming the part, an invalid signal, nothing
// filtered): cut-offs the design checks refuse at the input's rate (fc2 not
// above fc1, an edge not below half the rate or not above 0 Hz), a ripple
// or attenuation not above 0 dB, and coefficients that overflow the bit
// count.  It writes back only the cascade, the valid flag, the rate the
// design was made for and the filter state.
#pragma once

#include "sim/engine/Engine.h"

SignalDescriptor EvaluateDesignedIir(RunContext& ctx, const PartRef& part, const SignalArrays& a);

void RegisterDesignedIirEvaluators();
