// The block filter against the shift-register direct form it replaces,
// for every kernel this machine runs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fir/dsp/FirFilter.h"
#include "fir/dsp/FirStatus.h"
#include "fw/core/crt.h"

using namespace firdsp;

namespace {

// The direct form, one sample at a time: the new input at position 0, the
// sum over the taps, then the line shifted by one.
void DirectForm(double* line, const double* taps, int ntaps, const double* x, double* y, int n) {
    for (int i = 0; i < n; ++i) {
        line[0] = x[i];
        y[i] = 0.0;
        for (int k = 0; k < ntaps; ++k)
            y[i] += line[k] * taps[k];
        for (int k = ntaps - 1; k >= 1; --k)
            line[k] = line[k - 1];
    }
}

std::vector<double> Noise(int n, unsigned seed) {
    VRandom rnd(seed);
    std::vector<double> v(n);
    for (double& s : v)
        s = rnd.Next() / 16384.0 - 1.0;
    return v;
}

std::vector<FirKernel> Kernels() {
    std::vector<FirKernel> ks;
    for (FirKernel k : {FirKernel::Auto, FirKernel::Portable, FirKernel::Sse2, FirKernel::Avx2,
                        FirKernel::Avx512})
        if (FirKernelSupported(k)) ks.push_back(k);
    return ks;
}

// Portable and SSE2 add in the direct form's order without fused
// multiply-adds, so they match it to the bit; the FMA kernels round less.
double Tolerance(FirKernel k) {
    const FirKernel used = k == FirKernel::Auto ? FirKernelInUse() : k;
    return used == FirKernel::Portable || used == FirKernel::Sse2 ? 0.0 : 1e-12;
}

} // namespace

TEST(FirFilter, MatchesTheDirectFormForEveryLengthAndKernel) {
    // Tap counts around the kernels' block widths and the 400 limit; block
    // lengths shorter and longer than the history.
    const int tapCounts[] = {1, 2, 3, 7, 16, 33, 64, 65, 399, 400};
    const int lengths[] = {1, 5, 17, 100, 398, 399, 400, 2048, 2111};
    for (FirKernel kernel : Kernels())
        for (int ntaps : tapCounts)
            for (int n : lengths) {
                const std::vector<double> taps = Noise(ntaps, 7 + ntaps);
                const std::vector<double> x = Noise(n, 11 + n);
                std::vector<double> line = Noise(kMaxTaps, 3), expectLine = line;
                std::vector<double> y(n), expect(n);
                DirectForm(expectLine.data(), taps.data(), ntaps, x.data(), expect.data(), n);
                FilterBlock(line.data(), taps.data(), ntaps, x.data(), y.data(), n, true, kernel);
                const double tol = Tolerance(kernel);
                for (int i = 0; i < n; ++i)
                    ASSERT_NEAR(y[i], expect[i], tol) << "kernel " << int(kernel) << " taps "
                                                      << ntaps << " n " << n << " i " << i;
                EXPECT_EQ(line, expectLine) << "taps " << ntaps << " n " << n;
            }
}

TEST(FirFilter, CarriedStateContinuesAcrossBlocksClearedStateStartsSilent) {
    const int ntaps = 400;
    const std::vector<double> taps = Noise(ntaps, 5);
    const std::vector<double> x = Noise(4000, 9);
    std::vector<double> line(kMaxTaps, 0.0), whole(x.size());
    DirectForm(line.data(), taps.data(), ntaps, x.data(), whole.data(), int(x.size()));

    const int blocks[] = {1, 7, 399, 1000, 3, 2048, 542};
    std::vector<double> carried(kMaxTaps, 123.0), y(x.size());
    int at = 0;
    for (int len : blocks) {
        // The first call clears the line, the others carry it.
        FilterBlock(carried.data(), taps.data(), ntaps, x.data() + at, y.data() + at, len, at > 0);
        at += len;
    }
    ASSERT_EQ(at, int(x.size()));
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(y[i], whole[i], 1e-12) << i;

    // Not carried: the same block twice gives the same output, that of a
    // silent start.
    std::vector<double> first(2048), second(2048);
    FilterBlock(carried.data(), taps.data(), ntaps, x.data() + 1000, first.data(), 2048, false);
    FilterBlock(carried.data(), taps.data(), ntaps, x.data() + 1000, second.data(), 2048, false);
    std::vector<double> silent(kMaxTaps, 0.0), expect(2048);
    DirectForm(silent.data(), taps.data(), ntaps, x.data() + 1000, expect.data(), 2048);
    EXPECT_EQ(first, second);
    for (int i = 0; i < 2048; ++i)
        ASSERT_NEAR(first[i], expect[i], 1e-12) << i;
}

TEST(FirFilter, ZeroTapsAndOutOfRangeCounts) {
    const double x[3] = {0.25, -0.5, 0.75};
    double y[3] = {9, 9, 9};
    std::vector<double> line(kMaxTaps, 2.0);
    FilterBlock(line.data(), nullptr, 0, x, y, 3, true);
    EXPECT_EQ(y[0], 0.0);
    EXPECT_EQ(y[2], 0.0);
    EXPECT_EQ(line[0], 0.75); // each input still goes to position 0
    EXPECT_EQ(line[1], 2.0);

    // A count above 400 filters with 400 taps and stays inside the line;
    // a negative count filters with none.
    std::vector<double> taps(kMaxTaps, 0.001), x2 = Noise(500, 1), y2(500), y3(500);
    std::vector<double> a(kMaxTaps, 0.0), b(kMaxTaps, 0.0);
    FilterBlock(a.data(), taps.data(), 401, x2.data(), y2.data(), 500, false);
    FilterBlock(b.data(), taps.data(), 400, x2.data(), y3.data(), 500, false);
    EXPECT_EQ(y2, y3);
    FilterBlock(a.data(), taps.data(), -5, x2.data(), y2.data(), 500, false);
    EXPECT_EQ(y2[499], 0.0);
    // No samples: nothing written, the carried line kept.
    line.assign(kMaxTaps, 4.0);
    FilterBlock(line.data(), taps.data(), 10, x, y, 0, true);
    EXPECT_EQ(line[0], 4.0);
}
