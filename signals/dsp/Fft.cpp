#include "signals/dsp/Fft.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <numbers>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sigdsp {

namespace {

constexpr int kMaxLog2 = 13; // kFftMaxPoints = 2^13

// Two doubles worked on together (one SSE2 register on x86-64); the
// butterflies and the split run on pairs of neighbouring indices.
typedef double Pair __attribute__((vector_size(16)));

inline Pair Load(const double* p) {
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(double* p, Pair v) {
    std::memcpy(p, &v, sizeof v);
}
inline Pair Sqrt(Pair v) {
#if defined(__SSE2__)
    return std::bit_cast<Pair>(_mm_sqrt_pd(std::bit_cast<__m128d>(v)));
#else
    return Pair{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}
inline double Sqrt(double v) {
    return std::sqrt(v);
}

int Log2(int n) {
    return std::countr_zero(static_cast<unsigned>(n));
}

// Everything a size needs that does not depend on the data.  For N real
// points the complex transform has M = N/2 points.
struct Plan {
    int n = 0;
    int m = 0;
    bool radix2First = false;       // log2 M is odd: the first stage is radix 2
    std::vector<std::uint16_t> rev; // bit reversal of the M indices
    // The radix-4 stages after the first, quarter-spans q = 2 or 4, then
    // times 4: six arrays of q values each, the real and imaginary parts of
    // W^j, W^2j and W^3j with W = exp(-2 pi j / 4q).
    std::vector<double> twiddles;
    // exp(-2 pi j k / N) for k = 0 .. M-1, for the split into N bins.
    std::vector<double> splitRe, splitIm;
};

std::unique_ptr<Plan> MakePlan(int n) {
    auto p = std::make_unique<Plan>();
    p->n = n;
    p->m = n / 2;
    const int m = p->m;
    const int bits = Log2(m);
    p->rev.resize(m);
    for (int i = 0; i < m; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1) << (bits - 1 - b);
        p->rev[i] = static_cast<std::uint16_t>(r);
    }
    p->radix2First = bits % 2 == 1;
    for (int q = p->radix2First ? 2 : 4; 4 * q <= m; q *= 4) {
        const std::size_t at = p->twiddles.size();
        p->twiddles.resize(at + 6 * q);
        double* t = p->twiddles.data() + at;
        for (int j = 0; j < q; ++j) {
            for (int r = 1; r <= 3; ++r) {
                const double a = -2.0 * std::numbers::pi * r * j / (4.0 * q);
                t[(2 * r - 2) * q + j] = std::cos(a);
                t[(2 * r - 1) * q + j] = std::sin(a);
            }
        }
    }
    p->splitRe.resize(m);
    p->splitIm.resize(m);
    for (int k = 0; k < m; ++k) {
        const double a = -2.0 * std::numbers::pi * k / n;
        p->splitRe[k] = std::cos(a);
        p->splitIm[k] = std::sin(a);
    }
    return p;
}

const Plan& PlanFor(int n) {
    static std::array<std::once_flag, kMaxLog2 + 1> once;
    static std::array<std::unique_ptr<Plan>, kMaxLog2 + 1> plans;
    const int k = Log2(n);
    std::call_once(once[k], [&] { plans[k] = MakePlan(n); });
    return *plans[k];
}

// The work area of the calling thread: M complex values.
struct Work {
    std::vector<double> re = std::vector<double>(kFftMaxPoints / 2);
    std::vector<double> im = std::vector<double>(kFftMaxPoints / 2);
};

Work& ThreadWork() {
    thread_local Work work;
    return work;
}

// The first stage, fused with windowing, the even/odd split of the real
// frame into M complex points and the bit-reversal permutation: point i is
// f[2i] + j f[2i+1] with f = w x, taken from position rev[i].  A radix-2
// stage when log2 M is odd, else a radix-4 stage of single points (all
// twiddles 1).
template <bool Windowed>
void FirstStage(const Plan& p, const double* x, const double* w, double* re, double* im) {
    const std::uint16_t* rev = p.rev.data();
    auto point = [&](int i, double* r, double* m) {
        const int s = 2 * rev[i];
        *r = Windowed ? w[s] * x[s] : x[s];
        *m = Windowed ? w[s + 1] * x[s + 1] : x[s + 1];
    };
    if (p.m == 1) {
        point(0, &re[0], &im[0]);
    } else if (p.radix2First) {
        for (int b = 0; b < p.m; b += 2) {
            double ar, ai, cr, ci;
            point(b, &ar, &ai);
            point(b + 1, &cr, &ci);
            re[b] = ar + cr;
            im[b] = ai + ci;
            re[b + 1] = ar - cr;
            im[b + 1] = ai - ci;
        }
    } else {
        for (int b = 0; b < p.m; b += 4) {
            double x0r, x0i, x1r, x1i, x2r, x2i, x3r, x3i;
            point(b, &x0r, &x0i);
            point(b + 1, &x1r, &x1i);
            point(b + 2, &x2r, &x2i);
            point(b + 3, &x3r, &x3i);
            double t0r = x0r + x1r, t0i = x0i + x1i, t1r = x0r - x1r, t1i = x0i - x1i;
            double t2r = x2r + x3r, t2i = x2i + x3i, t3r = x2r - x3r, t3i = x2i - x3i;
            re[b] = t0r + t2r;
            im[b] = t0i + t2i;
            re[b + 2] = t0r - t2r;
            im[b + 2] = t0i - t2i;
            re[b + 1] = t1r + t3i; // t1 - j t3
            im[b + 1] = t1i - t3r;
            re[b + 3] = t1r - t3i; // t1 + j t3
            im[b + 3] = t1i + t3r;
        }
    }
}

// The radix-4 stages of decimation in time after the first: each combines
// four transforms of q points at offsets 0, q, 2q, 3q (the samples 0, 2, 1
// and 3 modulo 4 of the transform being built) into one of 4q points, two
// neighbouring j at a time (q is even).
void Radix4Stages(const Plan& p, double* re, double* im) {
    const double* t = p.twiddles.data();
    for (int q = p.radix2First ? 2 : 4; 4 * q <= p.m; t += 6 * q, q *= 4) {
        for (int b = 0; b < p.m; b += 4 * q) {
            double *r0 = re + b, *r1 = r0 + q, *r2 = r1 + q, *r3 = r2 + q;
            double *i0 = im + b, *i1 = i0 + q, *i2 = i1 + q, *i3 = i2 + q;
            for (int j = 0; j < q; j += 2) {
                const Pair w1r = Load(t + j), w1i = Load(t + q + j);
                const Pair w2r = Load(t + 2 * q + j), w2i = Load(t + 3 * q + j);
                const Pair w3r = Load(t + 4 * q + j), w3i = Load(t + 5 * q + j);
                const Pair ar = Load(r0 + j), ai = Load(i0 + j);
                const Pair x1r = Load(r1 + j), x1i = Load(i1 + j);
                const Pair x2r = Load(r2 + j), x2i = Load(i2 + j);
                const Pair x3r = Load(r3 + j), x3i = Load(i3 + j);
                // b = x1 W^2j, c = x2 W^j, d = x3 W^3j
                const Pair br = x1r * w2r - x1i * w2i, bi = x1r * w2i + x1i * w2r;
                const Pair cr = x2r * w1r - x2i * w1i, ci = x2r * w1i + x2i * w1r;
                const Pair dr = x3r * w3r - x3i * w3i, di = x3r * w3i + x3i * w3r;
                const Pair t0r = ar + br, t0i = ai + bi, t1r = ar - br, t1i = ai - bi;
                const Pair t2r = cr + dr, t2i = ci + di, t3r = cr - dr, t3i = ci - di;
                Store(r0 + j, t0r + t2r);
                Store(i0 + j, t0i + t2i);
                Store(r2 + j, t0r - t2r);
                Store(i2 + j, t0i - t2i);
                Store(r1 + j, t1r + t3i); // t1 - j t3
                Store(i1 + j, t1i - t3r);
                Store(r3 + j, t1r - t3i); // t1 + j t3
                Store(i3 + j, t1i + t3r);
            }
        }
    }
}

// Bin k (0 < k < M) of the N-point spectrum from the M-point transform Z of
// the even/odd split: X[k] = E + W^k O with E = (Z[k] + conj Z[M-k]) / 2,
// O = (Z[k] - conj Z[M-k]) / 2j and W^k = c + j s.  For doubles or pairs.
template <class T> inline void Split(T zr, T zi, T qr, T qi, T c, T s, T* xr, T* xi) {
    const T er = 0.5 * (zr + qr), ei = 0.5 * (zi - qi);
    const T orr = 0.5 * (zi + qi), oi = -0.5 * (zr - qr);
    *xr = er + orr * c - oi * s;
    *xi = ei + orr * s + oi * c;
}

// Computes bins 0 .. N/2 of the frame's spectrum and hands them to
// store(k, re, im): with doubles for one bin k, with pairs for bins k and
// k + 1; the caller mirrors them into the upper half.
template <class Store>
FftStatus ForEachBin(int n, const double* x, int start, const double* w, Store&& store) {
    if (!IsFftSize(n)) return FftStatus::BadSize;
    x += start;
    if (n == 1) {
        store(0, w ? w[0] * x[0] : x[0], 0.0);
        return FftStatus::Ok;
    }
    const Plan& p = PlanFor(n);
    Work& work = ThreadWork();
    double* re = work.re.data();
    double* im = work.im.data();
    if (w)
        FirstStage<true>(p, x, w, re, im);
    else
        FirstStage<false>(p, x, w, re, im);
    Radix4Stages(p, re, im);

    const int m = p.m;
    store(0, re[0] + im[0], 0.0);
    store(m, re[0] - im[0], 0.0);
    // Bins 1 .. M-1: pairs from 1, and bin M-1 alone (M-1 is odd).
    int k = 1;
    for (; k + 1 < m; k += 2) {
        const int q = m - k;
        Pair xr, xi;
        Split(Load(re + k), Load(im + k), Pair{re[q], re[q - 1]}, Pair{im[q], im[q - 1]},
              Load(p.splitRe.data() + k), Load(p.splitIm.data() + k), &xr, &xi);
        store(k, xr, xi);
    }
    if (k < m) {
        double xr, xi;
        Split(re[k], im[k], re[m - k], im[m - k], p.splitRe[k], p.splitIm[k], &xr, &xi);
        store(k, xr, xi);
    }
    return FftStatus::Ok;
}

} // namespace

bool IsFftSize(int n) {
    return n >= 1 && n <= kFftMaxPoints && (n & (n - 1)) == 0;
}

FftStatus ComputeFft(int n, const double* x, double* out, int start, const double* w) {
    return ForEachBin(n, x, start, w, [&](int k, auto xr, auto xi) {
        const auto mag = Sqrt(xr * xr + xi * xi);
        if constexpr (std::is_same_v<decltype(xr), Pair>) {
            Store(out + k, mag);
            out[n - k] = mag[0];
            out[n - k - 1] = mag[1];
        } else {
            out[k] = mag;
            if (k > 0) out[n - k] = mag;
        }
    });
}

FftStatus ComputeSpectrum(int n, const double* x, int start, const double* w, double* re,
                          double* im) {
    return ForEachBin(n, x, start, w, [&](int k, auto xr, auto xi) {
        if constexpr (std::is_same_v<decltype(xr), Pair>) {
            Store(re + k, xr);
            Store(im + k, xi);
            re[n - k] = xr[0];
            re[n - k - 1] = xr[1];
            im[n - k] = -xi[0];
            im[n - k - 1] = -xi[1];
        } else {
            re[k] = xr;
            im[k] = xi;
            if (k > 0) {
                re[n - k] = xr;
                im[n - k] = -xi;
            }
        }
    });
}

double MaxAbs(int n, const double* x) {
    double peak = 0.0;
    for (int i = 0; i < n; ++i) {
        const double a = std::fabs(x[i]);
        if (a > peak) peak = a;
    }
    return peak;
}

} // namespace sigdsp
