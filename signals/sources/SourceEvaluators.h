// The evaluators of the four source parts, which end every recursion of the
// engine: a SIGGEN waveform, the numbers of a TXTIN text sample file, the
// samples of a WAVIN WAV file and the LINEIN block of the run.
//
// Each reads its record in place (the run holds the store), checks that the
// signal fits the run's arrays (RunContext::Fits), sets the first
// max(N, n) values of the four arrays to 0, puts its samples into the source
// arrays and copies them to the output arrays, and raises the run length to
// n.  Mono sources leave zeros in both right arrays.
//
// Refused inputs are invalid signals with one message each: an undefined
// file, a file the readers refuse (with the reader's reason; a text file
// with a token that is not a number is refused, never run on), a sampling
// rate below 1 Hz, a SIGGEN parameter the generator refuses.  A file that is
// not where the record says is requested from the user after the run
// (RunContext::RequestFile); the file pointed out is stored in the record
// and the run made again.
#pragma once

#include "sim/engine/Engine.h"

SignalDescriptor EvaluateSigGen(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateTxtIn(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateWavIn(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateLineIn(RunContext& ctx, const PartRef& part, const SignalArrays& a);

void RegisterSourceEvaluators();
