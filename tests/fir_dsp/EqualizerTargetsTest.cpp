// The equalisers' targets against the band layouts written out by hand,
// and their designs against the gains asked for at the band centres.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "fir/dsp/EqualizerTargets.h"

using namespace firdsp;

namespace {

// A run of grid points expected to carry the gain of one band. Both ends count, so {0, 19, 0} is
// 20 points; band indexes the gains array.
struct Band {
    int from, to; // grid points, inclusive
    int band;
};

double Db(double g) {
    return std::pow(10.0, g / 20.0);
}

// Checks re against the layout point by point and im for exact zeros. The layout must cover the
// grid without gap or overlap: the count of points visited has to come to kGridSize.
void ExpectLayout(const double* re, const double* im, const std::vector<Band>& layout,
                  const double* gains, const char* what) {
    int covered = 0;
    for (const Band& b : layout)
        for (int i = b.from; i <= b.to; ++i, ++covered)
            ASSERT_DOUBLE_EQ(re[i], Db(gains[b.band])) << what << " point " << i;
    EXPECT_EQ(covered, kGridSize) << what;
    for (int i = 0; i < kGridSize; ++i)
        ASSERT_EQ(im[i], 0.0);
}

// Evaluates the filter's frequency response directly at f, a fraction of the sampling frequency,
// so the gain can be read between grid points too. Taking the magnitude drops the delay of the
// taps.
double GainDbAt(const double* h, int n, double f) {
    std::complex<double> s = 0;
    for (int k = 0; k < n; ++k)
        s += h[k] * std::polar(1.0, -2 * M_PI * f * k);
    return 20 * std::log10(std::abs(s));
}

} // namespace

TEST(EqualizerTargets, GraphicBandsAndTheirMirrors) {
    double re[kGridSize], im[kGridSize];
    // A distinct gain per band shows every boundary.
    const double gains[10] = {0, -1, -2, -3, -4, -5, -6, -7, -8, -9};
    ASSERT_TRUE(GraphicEqTarget(gains, re, im).ok());
    // Band k covers points 20k to 20k + 19, and point i has the same gain as point 399 - i, so
    // band 9 forms one run of 40 around the middle.
    ExpectLayout(re, im,
                 {{0, 19, 0},
                  {20, 39, 1},
                  {40, 59, 2},
                  {60, 79, 3},
                  {80, 99, 4},
                  {100, 119, 5},
                  {120, 139, 6},
                  {140, 159, 7},
                  {160, 179, 8},
                  {180, 219, 9},
                  {220, 239, 8},
                  {240, 259, 7},
                  {260, 279, 6},
                  {280, 299, 5},
                  {300, 319, 4},
                  {320, 339, 3},
                  {340, 359, 2},
                  {360, 379, 1},
                  {380, 399, 0}},
                 gains, "graphic");
    const double flat[10] = {};
    ASSERT_TRUE(GraphicEqTarget(flat, re, im).ok());
    for (double v : re)
        ASSERT_EQ(v, 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double bad[10] = {0, 0, 0, nan};
    const FirStatus s = GraphicEqTarget(bad, re, im);
    EXPECT_EQ(s.error, FirError::BandValue);
    EXPECT_EQ(s.index, 3);
}

TEST(EqualizerTargets, ParametricLayouts) {
    const double gains[5] = {0, -1, -2, -3, -4};
    struct Row {
        const char* name;
        double edges[4];
        // The expected runs follow one rule. An edge e starts its band at point e * 400 cut to an
        // integer, and its mirror starts the band below at 400 minus that. Taken in the order e1
        // to e4, then the mirrors of e4 to e1, the last start already reached decides. With starts
        // 120, 40, 80 and 160, point 130 gets band 3, while from 280 on band 0 holds, as the
        // mirror of e1 comes last.
        std::vector<Band> layout;
    } rows[] = {
        {"defaults",
         {0.1, 0.2, 0.3, 0.4},
         {{0, 39, 0},
          {40, 79, 1},
          {80, 119, 2},
          {120, 159, 3},
          {160, 239, 4},
          {240, 279, 3},
          {280, 319, 2},
          {320, 359, 1},
          {360, 399, 0}}},
        {"band 1 empty",
         {0.1, 0.1, 0.3, 0.4},
         {{0, 39, 0},
          {40, 119, 2},
          {120, 159, 3},
          {160, 239, 4},
          {240, 279, 3},
          {280, 359, 2},
          {360, 399, 0}}},
        {"edges out of order",
         {0.3, 0.1, 0.2, 0.4},
         {{0, 39, 0}, {40, 79, 2}, {80, 159, 3}, {160, 239, 4}, {240, 279, 3}, {280, 399, 0}}},
        {"e4 at half the rate",
         {0.1, 0.2, 0.3, 0.5},
         {{0, 39, 0},
          {40, 79, 1},
          {80, 119, 2},
          {120, 279, 3},
          {280, 319, 2},
          {320, 359, 1},
          {360, 399, 0}}},
        {"e1 at zero",
         {0.0, 0.2, 0.3, 0.4},
         {{0, 79, 1},
          {80, 119, 2},
          {120, 159, 3},
          {160, 239, 4},
          {240, 279, 3},
          {280, 319, 2},
          {320, 399, 1}}},
        // 0.29 * 400 is just below 116 in double arithmetic.
        {"0.29 truncates to 115",
         {0.1, 0.2, 0.29, 0.4},
         {{0, 39, 0},
          {40, 79, 1},
          {80, 114, 2},
          {115, 159, 3},
          {160, 239, 4},
          {240, 284, 3},
          {285, 319, 2},
          {320, 359, 1},
          {360, 399, 0}}},
    };
    for (const Row& r : rows) {
        double re[kGridSize], im[kGridSize];
        ASSERT_TRUE(ParametricEqTarget(gains, r.edges, re, im).ok()) << r.name;
        ExpectLayout(re, im, r.layout, gains, r.name);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The index counts edges from 1, so 0.6 as the fourth edge gives 4, but gains from 0. A gain
    // of 1e6 dB would be 10 to the power 50000, beyond a double.
    struct Bad {
        double edges[4];
        double gain0;
        FirError error;
        int index;
    } bad[] = {
        {{0.1, 0.2, 0.3, 0.6}, 0, FirError::BandEdge, 4},
        {{-0.1, 0.2, 0.3, 0.4}, 0, FirError::BandEdge, 1},
        {{0.1, nan, 0.3, 0.4}, 0, FirError::BandEdge, 2},
        {{0.1, 0.2, 0.3, 0.4}, 1e6, FirError::BandValue, 0},
    };
    for (const Bad& b : bad) {
        double re[kGridSize], im[kGridSize];
        // The marker 5.0 must survive, as a refused target leaves its output alone; an accepted
        // gain of 0 dB would have written 1.0.
        std::fill(re, re + kGridSize, 5.0);
        const double g[5] = {b.gain0, 0, 0, 0, 0};
        const FirStatus s = ParametricEqTarget(g, b.edges, re, im);
        EXPECT_EQ(s.error, b.error) << b.edges[0];
        EXPECT_EQ(s.index, b.index);
        EXPECT_EQ(re[0], 5.0);
    }
}

TEST(EqualizerTargets, DesignsFollowTheGainsAtTheBandCentres) {
    double re[kGridSize], im[kGridSize], h[kMaxTaps];
    // Graphic: band k is centred on (0.05 k + 0.025) fs; 200 taps design 199.
    const double gains[10] = {0, -6, 6, -12, 3, -3, 9, 0, -9, 6};
    ASSERT_TRUE(GraphicEqTarget(gains, re, im).ok());
    for (int n : {200, 201}) {
        ASSERT_TRUE(DesignFromTarget(re, im, n, h).ok());
        // An even count designs one tap fewer: 200 gives 199 with h[199] zero, while 201 is used
        // in full and h[201] must be zero too.
        const int used = n % 2 ? n : n - 1;
        EXPECT_EQ(h[used], 0.0);
        for (int i = 0; i < used; ++i)
            ASSERT_EQ(h[i], h[used - 1 - i]);
        // Band 3 is read at 0.175, point 70 of 400, in the middle of its run from 60 to 79 and so
        // away from the steps at the band edges.
        for (int k = 0; k < 10; ++k)
            EXPECT_NEAR(GainDbAt(h, used, 0.05 * k + 0.025), gains[k], 0.5)
                << n << " taps, band " << k;
    }
    // Parametric: the default edges, bands centred on 0.05, 0.15, ... 0.45.
    const double pg[5] = {-6, 6, -12, 0, 9}, edges[4] = {0.1, 0.2, 0.3, 0.4};
    ASSERT_TRUE(ParametricEqTarget(pg, edges, re, im).ok());
    ASSERT_TRUE(DesignFromTarget(re, im, 100, h).ok());
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(GainDbAt(h, 99, 0.1 * k + 0.05), pg[k], 0.5) << "band " << k;

    for (int n : {0, 401}) {
        // Unlike a refused target, a refused design clears its output: the 7.0 put in beforehand
        // has to turn to 0.
        std::fill(h, h + kMaxTaps, 7.0);
        EXPECT_EQ(DesignFromTarget(re, im, n, h).error, FirError::TapCount);
        EXPECT_EQ(h[0], 0.0);
    }
}
