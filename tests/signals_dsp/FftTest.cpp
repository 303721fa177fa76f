// The FFT against a direct DFT in long double and against spectra known in
// closed form; the peak finder.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "signals/dsp/Fft.h"

using namespace sigdsp;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// X[k] = sum f[i] exp(-2 pi j k i / N) in long double, the angle reduced
// exactly as (k i) mod N.
void DirectDft(const std::vector<double>& f, std::vector<long double>* re,
               std::vector<long double>* im) {
    const int n = static_cast<int>(f.size());
    std::vector<long double> c(n), s(n);
    for (int i = 0; i < n; ++i) {
        long double a = 2.0L * std::numbers::pi_v<long double> * i / n;
        c[i] = std::cos(a);
        s[i] = -std::sin(a);
    }
    re->assign(n, 0.0L);
    im->assign(n, 0.0L);
    for (int k = 0; k < n; ++k) {
        long double sr = 0, si = 0;
        for (int i = 0, t = 0; i < n; ++i, t = t + k >= n ? t + k - n : t + k) {
            sr += f[i] * c[t];
            si += f[i] * s[t];
        }
        (*re)[k] = sr;
        (*im)[k] = si;
    }
}

std::vector<double> Random(int n, unsigned seed, double lo = -1, double hi = 1) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(lo, hi);
    std::vector<double> v(n);
    for (double& x : v)
        x = d(gen);
    return v;
}

} // namespace

TEST(Fft, MatchesDirectDftForEverySize) {
    for (int n = 1; n <= kFftMaxPoints; n *= 2) {
        SCOPED_TRACE(testing::Message() << "N = " << n);
        // A frame that starts 3 samples into the input, under a random window.
        const int start = 3;
        std::vector<double> x = Random(n + start, n), w = Random(n, n + 1, 0, 1);
        std::vector<double> frame(n);
        for (int i = 0; i < n; ++i)
            frame[i] = w[i] * x[start + i];
        std::vector<long double> er, ei;
        DirectDft(frame, &er, &ei);

        std::vector<double> re(n, kNaN), im(n, kNaN), mag(n, kNaN);
        ASSERT_EQ(ComputeSpectrum(n, x.data(), start, w.data(), re.data(), im.data()),
                  FftStatus::Ok);
        ASSERT_EQ(ComputeFft(n, x.data(), mag.data(), start, w.data()), FftStatus::Ok);
        // Relative RMS error of the spectrum: a stable FFT stays within a few
        // units of rounding (1.1e-16) times log2 N.
        long double err = 0, norm = 0, magErr = 0;
        for (int k = 0; k < n; ++k) {
            long double dr = re[k] - er[k], di = im[k] - ei[k];
            err += dr * dr + di * di;
            norm += er[k] * er[k] + ei[k] * ei[k];
            long double m = std::sqrt(er[k] * er[k] + ei[k] * ei[k]);
            magErr = std::max(magErr, std::fabs(mag[k] - m));
        }
        const double rel = static_cast<double>(std::sqrt(err / norm));
        const double bound = 1.1e-16 * 4 * (std::log2(n) + 1);
        EXPECT_LT(rel, bound);
        EXPECT_LT(static_cast<double>(magErr), bound * std::sqrt(static_cast<double>(norm)));
    }
}

TEST(Fft, KnownSpectra) {
    // Eight samples of 1.0: all in bin 0.
    std::vector<double> ones(8, 1.0), out(8);
    ASSERT_EQ(ComputeFft(8, ones.data(), out.data(), 0, nullptr), FftStatus::Ok);
    EXPECT_NEAR(out[0], 8.0, 1e-14);
    for (int k = 1; k < 8; ++k)
        EXPECT_NEAR(out[k], 0.0, 1e-14) << k;

    // A unit impulse at the frame start gives 1.0 in every bin; the NaN
    // before the frame start is never read.
    std::vector<double> impulse(1 + 512, 0.0);
    impulse[0] = kNaN;
    impulse[1] = 1.0;
    out.assign(512, 0.0);
    ASSERT_EQ(ComputeFft(512, impulse.data(), out.data(), 1, nullptr), FftStatus::Ok);
    for (int k = 0; k < 512; ++k)
        ASSERT_NEAR(out[k], 1.0, 1e-15) << k;

    // A cosine and a sine of amplitude A centred on bin k0: A N / 2 at k0 and
    // N - k0, nothing elsewhere.
    struct Row {
        int n, k0;
        double amplitude, phase;
    } rows[] = {{256, 10, 1.0, 0.0},
                {2048, 1, 3.5, std::numbers::pi / 2},
                {64, 31, 2.0, 0.3},
                {8192, 1000, 1000.0, -1.0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "N = " << r.n << ", k0 = " << r.k0);
        std::vector<double> x(r.n), mag(r.n);
        for (int i = 0; i < r.n; ++i)
            x[i] = r.amplitude * std::cos(2 * std::numbers::pi * r.k0 * i / r.n + r.phase);
        ASSERT_EQ(ComputeFft(r.n, x.data(), mag.data(), 0, nullptr), FftStatus::Ok);
        const double peak = r.amplitude * r.n / 2;
        for (int k = 0; k < r.n; ++k) {
            const double expect = (k == r.k0 || k == r.n - r.k0) ? peak : 0.0;
            ASSERT_NEAR(mag[k], expect, peak * 1e-12) << k;
        }
    }

    // N = 2 is the sum and the difference; N = 1 the windowed sample.
    const double two[2] = {3.0, -5.0}, win[2] = {0.5, 2.0};
    double re[2], im[2];
    ASSERT_EQ(ComputeSpectrum(2, two, 0, win, re, im), FftStatus::Ok);
    EXPECT_EQ(re[0], -8.5);
    EXPECT_EQ(re[1], 11.5);
    EXPECT_EQ(im[0], 0.0);
    EXPECT_EQ(im[1], 0.0);
    double one;
    ASSERT_EQ(ComputeFft(1, two + 1, &one, 0, win + 1), FftStatus::Ok);
    EXPECT_EQ(one, 10.0);
}

TEST(Fft, RefusesOtherSizes) {
    std::vector<double> x(20000, 1.0), out(20000, kNaN);
    for (int n : {0, -2, -8192, 3, 6, 12, 100, 8191, 16384, 1 << 30}) {
        EXPECT_FALSE(IsFftSize(n)) << n;
        EXPECT_EQ(ComputeFft(n, x.data(), out.data(), 0, nullptr), FftStatus::BadSize) << n;
        EXPECT_EQ(ComputeSpectrum(n, x.data(), 0, nullptr, out.data(), out.data()),
                  FftStatus::BadSize)
            << n;
    }
    for (double v : out)
        ASSERT_TRUE(std::isnan(v)) << "a refused size writes nothing";
    for (int n = 1; n <= 8192; n *= 2)
        EXPECT_TRUE(IsFftSize(n)) << n;
}

TEST(Fft, ThreadsTransformAtTheSameTime) {
    // Each thread makes its own plans and work area on first use; the
    // results equal those of this thread.
    const std::vector<double> x = Random(8192, 7);
    std::vector<std::vector<double>> expect;
    for (int n : {64, 2048, 8192}) {
        expect.emplace_back(n);
        ComputeFft(n, x.data(), expect.back().data(), 0, nullptr);
    }
    std::vector<std::thread> threads;
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::vector<double> out(8192);
            for (int round = 0; round < 20; ++round) {
                int which = (t + round) % 3, n = static_cast<int>(expect[which].size());
                ComputeFft(n, x.data(), out.data(), 0, nullptr);
                for (int k = 0; k < n; ++k)
                    if (out[k] != expect[which][k]) ++mismatches[t];
            }
        });
    }
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

TEST(PeakFinder, LargestAbsoluteValue) {
    const double mixed[] = {-3.0, 2.0};
    const double zeros[] = {0.0, -0.0, 0.0};
    const double withNaN[] = {1.0, kNaN, -4.0, kNaN};
    const double inf[] = {1.0, -std::numeric_limits<double>::infinity()};
    EXPECT_EQ(MaxAbs(0, mixed), 0.0);
    EXPECT_EQ(MaxAbs(-5, mixed), 0.0);
    EXPECT_EQ(MaxAbs(2, mixed), 3.0);
    EXPECT_EQ(MaxAbs(1, mixed), 3.0);
    EXPECT_EQ(MaxAbs(3, zeros), 0.0);
    EXPECT_EQ(MaxAbs(4, withNaN), 4.0);
    EXPECT_EQ(MaxAbs(2, inf), std::numeric_limits<double>::infinity());
}
