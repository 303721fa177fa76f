// The time-domain plot of a long window: PlotWaveform, which draws each of
// the box's 500 columns as its first, extreme and last points, beside the
// same window drawn as one segment per sample (what a plot without thinning
// pays), on the same 32-bpp raster.  Both draw the same pixels; the window
// is an automatic-scale WAVIN plot of a file of the given length.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "fw/gdi/CDC.h"
#include "signals/plot/TimePlot.h"

namespace {

struct Fixture {
    std::vector<double> samples;
    fw::Surface surface{700, 320, fw::Surface::Format::Color32, 0xFFFFFF};
    CDC dc;
    explicit Fixture(int n) : samples(n) {
        for (int i = 0; i < n; ++i)
            samples[i] = 30000.0 * std::sin(i * 0.0013) + (i % 97 == 0 ? 2000.0 : 0.0);
        dc.Attach(&surface);
    }
};

void BM_PlotWaveform(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(f.samples.size());
    for (auto _ : state) {
        sigplot::PlotWaveform(&f.dc, 90, 170, 48000, f.samples.data(), n, 32768, 0, 0, n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel("items = samples");
}
BENCHMARK(BM_PlotWaveform)->Arg(48000)->Arg(1 << 20)->Arg(1 << 24)->Unit(benchmark::kMillisecond);

// The reference: the frame of the plot, then n - 1 segments.
void BM_OneSegmentPerSample(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(f.samples.size());
    const double step = 500.0 / n, scale = 100.0 / 32768;
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    for (auto _ : state) {
        sigplot::PlotWaveform(&f.dc, 90, 170, 48000, f.samples.data(), 0, 32768, 0, 0, n);
        CPen* old = f.dc.SelectObject(&blue);
        for (int i = 0; i + 1 < n; ++i) {
            f.dc.MoveTo(90 + static_cast<int>(i * step),
                        170 - static_cast<int>(f.samples[i] * scale));
            f.dc.LineTo(90 + static_cast<int>((i + 1) * step),
                        170 - static_cast<int>(f.samples[i + 1] * scale));
        }
        f.dc.SelectObject(old);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel("items = samples");
}
BENCHMARK(BM_OneSegmentPerSample)
    ->Arg(48000)
    ->Arg(1 << 20)
    ->Arg(1 << 24)
    ->Unit(benchmark::kMillisecond);

} // namespace
