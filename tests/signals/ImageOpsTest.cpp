// The contrast curve of CNTRST and the histogram of HIST, against values
// worked out by hand from the curve's two branches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "signals/image/ImageOps.h"

namespace {

TEST(ContrastCurve, MapsByteValuesThroughBothBranches) {
    struct Row {
        double in, out;
    };
    const Row rows[] = {
        {0.0, 0.0},
        {1.0, 2.0 / 255.0},                              // 2 x 1 / 255
        {63.75, 31.875},                                 // 2 x 63.75^2 / 255 = 8128.125 / 255
        {100.0, 20000.0 / 255.0},                        // 78.4313...
        {127.5, 127.5},                                  // both branches meet
        {128.0, 127.5 * (1.0 + 1.0 / std::sqrt(255.0))}, // sqrt(1 / 255) = 0.0626
        {191.25, 127.5 * (1.0 + std::sqrt(0.5))},        // 217.656...
        {255.0, 255.0},
        {300.0, 255.0}, // 275.8 before the limit
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(sigimage::ContrastCurve(row.in), row.out, 1e-12) << row.in;
    }
}

TEST(ContrastCurve, AppliesToTheFirstNValuesOfAllThreePlanes) {
    std::vector<double> r = {0, 100, 255, 100}, g = {63.75, 191.25, 300, 63.75},
                        b = {127.5, 128, 1, 127.5};
    sigimage::ApplyContrast(r.data(), g.data(), b.data(), 3);
    EXPECT_NEAR(r[1], 78.431372549019608, 1e-12);
    EXPECT_DOUBLE_EQ(r[2], 255.0);
    EXPECT_DOUBLE_EQ(g[0], 31.875);
    EXPECT_DOUBLE_EQ(g[2], 255.0);
    EXPECT_DOUBLE_EQ(b[0], 127.5);
    // The fourth values are beyond n.
    EXPECT_EQ(r[3], 100.0);
    EXPECT_EQ(g[3], 63.75);
    EXPECT_EQ(b[3], 127.5);
    // A length of zero must leave the planes as they are. A further pass over them would take r[1]
    // from 78.43 to 2 x 78.43^2 / 255 = 48.25.
    sigimage::ApplyContrast(r.data(), g.data(), b.data(), 0);
    EXPECT_NEAR(r[1], 78.431372549019608, 1e-12);
}

TEST(Histogram, CountsTheIntegerPartOfEachValueAndKeepsEveryBinInRange) {
    const std::vector<double> plane = {
        0.0,   0.99,  1.0,   100.0, 100.5, 100.99,       254.99,
        255.0, 255.9, 256.0, 300.0, -3.0,  std::nan(""), std::numeric_limits<double>::infinity(),
        42.0};
    int bins[sigimage::kHistogramBins];
    for (int& b : bins)
        b = 99; // every bin is set afresh
    // The length passed is 14 of the 15 values, so the closing 42 must not be counted and bin 42
    // stays 0.
    sigimage::ComputeHistogram(plane.data(), bins, static_cast<int>(plane.size()) - 1);
    std::vector<int> expected(sigimage::kHistogramBins, 0);
    // Values outside 0 to 255 go into the end bins instead of being dropped, so the bins add up to
    // n: 4 + 1 + 3 + 1 + 5 = 14. NaN and infinity need a decision before the conversion to int,
    // which C++ leaves undefined for them.
    expected[0] = 4; // 0, 0.99, -3, NaN
    expected[1] = 1;
    expected[100] = 3;
    expected[254] = 1;
    expected[255] = 5; // 255, 255.9, 256, 300, infinity
    EXPECT_EQ(std::vector<int>(bins, bins + sigimage::kHistogramBins), expected);
}

} // namespace
