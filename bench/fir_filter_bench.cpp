// 400-tap FIR filtering of 2048-sample blocks with the delay line carried
// from block to block: the program's block filter (each kernel this machine
// runs) against the references it must match or beat, written here in C++
// as those libraries compute:
//   - lfilter: scipy.signal.lfilter's transposed direct form II loop, with
//     the denominator padded to the numerator's length as scipy pads it;
//   - convolve: numpy.convolve's direct loop, one dot product per output
//     over the history joined with the block;
//   - oaconvolve: overlap-add FFT convolution (radix-2 complex FFT, two
//     real blocks per transform), the taps transformed on every call as
//     scipy.signal.oaconvolve does, and a variant with the taps' spectrum
//     computed once.
// Every reference is checked against the block filter before it is timed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

#include "fir/dsp/FirFilter.h"
#include "fir/dsp/FirStatus.h"
#include "fw/core/crt.h"

using namespace firdsp;

namespace {

constexpr int kTaps = 400;
constexpr int kBlock = 2048;
constexpr int kBlocks = 8; // distinct input blocks, cycled

struct Signal {
    std::vector<double> taps, x;
    Signal() : taps(kTaps), x(kBlock * kBlocks) {
        VRandom rnd(1);
        for (double& t : taps)
            t = (rnd.Next() / 16384.0 - 1.0) / kTaps;
        for (double& s : x)
            s = rnd.Next() / 16384.0 - 1.0;
    }
    const double* Block(int i) const { return x.data() + (i % kBlocks) * kBlock; }
};

const Signal& TheSignal() {
    static const Signal s;
    return s;
}

// --- scipy.signal.lfilter: transposed direct form II --------------------

struct Lfilter {
    std::vector<double> b, a, z;
    explicit Lfilter(const std::vector<double>& taps)
        : b(taps), a(taps.size(), 0.0), z(taps.size() - 1, 0.0) {
        a[0] = 1.0;
    }
    void Run(const double* x, double* y, int n) {
        const int len = int(b.size());
        for (int i = 0; i < n; ++i) {
            const double xn = x[i];
            double* pz = z.data();
            const double* pb = b.data();
            const double* pa = a.data();
            const double yn = pz[0] + pb[0] * xn;
            ++pb, ++pa;
            for (int k = 0; k < len - 2; ++k) {
                pz[0] = pz[1] + xn * pb[0] - yn * pa[0];
                ++pb, ++pa, ++pz;
            }
            pz[0] = xn * pb[0] - yn * pa[0];
            y[i] = yn;
        }
    }
};

// --- numpy.convolve: a dot product per output ---------------------------

struct Convolve {
    std::vector<double> reversed, joined;
    explicit Convolve(const std::vector<double>& taps)
        : reversed(taps.rbegin(), taps.rend()), joined(taps.size() - 1 + kBlock, 0.0) {}
    void Run(const double* x, double* y, int n) {
        const int past = int(reversed.size()) - 1;
        std::copy(x, x + n, joined.begin() + past);
        for (int i = 0; i < n; ++i) {
            const double* p = joined.data() + i;
            double s = 0.0;
            for (int k = 0; k <= past; ++k)
                s += p[k] * reversed[k];
            y[i] = s;
        }
        std::copy(joined.begin() + n, joined.begin() + n + past, joined.begin());
    }
};

// --- overlap-add FFT convolution ----------------------------------------

using Complex = std::complex<double>;

// A plain complex product: std::complex's operator* checks for infinities
// and NaN through a library call, which no FFT library pays for.
inline Complex Mul(Complex a, Complex b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// Iterative radix-2 FFT with twiddles laid out per stage.
class Fft {
  public:
    explicit Fft(int n) : m_n(n), m_rev(n) {
        int bits = 0;
        while ((1 << bits) < n)
            ++bits;
        for (int i = 0; i < n; ++i) {
            int r = 0;
            for (int b = 0; b < bits; ++b)
                r |= ((i >> b) & 1) << (bits - 1 - b);
            m_rev[i] = r;
        }
        for (int len = 2; len <= n; len <<= 1)
            for (int j = 0; j < len / 2; ++j)
                m_tw.push_back(std::polar(1.0, -2.0 * M_PI * j / len));
    }
    // In place; inverse without the 1/n scale.
    void Transform(Complex* a, bool inverse) const {
        for (int i = 0; i < m_n; ++i)
            if (i < m_rev[i]) std::swap(a[i], a[m_rev[i]]);
        const Complex* tw = m_tw.data();
        for (int len = 2; len <= m_n; len <<= 1) {
            const int half = len / 2;
            for (int s = 0; s < m_n; s += len)
                for (int j = 0; j < half; ++j) {
                    const Complex w = inverse ? std::conj(tw[j]) : tw[j];
                    const Complex u = a[s + j], v = Mul(a[s + j + half], w);
                    a[s + j] = u + v;
                    a[s + j + half] = u - v;
                }
            tw += half;
        }
    }
    int Size() const { return m_n; }

  private:
    int m_n;
    std::vector<int> m_rev;
    std::vector<Complex> m_tw;
};

struct OverlapAdd {
    Fft fft;
    int step; // input samples per FFT block
    std::vector<double> taps, tail;
    std::vector<Complex> spectrum, work;
    bool transformTapsPerCall;
    OverlapAdd(const std::vector<double>& t, int fftSize, bool perCall)
        : fft(fftSize), step(fftSize - int(t.size()) + 1), taps(t), tail(t.size() - 1, 0.0),
          spectrum(fftSize), work(fftSize), transformTapsPerCall(perCall) {
        TransformTaps();
    }
    void TransformTaps() {
        std::fill(spectrum.begin(), spectrum.end(), Complex());
        for (size_t i = 0; i < taps.size(); ++i)
            spectrum[i] = taps[i];
        fft.Transform(spectrum.data(), false);
    }
    // Two real blocks per complex transform: the taps' spectrum is that of a
    // real sequence, so the real and imaginary parts convolve separately.
    void Run(const double* x, double* y, int n) {
        if (transformTapsPerCall) TransformTaps();
        const int size = fft.Size(), past = int(taps.size()) - 1;
        std::vector<double> out(n + past, 0.0);
        std::copy(tail.begin(), tail.end(), out.begin());
        for (int at = 0; at < n; at += 2 * step) {
            std::fill(work.begin(), work.end(), Complex());
            const int n1 = std::min(step, n - at), n2 = std::max(0, std::min(step, n - at - step));
            for (int i = 0; i < n1; ++i)
                work[i].real(x[at + i]);
            for (int i = 0; i < n2; ++i)
                work[i].imag(x[at + step + i]);
            fft.Transform(work.data(), false);
            for (int i = 0; i < size; ++i)
                work[i] = Mul(work[i], spectrum[i]);
            fft.Transform(work.data(), true);
            const double scale = 1.0 / size;
            for (int i = 0; i < n1 + past; ++i)
                out[at + i] += work[i].real() * scale;
            for (int i = 0; i < (n2 ? n2 + past : 0); ++i)
                out[at + step + i] += work[i].imag() * scale;
        }
        std::copy(out.begin(), out.begin() + n, y);
        std::copy(out.begin() + n, out.end(), tail.begin());
    }
};

// --- the program's block filter ------------------------------------------

struct Program {
    FirKernel kernel;
    std::vector<double> taps, line;
    Program(const std::vector<double>& t, FirKernel k) : kernel(k), taps(t), line(kMaxTaps, 0.0) {}
    void Run(const double* x, double* y, int n) {
        FilterBlock(line.data(), taps.data(), int(taps.size()), x, y, n, true, kernel);
    }
};

// The largest difference from the program's filter over three blocks.
template <class Filter> double Deviation(Filter f) {
    const Signal& s = TheSignal();
    Program ref(s.taps, FirKernel::Portable);
    std::vector<double> a(kBlock), b(kBlock);
    double worst = 0.0;
    for (int i = 0; i < 3; ++i) {
        f.Run(s.Block(i), a.data(), kBlock);
        ref.Run(s.Block(i), b.data(), kBlock);
        for (int j = 0; j < kBlock; ++j)
            worst = std::max(worst, std::fabs(a[j] - b[j]));
    }
    return worst;
}

template <class Filter> void Time(benchmark::State& state, Filter f) {
    if (double d = Deviation(f); d > 1e-9) {
        state.SkipWithError("the reference does not match the block filter");
        std::fprintf(stderr, "deviation %g\n", d);
        return;
    }
    const Signal& s = TheSignal();
    std::vector<double> y(kBlock);
    int i = 0;
    for (auto _ : state) {
        f.Run(s.Block(i++), y.data(), kBlock);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

void BM_FilterBlock(benchmark::State& state) {
    const auto kernel = static_cast<FirKernel>(state.range(0));
    if (!FirKernelSupported(kernel)) {
        state.SkipWithError("kernel not supported on this machine");
        return;
    }
    Time(state, Program(TheSignal().taps, kernel));
}
BENCHMARK(BM_FilterBlock)
    ->ArgName("kernel")
    ->Arg(int(FirKernel::Auto))
    ->Arg(int(FirKernel::Portable))
    ->Arg(int(FirKernel::Sse2))
    ->Arg(int(FirKernel::Avx2))
    ->Arg(int(FirKernel::Avx512));

void BM_ScipyLfilter(benchmark::State& state) {
    Time(state, Lfilter(TheSignal().taps));
}
BENCHMARK(BM_ScipyLfilter);

void BM_NumpyConvolve(benchmark::State& state) {
    Time(state, Convolve(TheSignal().taps));
}
BENCHMARK(BM_NumpyConvolve);

void BM_ScipyOaconvolve(benchmark::State& state) {
    Time(state, OverlapAdd(TheSignal().taps, int(state.range(0)), state.range(1) != 0));
}
BENCHMARK(BM_ScipyOaconvolve)
    ->ArgNames({"fft", "taps_per_call"})
    ->Args({1024, 1})
    ->Args({2048, 1})
    ->Args({4096, 1})
    ->Args({1024, 0})
    ->Args({2048, 0})
    ->Args({4096, 0});

} // namespace
