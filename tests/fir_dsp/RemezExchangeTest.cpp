// The Remez exchange against the alternation theorem: the weighted error
// of the taps, evaluated here from the taps alone on a fine grid, reaches
// its largest magnitude with alternating signs at least r + 1 times.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fir/dsp/RemezExchange.h"

using namespace firdsp;

namespace {

struct Spec {
    int ntaps;
    std::vector<double> edges, desired, weight;
};

// The real amplitude of symmetric taps about their centre.
double Amplitude(const double* h, int n, double f) {
    const double m = (n - 1) / 2.0;
    double a = 0.0;
    for (int k = 0; k < n; ++k)
        a += h[k] * std::cos(2 * M_PI * f * (k - m));
    return a;
}

struct Alternation {
    int count = 0;
    double maxError = 0.0;
};

// Extremal points of W (D - A) over the bands whose magnitude is within
// 3% of the largest (the design's own grid holds 16 points per extremal,
// so it sees the true peaks a little low), runs of one sign counted once.
Alternation Alternations(const double* h, const Spec& s) {
    std::vector<double> e;
    std::vector<int> bandStart;
    for (size_t b = 0; b < s.desired.size(); ++b) {
        bandStart.push_back(int(e.size()));
        const double lo = s.edges[2 * b], hi = s.edges[2 * b + 1];
        const int points = 4000;
        for (int i = 0; i <= points; ++i) {
            const double f = lo + (hi - lo) * i / points;
            e.push_back(s.weight[b] * (s.desired[b] - Amplitude(h, s.ntaps, f)));
        }
    }
    Alternation a;
    for (double v : e)
        a.maxError = std::max(a.maxError, std::fabs(v));
    int lastSign = 0;
    for (size_t b = 0; b < bandStart.size(); ++b) {
        const int from = bandStart[b];
        const int to = b + 1 < bandStart.size() ? bandStart[b + 1] : int(e.size());
        for (int i = from; i < to; ++i) {
            const bool peak = (i == from || std::fabs(e[i]) >= std::fabs(e[i - 1])) &&
                              (i == to - 1 || std::fabs(e[i]) >= std::fabs(e[i + 1]));
            if (!peak || std::fabs(e[i]) < 0.97 * a.maxError) continue;
            const int sign = e[i] > 0 ? 1 : -1;
            if (sign != lastSign) ++a.count;
            lastSign = sign;
        }
    }
    return a;
}

} // namespace

TEST(RemezExchange, ConvergesToTheEquirippleOptimum) {
    const Spec specs[] = {
        {31, {0, 0.2, 0.25, 0.5}, {1, 0}, {1, 1}},
        {32, {0, 0.2, 0.25, 0.5}, {1, 0}, {1, 1}},
        {35, {0, 0.2, 0.27, 0.5}, {0, 1}, {1, 1}},
        {41, {0, 0.1, 0.15, 0.3, 0.35, 0.5}, {0, 1, 0}, {10, 1, 10}},
        {51, {0, 0.1, 0.15, 0.3, 0.35, 0.5}, {1, 0, 1}, {1, 20, 1}},
        {63, {0, 0.1, 0.15, 0.25, 0.3, 0.5}, {1, 0.5, 0}, {1, 1, 5}},
        {101, {0, 1000 / 22050.0, 2000 / 22050.0, 0.5}, {1, 0}, {1, 572.35}},
        {4, {0, 0.1, 0.3, 0.5}, {1, 0}, {1, 1}},
        {5, {0, 0.1, 0.3, 0.5}, {1, 0}, {1, 1}},
    };
    for (const Spec& s : specs) {
        double h[kMaxTaps];
        const RemezResult r = DesignRemez(h, s.ntaps, int(s.desired.size()), s.edges.data(),
                                          s.desired.data(), s.weight.data());
        ASSERT_EQ(r.status.error, FirError::None) << s.ntaps << " taps";
        EXPECT_LE(r.passes, kMaxRemezPasses);
        for (int i = 0; i < s.ntaps; ++i)
            ASSERT_NEAR(h[i], h[s.ntaps - 1 - i], 1e-12) << s.ntaps;
        for (int i = s.ntaps; i < kMaxTaps; ++i)
            ASSERT_EQ(h[i], 0.0);

        // r + 1 alternations: (N + 3) / 2 for odd N, N / 2 + 1 for even N.
        const int needed = s.ntaps % 2 ? (s.ntaps + 3) / 2 : s.ntaps / 2 + 1;
        const Alternation a = Alternations(h, s);
        EXPECT_GE(a.count, needed) << s.ntaps << " taps, " << r.passes << " passes";
        // The extremal level on the fine grid is the design's deviation.
        EXPECT_NEAR(a.maxError / r.deviation, 1.0, 0.03) << s.ntaps << " taps";
    }
}

TEST(RemezExchange, AntisymmetricForms) {
    // A Hilbert transformer and a differentiator-weighted design: taps of
    // odd symmetry.
    const double edges[2] = {0.05, 0.45}, desired[1] = {1}, weight[1] = {1};
    for (RemezType type : {RemezType::Antisymmetric, RemezType::Differentiator})
        for (int n : {31, 32}) {
            double h[kMaxTaps];
            const RemezResult r = DesignRemez(h, n, 1, edges, desired, weight, type);
            ASSERT_TRUE(r.status.ok()) << int(type) << " " << n;
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR(h[i], -h[n - 1 - i], 1e-12) << int(type) << " " << n;
        }
    // The Hilbert transformer's magnitude at a quarter of the rate is 1
    // within its ripple.
    double h[kMaxTaps];
    const RemezResult r = DesignRemez(h, 31, 1, edges, desired, weight, RemezType::Antisymmetric);
    double re = 0, im = 0;
    for (int k = 0; k < 31; ++k) {
        re += h[k] * std::cos(M_PI / 2 * k);
        im -= h[k] * std::sin(M_PI / 2 * k);
    }
    EXPECT_NEAR(std::hypot(re, im), 1.0, r.deviation * 1.01);
}

TEST(RemezExchange, RefusalsAndFailures) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* name;
        int ntaps;
        std::vector<double> edges, desired, weight;
        FirError error;
        int index;
    } rows[] = {
        {"no taps", 0, {0, 0.2, 0.3, 0.5}, {1, 0}, {1, 1}, FirError::TapCount, 0},
        {"401 taps", 401, {0, 0.2, 0.3, 0.5}, {1, 0}, {1, 1}, FirError::TapCount, 0},
        {"no band", 31, {}, {}, {}, FirError::BandCount, 0},
        {"negative edge", 31, {-0.1, 0.2, 0.3, 0.5}, {1, 0}, {1, 1}, FirError::BandEdge, 0},
        {"edge above half", 31, {0, 0.2, 0.3, 0.6}, {1, 0}, {1, 1}, FirError::BandEdge, 3},
        {"edge not a number", 31, {0, nan, 0.3, 0.5}, {1, 0}, {1, 1}, FirError::BandEdge, 1},
        {"edges out of order", 31, {0, 0.3, 0.2, 0.5}, {1, 0}, {1, 1}, FirError::EdgeOrder, 2},
        {"zero weight", 31, {0, 0.2, 0.3, 0.5}, {1, 0}, {1, 0}, FirError::BandWeight, 1},
        {"weight not a number", 31, {0, 0.2, 0.3, 0.5}, {1, 0}, {nan, 1}, FirError::BandWeight, 0},
        {"desired not a number", 31, {0, 0.2, 0.3, 0.5}, {1, nan}, {1, 1}, FirError::BandValue, 1},
        {"band without a grid point",
         31,
         {0, 0.2, 0.3, 0.3},
         {1, 0},
         {1, 1},
         FirError::EmptyBand,
         1},
        {"fewer grid points than extremals",
         400,
         {0, 0.001, 0.499, 0.5},
         {1, 0},
         {1, 1},
         FirError::EmptyBand,
         -1},
    };
    for (const Row& r : rows) {
        double h[kMaxTaps];
        std::fill(h, h + kMaxTaps, 7.0);
        const RemezResult res = DesignRemez(h, r.ntaps, int(r.desired.size()), r.edges.data(),
                                            r.desired.data(), r.weight.data());
        EXPECT_EQ(res.status.error, r.error) << r.name;
        EXPECT_EQ(res.status.index, r.index) << r.name;
        EXPECT_STREQ(res.status.step, "DesignRemez");
        for (double v : h)
            ASSERT_EQ(v, 0.0) << r.name;
    }

    // An error of zero everywhere never counts as converged: all 40 passes
    // run and the design fails.
    double h[kMaxTaps];
    const double edges[4] = {0, 0.2, 0.3, 0.5}, zero[2] = {0, 0}, one[2] = {1, 1};
    RemezResult res = DesignRemez(h, 31, 2, edges, zero, one);
    EXPECT_EQ(res.status.error, FirError::NotConverged);
    EXPECT_EQ(res.passes, 40);
    EXPECT_FALSE(res.status.ok());
    // Taps above 100 are unusable: a low-pass that passes 1000 has a
    // centre tap near 1000 (0.2 + 0.3) = 500.
    const double big[2] = {1000, 0};
    res = DesignRemez(h, 31, 2, edges, big, one);
    EXPECT_EQ(res.status.error, FirError::TapsUnusable);
    EXPECT_NEAR(res.status.value, 500.0, 10.0);
    EXPECT_EQ(res.status.value, h[15]); // written for display
}
