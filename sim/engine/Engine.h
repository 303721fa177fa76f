// The evaluation engine: a pull model over the analysed schematic.  A sink
// asks for the signal of the part that feeds it; that part's evaluator asks
// for its own inputs through EvaluatePart, and so on up to the sources.
//
// Each part type with a signal has one evaluator, registered by the folder
// that owns the type (sim/ the blocks, signals/ the sources, iir/ and fir/
// the filters).  An evaluator is called with the run context, the part (its
// type and record) and the four arrays of SignalArrays, and returns the
// SignalDescriptor of what it wrote.
//
// The evaluator convention:
//   - read the record in place (the context holds the store lock); write back
//     only what the evaluator owns (state, valid flags, designed
//     coefficients, a relocated file name), never a user's parameter string;
//   - validate every numeric parameter where it is used; an out-of-range
//     value is an invalid signal and one message naming the part;
//   - a one-input part evaluates its input into its own output arrays (with
//     the caller's source arrays) and processes them in place; a part that
//     needs more room takes work arrays from the context;
//   - a valid result has written the first nSamples values of both output
//     channels (a mono signal leaves zeros in the right one); nSamples never
//     exceeds the context's capacity (check with RunContext::Fits before
//     writing);
//   - an invalid result (bValid 0) writes nothing the caller may rely on.
#pragma once

#include <string>
#include <unordered_map>

#include "fw/core/CString.h"
#include "sim/engine/RunContext.h"
#include "sim/engine/SignalDescriptor.h"

// The record of the part, of its type's record kind R.  Valid while the
// context holds the store (the whole run).
template <class R> R& RecordOf(const PartRef& part) {
    return *static_cast<R*>(part.address);
}

using Evaluator = SignalDescriptor (*)(RunContext& ctx, const PartRef& part,
                                       const SignalArrays& arrays);

// Installs (or, with null, removes) the evaluator of a part type keyword.
void RegisterEvaluator(const char* keyword, Evaluator evaluator);
Evaluator FindEvaluator(const char* keyword);
Evaluator FindEvaluator(const PartType& type);

// The table order in which the dispatcher looks a parts number up: when
// stale records of several types hold the same number, the last type in
// this order wins.
extern const char* const kEvaluationOrder[];
extern const int kEvaluationOrderCount;

// Every part the engine can reach: the first count records of each table of
// kEvaluationOrder, by parts number (the last match in that order).
std::unordered_map<std::string, PartRef> IndexEvaluatedParts(ParamStore& store);

// Evaluates the part with the given parts number, whatever its type, into
// the output arrays.  An empty number (an open input) or a number no table
// holds gives an invalid descriptor and touches nothing.  A number already on
// the chain being evaluated is a feedback loop: an invalid descriptor and one
// message.  A part that feeds several inputs is evaluated once per pass; its
// later consumers get a copy of the first result.  A type without an
// evaluator gives an invalid descriptor and one message.
SignalDescriptor EvaluatePart(RunContext& ctx, const CString& partsNo, const SignalArrays& arrays);

// Copies the first n values of both channels (a convenience for evaluators
// and sinks).
void CopySignal(const SignalArrays& from, double* toL, double* toR, int n);
