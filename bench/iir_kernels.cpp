// Throughput of the IIR cascade kernel against scipy.signal.sosfilt's loop
// on the same eight sections and the same samples, and on a decaying tail.
//
// The sections are an eighth-order Butterworth band-pass (1000 to 3000 Hz at
// 22050 Hz), which uses all eight.  A block is 2048 frames; items per second
// count samples (a stereo block is 4096 of them).
//
// scipy is not available here, so its reference loop is written out below
// in both shapes it is described in: direct form II transposed, section by
// section over the whole block, and scipy's Cython loop, which runs the
// sections of each sample in turn with their state in memory.  Channels go
// one after the other, as sosfilt treats the signals of a 2-D input.
//
// The tail runs the cascade on zeros after an impulse, carrying the state
// from block to block; it starts after enough blocks that the state has
// decayed into the range of denormal numbers, where an unflushed recursion
// slows down many times.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "fw/core/crt.h"
#include "iir/dsp/ButterworthDesign.h"
#include "iir/dsp/IirKernels.h"

namespace {

using namespace iirdsp;

constexpr int kBlock = 2048;
constexpr int kTailWarmBlocks = 400;

BiquadCascade BenchSections() {
    return DesignButterworth(FilterBand::Bpf, 22050.0, 1000.0, 3000.0, 8).cascade;
}

// One sosfilt row per section: b0 b1 b2 (numerator) and a1 a2 (denominator).
struct Sos {
    double b0, b1, b2, a1, a2;
};

std::vector<Sos> ToSos(const BiquadCascade& c) {
    std::vector<Sos> sos;
    for (int k = 0; k < kSections; ++k)
        sos.push_back({c.a0[k], c.a1[k], c.a2[k], c.b1[k], c.b2[k]});
    return sos;
}

// Direct form II transposed, one section at a time over the whole block, in
// place; zi holds two values per section.
void SosfiltBySection(const std::vector<Sos>& sos, double* zi, double* x, int n) {
    for (std::size_t s = 0; s < sos.size(); ++s) {
        const Sos& c = sos[s];
        double z0 = zi[2 * s], z1 = zi[2 * s + 1];
        for (int i = 0; i < n; ++i) {
            const double in = x[i];
            const double out = c.b0 * in + z0;
            z0 = c.b1 * in - c.a1 * out + z1;
            z1 = c.b2 * in - c.a2 * out;
            x[i] = out;
        }
        zi[2 * s] = z0;
        zi[2 * s + 1] = z1;
    }
}

// scipy's loop: per sample, every section in turn, its state in memory.
void SosfiltBySample(const std::vector<Sos>& sos, double* zi, double* x, int n) {
    const int sections = static_cast<int>(sos.size());
    for (int i = 0; i < n; ++i) {
        double cur = x[i];
        for (int s = 0; s < sections; ++s) {
            const Sos& c = sos[s];
            const double out = c.b0 * cur + zi[2 * s];
            zi[2 * s] = c.b1 * cur - c.a1 * out + zi[2 * s + 1];
            zi[2 * s + 1] = c.b2 * cur - c.a2 * out;
            cur = out;
        }
        x[i] = cur;
    }
}

std::vector<double> Noise(int n, unsigned seed) {
    VRandom r(seed);
    std::vector<double> v(n);
    for (double& s : v)
        s = r.Next() / 16384.0 - 1.0;
    return v;
}

// A stereo signal and the kernel's state, fed either live noise or the
// decaying tail of an impulse.
struct Stereo {
    std::vector<double> l, r, outL, outR;
    double stateL[kStateSize] = {}, stateR[kStateSize] = {};

    explicit Stereo(bool tail)
        : l(tail ? std::vector<double>(kBlock) : Noise(kBlock, 1)),
          r(tail ? std::vector<double>(kBlock) : Noise(kBlock, 2)), outL(kBlock), outR(kBlock) {}
};

// ---- the kernel ----

void KernelStereo(benchmark::State& st, bool tail) {
    const BiquadCascade c = BenchSections();
    Stereo s(tail);
    if (tail) {
        s.l[0] = s.r[0] = 1.0;
        FilterBiquadCascadeStereo(s.stateL, s.stateR, c, s.l.data(), s.r.data(), s.outL.data(),
                                  s.outR.data(), kBlock, Carry::FromRest);
        s.l[0] = s.r[0] = 0.0;
        for (int b = 0; b < kTailWarmBlocks; ++b)
            FilterBiquadCascadeStereo(s.stateL, s.stateR, c, s.l.data(), s.r.data(), s.outL.data(),
                                      s.outR.data(), kBlock, Carry::Continue);
    }
    for (auto _ : st) {
        FilterBiquadCascadeStereo(s.stateL, s.stateR, c, s.l.data(), s.r.data(), s.outL.data(),
                                  s.outR.data(), kBlock, Carry::Continue);
        benchmark::DoNotOptimize(s.outL.data());
        benchmark::DoNotOptimize(s.outR.data());
    }
    st.SetItemsProcessed(st.iterations() * 2 * kBlock);
}

void KernelMono(benchmark::State& st, bool tail) {
    const BiquadCascade c = BenchSections();
    Stereo s(tail);
    if (tail) {
        s.l[0] = 1.0;
        FilterBiquadCascade(s.stateL, c, s.l.data(), s.outL.data(), kBlock, Carry::FromRest);
        s.l[0] = 0.0;
        for (int b = 0; b < kTailWarmBlocks; ++b)
            FilterBiquadCascade(s.stateL, c, s.l.data(), s.outL.data(), kBlock, Carry::Continue);
    }
    for (auto _ : st) {
        FilterBiquadCascade(s.stateL, c, s.l.data(), s.outL.data(), kBlock, Carry::Continue);
        benchmark::DoNotOptimize(s.outL.data());
    }
    st.SetItemsProcessed(st.iterations() * kBlock);
}

// ---- the sosfilt references ----

using SosLoop = void (*)(const std::vector<Sos>&, double*, double*, int);

void Reference(benchmark::State& st, SosLoop loop, int channels, bool tail) {
    const std::vector<Sos> sos = ToSos(BenchSections());
    std::vector<double> in[2] = {tail ? std::vector<double>(kBlock) : Noise(kBlock, 1),
                                 tail ? std::vector<double>(kBlock) : Noise(kBlock, 2)};
    std::vector<double> work(kBlock);
    double zi[2][2 * kSections] = {};
    auto block = [&]() {
        for (int ch = 0; ch < channels; ++ch) {
            std::memcpy(work.data(), in[ch].data(), kBlock * sizeof(double));
            loop(sos, zi[ch], work.data(), kBlock);
            benchmark::DoNotOptimize(work.data());
        }
    };
    if (tail) {
        in[0][0] = in[1][0] = 1.0;
        block();
        in[0][0] = in[1][0] = 0.0;
        for (int b = 0; b < kTailWarmBlocks; ++b)
            block();
    }
    for (auto _ : st)
        block();
    st.SetItemsProcessed(st.iterations() * channels * kBlock);
}

void BM_CascadeStereo_Live(benchmark::State& st) {
    KernelStereo(st, false);
}
void BM_CascadeStereo_Tail(benchmark::State& st) {
    KernelStereo(st, true);
}
void BM_CascadeMono_Live(benchmark::State& st) {
    KernelMono(st, false);
}
void BM_CascadeMono_Tail(benchmark::State& st) {
    KernelMono(st, true);
}
void BM_SosfiltBySection_Stereo_Live(benchmark::State& st) {
    Reference(st, SosfiltBySection, 2, false);
}
void BM_SosfiltBySample_Stereo_Live(benchmark::State& st) {
    Reference(st, SosfiltBySample, 2, false);
}
void BM_SosfiltBySection_Mono_Live(benchmark::State& st) {
    Reference(st, SosfiltBySection, 1, false);
}
void BM_SosfiltBySample_Mono_Live(benchmark::State& st) {
    Reference(st, SosfiltBySample, 1, false);
}
void BM_SosfiltBySection_Stereo_Tail(benchmark::State& st) {
    Reference(st, SosfiltBySection, 2, true);
}

} // namespace

BENCHMARK(BM_CascadeStereo_Live);
BENCHMARK(BM_CascadeStereo_Tail);
BENCHMARK(BM_SosfiltBySection_Stereo_Live);
BENCHMARK(BM_SosfiltBySample_Stereo_Live);
BENCHMARK(BM_CascadeMono_Live);
BENCHMARK(BM_CascadeMono_Tail);
BENCHMARK(BM_SosfiltBySection_Mono_Live);
BENCHMARK(BM_SosfiltBySample_Mono_Live);
BENCHMARK(BM_SosfiltBySection_Stereo_Tail);
