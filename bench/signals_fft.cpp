// The spectrum monitors' FFT: ns per windowed magnitude spectrum of 2048
// points (the real-time threads' size) and of the other monitor sizes,
// beside a naive O(N^2) DFT of 256 points as a sanity reference and, where
// FFTW is installed, FFTW's real-input transform doing the same work
// (window, transform, magnitudes of all N bins) as the fast reference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "signals/dsp/AnalysisWindow.h"
#include "signals/dsp/Fft.h"

#ifdef VELMORA_HAVE_FFTW
#include <fftw3.h>
#endif

namespace {

std::vector<double> Signal(int n) {
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> d(-32768, 32767);
    std::vector<double> x(n);
    for (double& v : x)
        v = d(gen);
    return x;
}

void BM_ComputeFft(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = Signal(n);
    const double* w = sigdsp::WindowTable(sigdsp::WindowKind::Hanning, n);
    std::vector<double> out(n);
    for (auto _ : state) {
        sigdsp::ComputeFft(n, x.data(), out.data(), 0, w);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("transforms; ns per transform = Time");
}
BENCHMARK(BM_ComputeFft)->Arg(2048)->Arg(64)->Arg(256)->Arg(1024)->Arg(8192);

void BM_ComputeSpectrumComplex(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = Signal(n);
    std::vector<double> re(n), im(n);
    for (auto _ : state) {
        sigdsp::ComputeSpectrum(n, x.data(), 0, nullptr, re.data(), im.data());
        benchmark::DoNotOptimize(re.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeSpectrumComplex)->Arg(2048);

// The textbook DFT with a precomputed twiddle table: N^2 complex products.
void BM_NaiveDft(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = Signal(n);
    const double* w = sigdsp::WindowTable(sigdsp::WindowKind::Hanning, n);
    std::vector<double> c(n), s(n), f(n), out(n);
    for (int i = 0; i < n; ++i) {
        c[i] = std::cos(2 * std::numbers::pi * i / n);
        s[i] = -std::sin(2 * std::numbers::pi * i / n);
    }
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            f[i] = w[i] * x[i];
        for (int k = 0; k < n; ++k) {
            double re = 0, im = 0;
            for (int i = 0, t = 0; i < n; ++i, t = (t + k) & (n - 1)) {
                re += f[i] * c[t];
                im += f[i] * s[t];
            }
            out[k] = std::sqrt(re * re + im * im);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NaiveDft)->Arg(256);

#ifdef VELMORA_HAVE_FFTW
// FFTW's r2c plan (FFTW_MEASURE) with the same window and magnitudes.
void BM_FftwReference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = Signal(n);
    const double* w = sigdsp::WindowTable(sigdsp::WindowKind::Hanning, n);
    double* in = fftw_alloc_real(n);
    fftw_complex* spectrum = fftw_alloc_complex(n / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, spectrum, FFTW_MEASURE);
    std::vector<double> out(n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            in[i] = w[i] * x[i];
        fftw_execute(plan);
        for (int k = 0; k <= n / 2; ++k) {
            out[k] = std::sqrt(spectrum[k][0] * spectrum[k][0] + spectrum[k][1] * spectrum[k][1]);
            if (k > 0 && k < n / 2) out[n - k] = out[k];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    fftw_destroy_plan(plan);
    fftw_free(spectrum);
    fftw_free(in);
}
BENCHMARK(BM_FftwReference)->Arg(2048)->Arg(8192);
#else
void BM_FftwReference(benchmark::State& state) {
    state.SkipWithError("FFTW (libfftw3-dev) was not found when this benchmark was built");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_FftwReference)->Arg(2048);
#endif

} // namespace
