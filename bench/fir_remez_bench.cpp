// Design time of the Remez exchange: the 400-tap low-pass of a Remez part
// (fs 22050 Hz, pass band to 1000 Hz, stop band from 1300 Hz, -100 dB,
// ripple factor 0.1), and the parts' default 100-tap low-pass.
#include <benchmark/benchmark.h>

#include "fir/dsp/RemezSetup.h"

using namespace firdsp;

namespace {

void Design(benchmark::State& state, int ntaps, double fc2) {
    const double fc[4] = {1000.0, fc2, 0.0, 0.0};
    double h[kMaxTaps];
    int passes = 0;
    for (auto _ : state) {
        const RemezResult r =
            DesignRemezFilter(FilterBand::Lpf, 22050.0, fc, ntaps, -100.0, 0.1, h);
        if (!r.status.ok()) {
            state.SkipWithError("the design failed");
            return;
        }
        passes = r.passes;
        benchmark::DoNotOptimize(h);
    }
    state.counters["passes"] = passes;
}

void BM_RemezLowPass400(benchmark::State& state) {
    Design(state, 400, 1300.0);
}
BENCHMARK(BM_RemezLowPass400)->Unit(benchmark::kMillisecond);

void BM_RemezLowPass100(benchmark::State& state) {
    Design(state, 100, 2000.0);
}
BENCHMARK(BM_RemezLowPass100)->Unit(benchmark::kMillisecond);

} // namespace
