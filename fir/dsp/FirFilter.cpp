#include "fir/dsp/FirFilter.h"

#include <algorithm>

#include "fir/dsp/FirStatus.h"

#if defined(__x86_64__) || defined(__i386__)
#define FIR_X86 1
#include <immintrin.h>
#endif

namespace firdsp {

namespace {

// A run of outputs: for i = 0..count-1,
//   y[i] = sum over k = 0..ntaps-1 of taps[k] * end[i - k],
// end pointing at the sample that lines up with taps[0] for output 0
// (end[-k] for k up to ntaps-1 must be readable).  ntaps >= 1.
struct Span {
    const double* end;
    double* y;
    int count;
};

using ConvolveFn = void (*)(const double* taps, int ntaps, const Span* spans, int nspans);

void PortableRun(const double* taps, int ntaps, const Span& s) {
    for (int i = 0; i < s.count; ++i) {
        const double* p = s.end + i;
        double sum = 0.0;
        for (int k = 0; k < ntaps; ++k)
            sum += taps[k] * p[-k];
        s.y[i] = sum;
    }
}

void ConvolvePortable(const double* taps, int ntaps, const Span* spans, int nspans) {
    for (int i = 0; i < nspans; ++i)
        PortableRun(taps, ntaps, spans[i]);
}

#if FIR_X86

// Each block function computes a block of outputs held in registers.  The
// last block of a run is laid over the end of the run (recomputing a few
// outputs, which gives the same values) instead of a slow tail loop.
template <class Block, class... Args>
bool Cover(Block block, int width, const Span& s, Args... args) {
    if (s.count < width) return false;
    int i = 0;
    for (; i + width <= s.count; i += width)
        block(s.end + i, s.y + i, args...);
    if (i < s.count) block(s.end + s.count - width, s.y + s.count - width, args...);
    return true;
}

// Keeps the compiler from carrying loads over from one tap to the next
// (each would hold a register, and the accumulators would spill).
template <class T> inline void HideFromOptimizer(T*& p) {
    __asm__("" : "+r"(p));
}

// SSE2, part of every x86-64: a broadcast tap times an unaligned load of
// the input per register.  Without FMA each tap is a multiply and an add in
// the direct form's order, so its sums are the direct form's to the bit.
void Sse2Block16(const double* end, double* y, const double* taps, int ntaps) {
    __m128d a[8];
#pragma GCC unroll 8
    for (__m128d& v : a)
        v = _mm_setzero_pd();
    const double* p = end;
    for (int k = 0; k < ntaps; ++k, --p) {
        HideFromOptimizer(p);
        const __m128d t = _mm_set1_pd(taps[k]);
#pragma GCC unroll 8
        for (int r = 0; r < 8; ++r)
            a[r] = _mm_add_pd(a[r], _mm_mul_pd(t, _mm_loadu_pd(p + 2 * r)));
    }
#pragma GCC unroll 8
    for (int r = 0; r < 8; ++r)
        _mm_storeu_pd(y + 2 * r, a[r]);
}

void ConvolveSse2(const double* taps, int ntaps, const Span* spans, int nspans) {
    for (int i = 0; i < nspans; ++i)
        if (!Cover(Sse2Block16, 16, spans[i], taps, ntaps)) PortableRun(taps, ntaps, spans[i]);
}

// The AVX kernels turn the sum around: each input sample is broadcast and
// multiplied into the outputs of the block by a run of taps,
//   y[m] += end[-d] * taps[m + d]   for d = -(width-1) .. ntaps-1,
// with the taps laid out zero-padded in L copies, copy s shifted by s, so
// that every load of taps is aligned (an unaligned wide load of the input
// would cross a cache line nearly every time).  Copy s serves the d with
// d = s (mod L).
constexpr int kPad = 64; // at least the widest block
constexpr int kPadded = kPad + kMaxTaps + kPad;

template <int L> struct ShiftedTaps {
    alignas(64) double copy[L][kPadded];
    ShiftedTaps(const double* taps, int ntaps) {
        for (int s = 0; s < L; ++s) {
            std::fill(copy[s], copy[s] + kPadded, 0.0);
            std::copy(taps, taps + ntaps, copy[s] + kPad - s);
        }
    }
};

inline int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// FIR_SHIFTED_BLOCK(name, attributes, vector, lanes L, registers R, zero,
// set1, aligned load, fma, storeu) defines name(end, y, copies, ntaps),
// which computes y[0 .. L*R-1].
#define FIR_SHIFTED_BLOCK(NAME, ATTR, VEC, L, R, ZERO, SET1, LOAD, FMA, STOREU)                    \
    ATTR void NAME(const double* end, double* y, const ShiftedTaps<L>* taps, int ntaps) {          \
        VEC a[R];                                                                                  \
        _Pragma("GCC unroll 8") for (int r = 0; r < R; ++r) a[r] = ZERO();                         \
        for (int s = 0; s < L; ++s) {                                                              \
            const int lo = FloorDiv(-(L * R - 1) - s + L - 1, L), hi = FloorDiv(ntaps - 1 - s, L); \
            const double* c = taps->copy[s] + kPad + L * lo;                                       \
            const double* x = end - s - L * lo;                                                    \
            for (int u = lo; u <= hi; ++u, c += L, x -= L) {                                       \
                HideFromOptimizer(c);                                                              \
                const VEC xb = SET1(*x);                                                           \
                _Pragma("GCC unroll 8") for (int r = 0; r < R; ++r) a[r] =                         \
                    FMA(xb, LOAD(c + L * r), a[r]);                                                \
            }                                                                                      \
        }                                                                                          \
        _Pragma("GCC unroll 8") for (int r = 0; r < R; ++r) STOREU(y + L * r, a[r]);               \
    }

#define FIR_AVX512 __attribute__((target("avx512f")))
#define FIR_AVX2 __attribute__((target("avx2,fma")))

FIR_SHIFTED_BLOCK(Avx512Block64, FIR_AVX512, __m512d, 8, 8, _mm512_setzero_pd, _mm512_set1_pd,
                  _mm512_load_pd, _mm512_fmadd_pd, _mm512_storeu_pd)
FIR_SHIFTED_BLOCK(Avx512Block8, FIR_AVX512, __m512d, 8, 1, _mm512_setzero_pd, _mm512_set1_pd,
                  _mm512_load_pd, _mm512_fmadd_pd, _mm512_storeu_pd)
FIR_SHIFTED_BLOCK(Avx2Block32, FIR_AVX2, __m256d, 4, 8, _mm256_setzero_pd, _mm256_set1_pd,
                  _mm256_load_pd, _mm256_fmadd_pd, _mm256_storeu_pd)
FIR_SHIFTED_BLOCK(Avx2Block4, FIR_AVX2, __m256d, 4, 1, _mm256_setzero_pd, _mm256_set1_pd,
                  _mm256_load_pd, _mm256_fmadd_pd, _mm256_storeu_pd)

template <int L, class Wide, class Narrow>
void ConvolveShifted(Wide wide, int wideWidth, Narrow narrow, const double* taps, int ntaps,
                     const Span* spans, int nspans) {
    const ShiftedTaps<L> shifted(taps, ntaps);
    for (int i = 0; i < nspans; ++i)
        if (!Cover(wide, wideWidth, spans[i], &shifted, ntaps) &&
            !Cover(narrow, L, spans[i], &shifted, ntaps))
            PortableRun(taps, ntaps, spans[i]);
}

void ConvolveAvx512(const double* taps, int ntaps, const Span* spans, int nspans) {
    ConvolveShifted<8>(Avx512Block64, 64, Avx512Block8, taps, ntaps, spans, nspans);
}

void ConvolveAvx2(const double* taps, int ntaps, const Span* spans, int nspans) {
    ConvolveShifted<4>(Avx2Block32, 32, Avx2Block4, taps, ntaps, spans, nspans);
}

#endif // FIR_X86

ConvolveFn KernelFor(FirKernel kernel) {
#if FIR_X86
    switch (kernel) {
    case FirKernel::Avx512:
        if (__builtin_cpu_supports("avx512f")) return ConvolveAvx512;
        break;
    case FirKernel::Avx2:
        if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return ConvolveAvx2;
        break;
    case FirKernel::Sse2:
        return ConvolveSse2;
    default:
        break;
    }
#endif
    return ConvolvePortable;
}

FirKernel ChooseKernel() {
    for (FirKernel k : {FirKernel::Avx512, FirKernel::Avx2, FirKernel::Sse2})
        if (FirKernelSupported(k)) return k;
    return FirKernel::Portable;
}

} // namespace

bool FirKernelSupported(FirKernel kernel) {
    switch (kernel) {
    case FirKernel::Auto:
    case FirKernel::Portable:
        return true;
#if FIR_X86
    case FirKernel::Sse2:
        return true;
    case FirKernel::Avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case FirKernel::Avx512:
        return __builtin_cpu_supports("avx512f");
#endif
    default:
        return false;
    }
}

FirKernel FirKernelInUse() {
    static const FirKernel chosen = ChooseKernel();
    return chosen;
}

void FilterBlock(double* line, const double* taps, int ntaps, const double* x, double* y, int n,
                 bool carryState, FirKernel kernel) {
    if (!carryState) std::fill(line, line + kMaxTaps, 0.0);
    ntaps = std::clamp(ntaps, 0, kMaxTaps);
    n = std::max(n, 0);
    if (n == 0) return;
    if (ntaps == 0) {
        std::fill(y, y + n, 0.0);
        line[0] = x[n - 1];
        return;
    }
    static const ConvolveFn chosen = KernelFor(FirKernelInUse());
    const ConvolveFn convolve = kernel == FirKernel::Auto ? chosen : KernelFor(kernel);

    // The history in time order (oldest first) followed by the head of the
    // block: the outputs whose sums reach back before the block.
    const int past = ntaps - 1;
    const int head = std::min(n, past);
    double joined[2 * kMaxTaps];
    for (int j = 0; j < past; ++j)
        joined[j] = line[past - j];
    std::copy(x, x + head, joined + past);
    // The rest lie within the block.
    const Span spans[2] = {{joined + past, y, head}, {x + head, y + head, n - head}};
    convolve(taps, ntaps, spans, n > head ? 2 : 1);

    // New history: line[k] = the input k samples before the next one.
    double next[kMaxTaps];
    for (int k = 1; k <= past; ++k)
        next[k] = n - k >= 0 ? x[n - k] : line[k - n];
    std::copy(next + 1, next + past + 1, line + 1);
    line[0] = x[n - 1];
}

} // namespace firdsp
