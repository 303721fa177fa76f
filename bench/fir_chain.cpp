// The reference real-time chain, one 2048-frame stereo block of the
// real-time output at 48 kHz, against the block period of 2048 / 48000 s =
// 42.67 ms that the output thread has for it (the goal: at most 5 %):
//
//   LINEIN -> BTWBPF 8th (8 sections) -> CHBBPF 8th (8) -> BTWBRF 8th (8)
//          -> PEAKING (1 section: 25 in all) -> RMZLPF (400 taps, 4000 / 4700 Hz)
//          -> LINEOUT,
//   with an FFTMON on the RMZLPF's output.
//
// A block is what the output thread does: a run context of the real-time
// output (state carried, arrays of 2048, the LINEIN block it captured)
// holding the parameter store for the whole block; LINEOUT's pull of the
// chain; the FFTMON's pull of the same part in the same pass (handed the
// first result) and its 2048-point Hanning spectrum of both channels; and
// LINEOUT's conversion to 16-bit interleaved samples.  The designs are made
// in the first block and kept, as the parts' records keep them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "fir/FirEvaluators.h"
#include "fw/core/crt.h"
#include "iir/coeff/CoeffEvaluators.h"
#include "iir/designed/DesignedFilterEvaluator.h"
#include "schematic/PelkDoc.h"
#include "signals/dsp/AnalysisWindow.h"
#include "signals/dsp/Fft.h"
#include "signals/sources/SourceEvaluators.h"
#include "sim/engine/Engine.h"

namespace {

constexpr int kBlock = LineInBlock::kSamples; // 2048 frames
constexpr double kBlockPeriod = kBlock / 48000.0;

void Part(ParamStore& s, const char* keyword, const char* partsNo, const char* input,
          std::initializer_list<std::pair<int, const char*>> strings) {
    const int r = s.GetCount(keyword);
    s.SetCount(keyword, r + 1);
    *s.String(keyword, r, 0) = partsNo;
    if (input) *s.String(keyword, r, 1) = input;
    for (auto [i, text] : strings)
        *s.String(keyword, r, i) = text;
}

void BuildChain(CPelkDoc& doc) {
    RegisterSourceEvaluators();
    RegisterDesignedIirEvaluators();
    RegisterCoefficientIirEvaluators();
    RegisterFirEvaluators();
    ParamStore& s = doc.m_params;
    Part(s, "LINEIN", "LI1", nullptr, {});
    Part(s, "BTWBPF", "B1", "LI1", {{3, "500"}, {4, "15000"}, {6, "8th"}});
    Part(s, "CHBBPF", "C1", "B1", {{3, "300"}, {4, "16000"}, {5, "0.1"}, {6, "8th"}});
    Part(s, "BTWBRF", "B2", "C1", {{3, "7000"}, {4, "7500"}, {6, "8th"}});
    Part(s, "PEAKING", "P1", "B2", {{3, "3000"}, {4, "6"}, {5, "2"}});
    Part(s, "RMZLPF", "R1", "P1", {{3, "4000"}, {4, "4700"}, {7, "400"}});
    Part(s, "FFTMON", "FM1", "R1", {});
    Part(s, "LINEOUT", "LO1", "R1", {});
}

struct Block {
    LineInBlock in;
    std::vector<double> srcL, srcR, outL, outR, fftL, fftR, spectrum;
    std::vector<std::int16_t> out;
    Block()
        : srcL(kBlock), srcR(kBlock), outL(kBlock), outR(kBlock), fftL(kBlock), fftR(kBlock),
          spectrum(kBlock), out(2 * kBlock) {
        VRandom rnd(5);
        for (int i = 0; i < kBlock; ++i) {
            in.left[i] = 8000.0 * (rnd.Next() / 16384.0 - 1.0);
            in.right[i] = 8000.0 * (rnd.Next() / 16384.0 - 1.0);
        }
    }
};

// One block; false when the chain gave no signal.
bool RunBlock(CPelkDoc& doc, Block& b) {
    RunOptions options;
    options.runLength = kBlock;
    options.capacity = kBlock;
    options.carryState = true;
    options.lineIn = &b.in;
    RunContext ctx(doc, options);
    // LINEOUT pulls the chain.
    const SignalDescriptor d =
        EvaluatePart(ctx, "R1", {b.srcL.data(), b.srcR.data(), b.outL.data(), b.outR.data()});
    if (!d.IsValid()) {
        for (const RunMessage& m : ctx.Messages())
            std::fprintf(stderr, "%s\n", m.text.c_str());
        return false;
    }
    // The FFTMON on the way: the same part, the same pass, and its spectrum.
    EvaluatePart(ctx, "R1", {b.srcL.data(), b.srcR.data(), b.fftL.data(), b.fftR.data()});
    const double* w = sigdsp::WindowTable(sigdsp::WindowKind::Hanning, kBlock);
    sigdsp::ComputeFft(kBlock, b.fftL.data(), b.spectrum.data(), 0, w);
    benchmark::DoNotOptimize(b.spectrum.data());
    sigdsp::ComputeFft(kBlock, b.fftR.data(), b.spectrum.data(), 0, w);
    benchmark::DoNotOptimize(b.spectrum.data());
    // LINEOUT's samples: 16 bits, interleaved, truncated toward zero.
    for (int i = 0; i < kBlock; ++i) {
        b.out[2 * i] = static_cast<std::int16_t>(std::clamp(b.outL[i], -32768.0, 32767.0));
        b.out[2 * i + 1] = static_cast<std::int16_t>(std::clamp(b.outR[i], -32768.0, 32767.0));
    }
    benchmark::DoNotOptimize(b.out.data());
    return true;
}

void BM_ReferenceRealTimeChainBlock(benchmark::State& st) {
    CPelkDoc doc;
    BuildChain(doc);
    Block b;
    if (!RunBlock(doc, b)) {
        st.SkipWithError("the chain gave no signal");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : st)
        RunBlock(doc, b);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perBlock = seconds / static_cast<double>(st.iterations());
    st.counters["block_ms"] = perBlock * 1e3;
    st.counters["of_period_%"] = 100.0 * perBlock / kBlockPeriod;
    st.SetItemsProcessed(st.iterations() * 2 * kBlock);
    // The figure and what it is held against: the block period and the goal.
    st.counters["period_ms"] = kBlockPeriod * 1e3;
    st.counters["goal_%"] = 5.0;
}

} // namespace

BENCHMARK(BM_ReferenceRealTimeChainBlock)->Unit(benchmark::kMicrosecond);
