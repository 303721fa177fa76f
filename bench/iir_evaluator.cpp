// The designed IIR filter part in the engine, as the real-time output runs
// it: one 2048-frame stereo block a run, from a source through an
// eighth-order Butterworth band-pass (1000 to 3000 Hz at 22050 Hz, all eight
// sections) whose state carries from block to block, against the bare
// stereo cascade kernel on the same block in the same binary.  Items per
// second count samples (4096 a block).  The evaluator's own cost is the run
// context, the record, the quantised copy of the cascade and the source's
// copy into the arrays; the "Tail" figures run zeros after an impulse,
// warmed up until the state has decayed into the denormal range.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "fw/core/crt.h"
#include "iir/designed/DesignedFilterEvaluator.h"
#include "iir/dsp/ButterworthDesign.h"
#include "iir/dsp/IirKernels.h"
#include "schematic/PelkDoc.h"

namespace {

constexpr int kBlock = 2048;
constexpr int kTailWarmBlocks = 400;

// The block the source delivers: noise, or an impulse once and zeros after.
struct Input {
    std::vector<double> l, r;
    bool impulse = false;
};
Input g_input;

void Fill(bool tail) {
    g_input.l.assign(kBlock, 0.0);
    g_input.r.assign(kBlock, 0.0);
    g_input.impulse = tail;
    if (tail) return;
    VRandom rnd(3);
    for (int i = 0; i < kBlock; ++i) {
        g_input.l[i] = rnd.Next() / 16384.0 - 1.0;
        g_input.r[i] = rnd.Next() / 16384.0 - 1.0;
    }
}

SignalDescriptor BlockSource(RunContext&, const PartRef&, const SignalArrays& a) {
    std::copy(g_input.l.begin(), g_input.l.end(), a.outL);
    std::copy(g_input.r.begin(), g_input.r.end(), a.outR);
    if (g_input.impulse) {
        a.outL[0] = a.outR[0] = 1.0;
        g_input.impulse = false;
    }
    return {22050, 16, 2, kBlock, 4 * kBlock + 84, 4 * kBlock, 1, 1};
}

// SG1 -> F1 (BTWBPF, 1000 .. 3000 Hz, 8th order).
void BuildChain(CPelkDoc& doc) {
    RegisterDesignedIirEvaluators();
    RegisterEvaluator("SIGGEN", &BlockSource);
    ParamStore& s = doc.m_params;
    s.SetCount("SIGGEN", 1);
    *s.String("SIGGEN", 0, 0) = "SG1";
    s.SetCount("BTWBPF", 1);
    *s.String("BTWBPF", 0, 0) = "F1";
    *s.String("BTWBPF", 0, 1) = "SG1";
    *s.String("BTWBPF", 0, 6) = "8th";
}

void Evaluator(benchmark::State& st, bool tail) {
    Fill(tail);
    CPelkDoc doc;
    BuildChain(doc);
    std::vector<double> srcL(kBlock), srcR(kBlock), outL(kBlock), outR(kBlock);
    RunOptions options;
    options.runLength = kBlock;
    options.carryState = true;
    auto run = [&] {
        RunContext ctx(doc, options);
        const SignalDescriptor d =
            EvaluatePart(ctx, "F1", {srcL.data(), srcR.data(), outL.data(), outR.data()});
        benchmark::DoNotOptimize(outL.data());
        return d.IsValid();
    };
    if (!run()) st.SkipWithError("the evaluation gave no signal");
    for (int b = 0; tail && b < kTailWarmBlocks; ++b)
        run();
    for (auto _ : st)
        run();
    st.SetItemsProcessed(st.iterations() * 2 * kBlock);
}

void Kernel(benchmark::State& st, bool tail) {
    Fill(tail);
    const iirdsp::BiquadCascade c =
        iirdsp::DesignButterworth(iirdsp::FilterBand::Bpf, 22050, 1000, 3000, 8).cascade;
    std::vector<double> l(kBlock), r(kBlock);
    double stateL[iirdsp::kStateSize] = {}, stateR[iirdsp::kStateSize] = {};
    auto block = [&] {
        std::copy(g_input.l.begin(), g_input.l.end(), l.begin());
        std::copy(g_input.r.begin(), g_input.r.end(), r.begin());
        if (g_input.impulse) {
            l[0] = r[0] = 1.0;
            g_input.impulse = false;
        }
        iirdsp::FilterBiquadCascadeStereo(stateL, stateR, c, l.data(), r.data(), l.data(), r.data(),
                                          kBlock, iirdsp::Carry::Continue);
        benchmark::DoNotOptimize(l.data());
    };
    for (int b = 0; tail && b <= kTailWarmBlocks; ++b)
        block();
    for (auto _ : st)
        block();
    st.SetItemsProcessed(st.iterations() * 2 * kBlock);
}

void BM_EvaluatorStereo_Live(benchmark::State& st) {
    Evaluator(st, false);
}
void BM_EvaluatorStereo_Tail(benchmark::State& st) {
    Evaluator(st, true);
}
void BM_KernelStereo_Live(benchmark::State& st) {
    Kernel(st, false);
}
void BM_KernelStereo_Tail(benchmark::State& st) {
    Kernel(st, true);
}

} // namespace

BENCHMARK(BM_EvaluatorStereo_Live);
BENCHMARK(BM_EvaluatorStereo_Tail);
BENCHMARK(BM_KernelStereo_Live);
BENCHMARK(BM_KernelStereo_Tail);
