// The engine's evaluators of the ten arithmetic and rate blocks (ADDER,
// SUBTR, MULTI2, MULTIP, FUNCABS, FUNCPOLY, DECIM, INTPL, DELAY, QTZ).
#pragma once

#include "sim/engine/Engine.h"

// Registers the functions below by address, which is why they share one signature.
void RegisterBlockEvaluators();

// The result's samples go to a.outL and a.outR; the returned descriptor gives their length and
// rate, and if it is invalid the arrays must not be used.
SignalDescriptor EvaluateAdder(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateSubtr(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateMulti2(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateMultip(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateFuncAbs(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateFuncPoly(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateDecim(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateIntpl(RunContext& ctx, const PartRef& part, const SignalArrays& a);
// Besides the arrays, this one writes to the part's record, where its delay lines live.
SignalDescriptor EvaluateDelay(RunContext& ctx, const PartRef& part, const SignalArrays& a);
SignalDescriptor EvaluateQtz(RunContext& ctx, const PartRef& part, const SignalArrays& a);
