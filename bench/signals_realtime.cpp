// One LINEOUT block of 2048 frames as the playback thread computes it, in
// the engine's real-time context (its own run context, state carried from
// block to block, the LINEIN block copied whole first), through
//   LINEIN -> BTWLPF (8th order) -> CHBHPF (4th order) -> DELAY -> ADDER I1
//   LINEIN -----------------------------------------------> ADDER I2
// reported as the fraction of the block period it takes: the playback has
// 2048 / 48000 s = 42.67 ms for each block, the reference every figure here
// is measured against (1.0 would use all of it).  The
// second benchmark adds what the thread does besides the engine: the 16-bit
// conversion and the monitor's picture (the time plot of one channel).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "fw/gdi/CDC.h"
#include "iir/iir.h"
#include "schematic/PelkDoc.h"
#include "signals/realtime/LineImages.h"
#include "signals/realtime/LineOutTh.h"
#include "signals/signals.h"
#include "sim/sim.h"

namespace {

constexpr double kBlockPeriodSeconds = 2048.0 / 48000.0;

void Set(CPelkDoc& doc, const char* keyword, const char* partsNo,
         std::initializer_list<std::pair<int, const char*>> strings) {
    ParamStore& s = doc.m_params;
    int r = s.FindFreeRecord(keyword);
    *s.String(keyword, r, 0) = partsNo;
    s.SetCount(keyword, r + 1);
    for (auto [i, text] : strings)
        *s.String(keyword, r, i) = text;
}

// The chain and a captured block of two sines.
struct Chain {
    Chain() {
        InstallSimParts();
        InstallSignalParts();
        InstallIirParts();
        Set(doc, "LINEIN", "L1", {});
        Set(doc, "BTWLPF", "F1", {{1, "L1"}, {3, "6000"}, {6, "8th"}});
        Set(doc, "CHBHPF", "F2", {{1, "F1"}, {3, "200"}, {5, "0.5"}, {6, "4th"}});
        Set(doc, "DELAY", "D1", {{1, "F2"}, {9, "240"}});
        Set(doc, "ADDER", "A1", {{1, "D1"}, {2, "L1"}, {4, "0"}, {8, "0.5"}, {9, "0.5"}});
        auto block = std::make_unique<LineInBlock>();
        for (int i = 0; i < LineInBlock::kSamples; ++i) {
            block->left[i] = std::trunc(12000 * std::sin(2 * M_PI * 1000.0 * i / 48000.0));
            block->right[i] = std::trunc(9000 * std::sin(2 * M_PI * 7000.0 * i / 48000.0));
        }
        exchange = std::make_unique<lineaudio::LineInExchange>(*block);
    }
    CPelkDoc doc;
    std::unique_ptr<lineaudio::LineInExchange> exchange;
    lineaudio::LineOutArrays arrays;
};

// Labels the benchmark with the share of the block period one block took
// (wall time over the whole loop).
void ReportFraction(benchmark::State& state, std::chrono::steady_clock::time_point start) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double share = seconds / (static_cast<double>(state.iterations()) * kBlockPeriodSeconds);
    char label[96];
    std::snprintf(label, sizeof label, "%.4f of the 42.67 ms block period (%.2f %%)", share,
                  100.0 * share);
    state.SetLabel(label);
    state.SetItemsProcessed(state.iterations() * LineInBlock::kSamples);
}

void BM_LineOutBlockThroughFiltersDelayAndAdder(benchmark::State& state) {
    Chain chain;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto texts =
            lineaudio::ComputeLineOutBlock(chain.doc, "A1", *chain.exchange, chain.arrays);
        if (!texts.empty()) state.SkipWithError(texts.front().c_str());
        benchmark::DoNotOptimize(chain.arrays.outL.data());
    }
    ReportFraction(state, start);
}
BENCHMARK(BM_LineOutBlockThroughFiltersDelayAndAdder)->Unit(benchmark::kMicrosecond);

void BM_LineOutBlockWithConversionAndPicture(benchmark::State& state) {
    Chain chain;
    ParamStore store;
    const LineAudioParams rec = store.GetParams<LineAudioParams>("LINEOUT", "LO1");
    fw::AudioBlock pcm{};
    fw::Surface picture(lineaudio::kImageWidth, lineaudio::kImageHeight,
                        fw::Surface::Format::Color32, 0xFFFFFF);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        lineaudio::ComputeLineOutBlock(chain.doc, "A1", *chain.exchange, chain.arrays);
        lineaudio::BlockToPcm(chain.arrays.outL.data(), chain.arrays.outR.data(), pcm);
        picture.Fill(0xFFFFFF);
        CDC dc;
        dc.Attach(&picture);
        lineaudio::DrawLineOutImage(&dc, rec, lineaudio::LineOutStatus::Playing, true,
                                    chain.arrays.outL.data(), chain.arrays.outR.data(),
                                    chain.arrays.spectrum.data());
        benchmark::DoNotOptimize(pcm.data());
    }
    ReportFraction(state, start);
}
BENCHMARK(BM_LineOutBlockWithConversionAndPicture)->Unit(benchmark::kMicrosecond);

} // namespace
