// The engine's own overhead: a chain of 50 multiplying blocks over one
// 2048-sample stereo block against a plain loop doing the same 50 multiplies
// on the same arrays.  A document holds ten parts per type, so the chain runs
// the MULTIP evaluator under five block types of the same record kind (ten
// parts each); the source copies a prepared block, as the plain loop's
// starting copy does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "schematic/PelkDoc.h"
#include "sim/blocks/BlockEvaluators.h"
#include "sim/engine/Engine.h"

namespace {

constexpr int kBlock = 2048;
constexpr int kChain = 50;
constexpr double kFactor = 1.0001;
const char* const kTypes[] = {"MULTIP", "FUNCABS", "DELAY", "DECIM", "QTZ"};

std::vector<double> g_input = [] {
    std::vector<double> v(kBlock);
    for (int i = 0; i < kBlock; ++i)
        v[i] = (i % 97) - 48.0;
    return v;
}();

SignalDescriptor BlockSource(RunContext&, const PartRef&, const SignalArrays& a) {
    std::copy(g_input.begin(), g_input.end(), a.outL);
    std::copy(g_input.begin(), g_input.end(), a.outR);
    SignalDescriptor d;
    d.nSampleRate = 48000;
    d.nBits = 16;
    d.nChannels = 2;
    d.nSamples = kBlock;
    d.bValid = 1;
    return d;
}

// LI1 -> B0 -> B1 -> ... -> B49, each multiplying by kFactor.
CString BuildChain(CPelkDoc& doc) {
    RegisterBlockEvaluators();
    RegisterEvaluator("LINEIN", &BlockSource);
    for (const char* type : kTypes)
        RegisterEvaluator(type, &EvaluateMultip);
    ParamStore& s = doc.m_params;
    s.SetCount("LINEIN", 1);
    *s.String("LINEIN", 0, 0) = "LI1";
    CString prev = "LI1";
    for (int k = 0; k < kChain; ++k) {
        const char* type = kTypes[k / 10];
        const int r = k % 10;
        s.SetCount(type, r + 1);
        CString name;
        name.Format("B%d", k);
        *s.String(type, r, 0) = name;
        *s.String(type, r, 1) = prev;
        *s.String(type, r, 9) = "1.0001";
        prev = name;
    }
    return prev;
}

void BM_EngineChainOf50(benchmark::State& state) {
    CPelkDoc doc;
    const CString last = BuildChain(doc);
    std::vector<double> srcL(kBlock), srcR(kBlock), outL(kBlock), outR(kBlock);
    RunOptions options;
    options.runLength = kBlock;
    options.carryState = true;
    for (auto _ : state) {
        RunContext ctx(doc, options);
        SignalDescriptor d =
            EvaluatePart(ctx, last, {srcL.data(), srcR.data(), outL.data(), outR.data()});
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(outL.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
    RegisterEvaluator("LINEIN", nullptr);
    RegisterBlockEvaluators();
}
BENCHMARK(BM_EngineChainOf50);

// The reference: the same copy and the same 50 multiplies, in plain loops.
void BM_PlainLoopOf50(benchmark::State& state) {
    std::vector<double> outL(kBlock), outR(kBlock);
    for (auto _ : state) {
        std::copy(g_input.begin(), g_input.end(), outL.begin());
        std::copy(g_input.begin(), g_input.end(), outR.begin());
        for (int k = 0; k < kChain; ++k) {
            for (int i = 0; i < kBlock; ++i)
                outL[i] = outL[i] * kFactor;
            for (int i = 0; i < kBlock; ++i)
                outR[i] = outR[i] * kFactor;
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(outL.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_PlainLoopOf50);

} // namespace
