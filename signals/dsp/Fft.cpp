#include "signals/dsp/Fft.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

namespace sigdsp {

namespace {

constexpr int kMaxLog2 = 13; // kFftMaxPoints = 2^13

// Everything a size needs that does not depend on the data.  For N real
// points the complex transform has M = N/2 points.
struct Plan {
    int n = 0;
    int m = 0;
    std::vector<std::uint16_t> rev; // bit reversal of the M indices
    // Twiddles of the stages with half-span h = 4, 8, ... M/2: the h values
    // exp(-2 pi j i / (2h)) of a stage start at index h.
    std::vector<double> stageRe, stageIm;
    // exp(-2 pi j k / N) for k = 0 .. M-1, for the split into N bins.
    std::vector<double> splitRe, splitIm;
};

int Log2(int n) {
    return std::countr_zero(static_cast<unsigned>(n));
}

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
    p->stageRe.assign(std::max(m, 1), 0.0);
    p->stageIm.assign(std::max(m, 1), 0.0);
    for (int h = 4; h < m; h *= 2) {
        for (int i = 0; i < h; ++i) {
            double a = -std::numbers::pi * i / h;
            p->stageRe[h + i] = std::cos(a);
            p->stageIm[h + i] = std::sin(a);
        }
    }
    p->splitRe.resize(m);
    p->splitIm.resize(m);
    for (int k = 0; k < m; ++k) {
        double a = -2.0 * std::numbers::pi * k / n;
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

// In-place complex FFT of the M points in re/im, which hold the input in
// bit-reversed order; the output is in natural order.
void ComplexFft(const Plan& p, double* re, double* im) {
    const int m = p.m;
    if (m >= 4) {
        // Stages of half-span 1 and 2 together: twiddles 1 and -j.
        for (int b = 0; b < m; b += 4) {
            double r0 = re[b] + re[b + 1], i0 = im[b] + im[b + 1];
            double r1 = re[b] - re[b + 1], i1 = im[b] - im[b + 1];
            double r2 = re[b + 2] + re[b + 3], i2 = im[b + 2] + im[b + 3];
            double r3 = re[b + 2] - re[b + 3], i3 = im[b + 2] - im[b + 3];
            re[b] = r0 + r2;
            im[b] = i0 + i2;
            re[b + 2] = r0 - r2;
            im[b + 2] = i0 - i2;
            // (r3 + j i3) x (-j) = i3 - j r3
            re[b + 1] = r1 + i3;
            im[b + 1] = i1 - r3;
            re[b + 3] = r1 - i3;
            im[b + 3] = i1 + r3;
        }
    } else if (m == 2) {
        double r = re[1], i = im[1];
        re[1] = re[0] - r;
        im[1] = im[0] - i;
        re[0] += r;
        im[0] += i;
    }
    for (int h = 4; h < m; h *= 2) {
        const double* wr = p.stageRe.data() + h;
        const double* wi = p.stageIm.data() + h;
        for (int b = 0; b < m; b += 2 * h) {
            double* ar = re + b;
            double* ai = im + b;
            double* br = ar + h;
            double* bi = ai + h;
            for (int j = 0; j < h; ++j) {
                double tr = br[j] * wr[j] - bi[j] * wi[j];
                double ti = br[j] * wi[j] + bi[j] * wr[j];
                br[j] = ar[j] - tr;
                bi[j] = ai[j] - ti;
                ar[j] += tr;
                ai[j] += ti;
            }
        }
    }
}

// Windows the frame into the work area as M complex points (even samples
// real, odd imaginary) in bit-reversed order and transforms it.
void TransformFrame(const Plan& p, const double* x, const double* w, Work& work) {
    double* re = work.re.data();
    double* im = work.im.data();
    const std::uint16_t* rev = p.rev.data();
    if (w) {
        for (int i = 0; i < p.m; ++i) {
            re[rev[i]] = w[2 * i] * x[2 * i];
            im[rev[i]] = w[2 * i + 1] * x[2 * i + 1];
        }
    } else {
        for (int i = 0; i < p.m; ++i) {
            re[rev[i]] = x[2 * i];
            im[rev[i]] = x[2 * i + 1];
        }
    }
    ComplexFft(p, re, im);
}

// Bin k (0 < k < M) of the N-point spectrum from the M-point transform Z of
// the even/odd split: X[k] = E + W^k O with E = (Z[k] + conj Z[M-k]) / 2
// and O = (Z[k] - conj Z[M-k]) / 2j.
inline void SplitBin(const Plan& p, const double* re, const double* im, int k, double* xr,
                     double* xi) {
    const int q = p.m - k;
    double er = 0.5 * (re[k] + re[q]), ei = 0.5 * (im[k] - im[q]);
    double orr = 0.5 * (im[k] + im[q]), oi = -0.5 * (re[k] - re[q]);
    double c = p.splitRe[k], s = p.splitIm[k];
    *xr = er + orr * c - oi * s;
    *xi = ei + orr * s + oi * c;
}

// Computes bins 0 .. N/2 of the frame's spectrum and hands each to
// store(k, re, im); the caller mirrors them into the upper half.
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
    TransformFrame(p, x, w, work);
    const double* re = work.re.data();
    const double* im = work.im.data();
    store(0, re[0] + im[0], 0.0);
    store(p.m, re[0] - im[0], 0.0);
    for (int k = 1; k < p.m; ++k) {
        double xr, xi;
        SplitBin(p, re, im, k, &xr, &xi);
        store(k, xr, xi);
    }
    return FftStatus::Ok;
}

} // namespace

bool IsFftSize(int n) {
    return n >= 1 && n <= kFftMaxPoints && (n & (n - 1)) == 0;
}

FftStatus ComputeFft(int n, const double* x, double* out, int start, const double* w) {
    return ForEachBin(n, x, start, w, [&](int k, double xr, double xi) {
        out[k] = std::sqrt(xr * xr + xi * xi);
        if (k > 0) out[n - k] = out[k];
    });
}

FftStatus ComputeSpectrum(int n, const double* x, int start, const double* w, double* re,
                          double* im) {
    return ForEachBin(n, x, start, w, [&](int k, double xr, double xi) {
        re[k] = xr;
        im[k] = xi;
        if (k > 0) {
            re[n - k] = xr;
            im[n - k] = -xi;
        }
    });
}

double MaxAbs(int n, const double* x) {
    double peak = 0.0;
    for (int i = 0; i < n; ++i) {
        double a = std::fabs(x[i]);
        if (a > peak) peak = a;
    }
    return peak;
}

} // namespace sigdsp
