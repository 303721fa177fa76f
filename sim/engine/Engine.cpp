/*
 * Maps part type keywords to evaluator functions and drives the pull evaluation of the schematic.
 * Evaluators sit in a static table by part type; a run asks for a part by number, which the
 * context resolves through the index built here. The evaluator found calls back into the same
 * dispatcher for its own inputs, so a request recurses from the sink up to the sources. The
 * context's node for a part carries the loop flag and the stored result between those calls.
 */
#include "sim/engine/Engine.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "schematic/ParamStore.h"
#include "schematic/PartTypes.h"

const char* const kEvaluationOrder[] = {
    "WAVIN",   "LINEIN", "TXTIN",   "SIGGEN", "FIRFIL", "WINLPF",  "WINHPF",  "WINBPF",   "WINBRF",
    "RMZLPF",  "RMZHPF", "RMZBPF",  "RMZBRF", "GRAEQ",  "PARAEQ",  "IIRFIL",  "BTWLPF",   "BTWHPF",
    "BTWBPF",  "BTWBRF", "CHBLPF",  "CHBHPF", "CHBBPF", "CHBBRF",  "ICHBLPF", "ICHBHPF",  "ICHBBPF",
    "ICHBBRF", "BIQUAD", "BIQUAD8", "LOWSH",  "HIGHSH", "PEAKING", "NOTCH",   "DECIM",    "INTPL",
    "DELAY",   "QTZ",    "MULTI2",  "MULTIP", "ADDER",  "SUBTR",   "FUNCABS", "FUNCPOLY",
};
const int kEvaluationOrderCount = static_cast<int>(std::size(kEvaluationOrder));

namespace {

// The table is a function-local static, so it exists from the first call, even when registrations
// run during static initialisation of another source file.
Evaluator (&Evaluators())[kPartTypeCount] {
    static Evaluator evaluators[kPartTypeCount] = {};
    return evaluators;
}

} // namespace

void RegisterEvaluator(const char* keyword, Evaluator evaluator) {
    if (const PartType* type = FindPartType(keyword)) Evaluators()[type->index] = evaluator;
}

Evaluator FindEvaluator(const char* keyword) {
    const PartType* type = FindPartType(keyword);
    return type ? FindEvaluator(*type) : nullptr;
}

Evaluator FindEvaluator(const PartType& type) {
    return Evaluators()[type.index];
}

namespace {

// Adds r to a typed pointer, so the step is the size of that kind's record. r must lie inside the
// table; array tables give null.
void* RecordAddress(ParamStore& store, const PartType& type, int r) {
    const char* k = type.keyword;
    switch (type.kind) {
    case RecordKind::Block:
        return store.Records<BlockParams>(k) + r;
    case RecordKind::IirDesign:
        return store.Records<IirDesignParams>(k) + r;
    case RecordKind::IirEq:
        return store.Records<IirEqParams>(k) + r;
    case RecordKind::Biquad:
        return store.Records<BiquadParams>(k) + r;
    case RecordKind::CoeffFile:
        return store.Records<CoeffFileParams>(k) + r;
    case RecordKind::FirDesign:
        return store.Records<FirDesignParams>(k) + r;
    case RecordKind::FirEq:
        return store.Records<FirEqParams>(k) + r;
    case RecordKind::SigGenFft:
        return store.Records<SigGenFftParams>(k) + r;
    case RecordKind::SampleFile:
        return store.Records<SampleFileParams>(k) + r;
    case RecordKind::LineAudio:
        return store.Records<LineAudioParams>(k) + r;
    case RecordKind::Arrays:
        return nullptr;
    }
    return nullptr;
}

} // namespace

std::unordered_map<std::string, PartRef> IndexEvaluatedParts(ParamStore& store) {
    std::unordered_map<std::string, PartRef> parts;
    for (const char* keyword : kEvaluationOrder) {
        const PartType* type = FindPartType(keyword);
        if (!type) continue;
        const int count = std::clamp(store.GetCount(keyword), 0, kRecordsPerTable);
        for (int r = 0; r < count; ++r) {
            const CString* no = store.String(keyword, r, 0);
            if (!no || no->IsEmpty()) continue;
            // Assignment overwrites an earlier entry: if FIRFIL and ADDER both hold A1, ADDER
            // comes later in the order and its record stays.
            parts[static_cast<const char*>(*no)] =
                PartRef{type, r, *no, RecordAddress(store, *type, r)};
        }
    }
    return parts;
}

SignalDescriptor EvaluatePart(RunContext& ctx, const CString& partsNo, const SignalArrays& arrays) {
    RunContext::Node* node = ctx.FindNode(partsNo);
    if (!node) return {};
    // If adder A1 takes delay D1 and D1 takes A1, both get marked, and the second request for A1
    // stops here instead of recursing without end.
    if (node->onChain) {
        CString text;
        text.Format("Feedback-Loops are not allowed!!  \r\n%s feeds its own input.  ",
                    static_cast<const char*>(partsNo));
        ctx.Report(text);
        return {};
    }
    if (node->evaluated) {
        std::copy(node->left.begin(), node->left.end(), arrays.outL);
        std::copy(node->right.begin(), node->right.end(), arrays.outR);
        return node->desc;
    }
    const Evaluator evaluate = FindEvaluator(*node->ref.type);
    if (!evaluate) {
        CString text;
        text.Format("%s (%s) cannot be simulated in this version.  ", node->ref.type->keyword,
                    static_cast<const char*>(partsNo));
        ctx.Report(text);
        return {};
    }
    // The mark covers just the nested call, so a part reached again on a separate branch is not
    // taken for a loop.
    node->onChain = true;
    SignalDescriptor desc = evaluate(ctx, node->ref, arrays);
    node->onChain = false;
    // Checked before the copy below, which would otherwise read past the output arrays. For a too
    // long signal Fits also notes the capacity a further run needs.
    if (desc.IsValid() && (desc.nSamples < 0 || desc.nSamples > ctx.Capacity())) {
        // An evaluator that broke the convention: never hand it on.
        ctx.Fits(desc.nSamples, partsNo);
        desc = {};
    }
    if (node->consumers > 1) {
        // Later consumers of this pass get a copy (the node stays where it
        // is: the index is never changed during a run).
        node->evaluated = true;
        node->desc = desc;
        // An invalid result is stored too, with no samples, so a failed part is not evaluated
        // again for its next consumer.
        const int n = desc.IsValid() ? desc.nSamples : 0;
        node->left.assign(arrays.outL, arrays.outL + n);
        node->right.assign(arrays.outR, arrays.outR + n);
    }
    return desc;
}

void CopySignal(const SignalArrays& from, double* toL, double* toR, int n) {
    // A negative n would make the source range run backwards.
    if (n <= 0) return;
    std::copy(from.outL, from.outL + n, toL);
    std::copy(from.outR, from.outR + n, toR);
}
