// The evaluators of the coefficient IIR filters (BIQUAD, BIQUAD8, IIRFIL)
// and of the equalisers (LOWSH, HIGHSH, PEAKING, NOTCH).
//
// Each evaluates its input into its own output arrays, stores the input's
// rate in its record's sampling-frequency string, and filters in place,
// channel by channel (the right one only for a stereo input), with its
// record's state (carried between blocks only in the real-time output).
//
//   BIQUAD   the section of strings 3 to 7, on every evaluation.
//   BIQUAD8, IIRFIL
//            the coefficients of the record's file, read when the loaded
//            flag (bCoeffsValid) is clear and kept unquantised in the record.
//            The flag is set only by a good read.  No file named, a file
//            that is not there (the user is asked for it after the run), a
//            file that cannot be opened or that breaks its format: no
//            signal and one message, and the next run reads again.
//   equalisers
//            the section designed for the input's rate, kept while the
//            parameters (the dialog's OK clears the flag) and the rate it
//            was designed for hold.  A refused design (fc at or above half
//            the input's rate, a slope or Q of 0 or below, ...): no signal
//            and one message.
// Every part quantises a copy of its coefficients when its bit count is 4
// to 32; an overflow gives no signal and one message.
#pragma once

#include "sim/engine/Engine.h"

SignalDescriptor EvaluateBiquad(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateBiquad8(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateIirFil(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateEqualiser(RunContext& ctx, const PartRef& part, const SignalArrays& a);

void RegisterCoefficientIirEvaluators();
