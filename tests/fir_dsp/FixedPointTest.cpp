// Fixed-point quantisation and its texts, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fir/dsp/FixedPoint.h"

using namespace fixedpoint;

// The scale is 2^(bits - 1), and the product loses its fraction toward zero, so positive and
// negative inputs give mirrored results. Zero bits also uses scale 1: a scale of 1/2 would turn
// -1.9 into -0.95 and then 0, not -1.
TEST(FixedPoint, QuantizeTruncatesTowardZero) {
    struct Row {
        double x;
        int bits;
        double expect;
    } rows[] = {
        {0.7, 4, 0.625},                                // 0.7 * 8 = 5.6 -> 5 -> 5/8
        {-0.7, 4, -0.625},                              // -5.6 -> -5
        {3.0, 8, 3.0},                                  // 384 / 128
        {0.3, 1, 0.0},                                  // scale 1: the integer part only
        {-1.9, 0, -1.0},   {0.1, 16, 3276.0 / 32768.0}, // 3276.8 -> 3276
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(QuantizeValue(r.x, r.bits), r.expect) << r.x << " with " << r.bits;
}

TEST(FixedPoint, OverflowSaturatesAndIsReported) {
    // 1.0 * 2^31 leaves the 32-bit range: reported, and saturated rather
    // than wrapped to -1.0.
    EXPECT_TRUE(Overflows(1.0, 32));
    // Overflow is judged against the 32-bit integer, not the requested width: 3.0 * 128 = 384
    // exceeds a signed 8-bit value but is accepted.
    EXPECT_FALSE(Overflows(3.0, 8));
    // NaN is not reported as an overflow, yet its conversion below yields the smallest 32-bit
    // integer.
    EXPECT_FALSE(Overflows(std::numeric_limits<double>::quiet_NaN(), 16));
    EXPECT_EQ(ToFixedInt(1.0, 32), 2147483647);
    EXPECT_EQ(ToFixedInt(-2.0, 32), -2147483647 - 1);
    EXPECT_EQ(ToFixedInt(std::numeric_limits<double>::quiet_NaN(), 16), -2147483647 - 1);

    double v[3] = {0.5, 1.0, -0.25};
    EXPECT_EQ(QuantizeArray(v, 3, 32), 1);
    EXPECT_DOUBLE_EQ(v[0], 0.5);
    // The saturated integer is scaled back, which leaves the value just under 1.0.
    EXPECT_DOUBLE_EQ(v[1], 2147483647.0 / 2147483648.0);
    EXPECT_DOUBLE_EQ(v[2], -0.25);
    double w[2] = {0.5, -0.75};
    EXPECT_EQ(QuantizeArray(w, 2, 16), 0);
}

// Both functions overwrite the caller's arrays, so the second QuantizeSections call works on the
// results of the first.
TEST(FixedPoint, SectionsAndDirectFormQuantiseEveryCoefficient) {
    double a0[8], a1[8], a2[8], b1[8], b2[8];
    for (int k = 0; k < 8; ++k) {
        a0[k] = 1.0;
        a1[k] = 0.7;
        a2[k] = -0.7;
        b1[k] = 0.0;
        b2[k] = 0.3;
    }
    EXPECT_EQ(QuantizeSections(a0, a1, a2, b1, b2, 4), 0);
    for (int k = 0; k < 8; ++k) {
        EXPECT_DOUBLE_EQ(a0[k], 1.0);
        EXPECT_DOUBLE_EQ(a1[k], 0.625);
        EXPECT_DOUBLE_EQ(a2[k], -0.625);
        EXPECT_DOUBLE_EQ(b2[k], 0.25); // 2.4 -> 2
    }
    // A pass-through section (a0 = 1) always overflows at 32 bits.
    EXPECT_EQ(QuantizeSections(a0, a1, a2, b1, b2, 32), 1);

    double a[10] = {0.7, 0, 0, 0, 0, 0, 0, 0, 0, -0.7};
    double b[10] = {5.0, 0.3};
    EXPECT_EQ(QuantizeDirectForm(a, b, 4), 0);
    // 0.7 and -0.7 at the two ends of the array show that the first and last of the ten
    // coefficients are both reached.
    EXPECT_DOUBLE_EQ(a[0], 0.625);
    EXPECT_DOUBLE_EQ(a[9], -0.625);
    EXPECT_DOUBLE_EQ(b[0], 5.0); // b[0] is quantised too
    EXPECT_DOUBLE_EQ(b[1], 0.25);
}

TEST(FixedPoint, Texts) {
    EXPECT_EQ(ToFixedInt(-0.5, 16), -16384);
    EXPECT_EQ(FixedToHex(-16384), "FFFFC000 ");
    EXPECT_EQ(FixedToHex(10), "0000000A ");
    EXPECT_EQ(FixedToHex(-10), "FFFFFFF6 ");
    EXPECT_EQ(FixedToHex(0), "00000000 ");
    // The text has 32 digits and a trailing space even when the bit count is 16 or 4.
    EXPECT_EQ(FixedToBinary(-1, 16), std::string(32, '1') + " ");
    // -16384 is -2^14, which leaves 14 zeros below 18 ones.
    EXPECT_EQ(FixedToBinary(-16384, 16), std::string(18, '1') + std::string(14, '0') + " ");
    EXPECT_EQ(FixedToBinary(5, 4), std::string(29, '0') + "101 ");
}
