// Quantised copies of a cascade and of a direct form: the original stays,
// the overflow is reported.
#include "iir/dsp/CascadeQuantization.h"

#include <gtest/gtest.h>

using namespace iirdsp;

TEST(CascadeQuantization, CopiesAndReportsOverflow) {
    BiquadCascade c;
    // Only slot 0 is set; the other slots stay pass-through, which the 32-bit check below relies
    // on.
    c.SetSection(0, {0.7, -0.7, 0.3, 1.5, -0.25});
    const QuantizedCascade q4 = QuantizeCascade(c, 4);
    // b1 becomes 12, beyond the -8 to 7 of a signed 4-bit integer, yet no overflow is expected:
    // the bit count sets the step, not the range.
    EXPECT_FALSE(q4.overflow);
    // trunc(x 8) / 8: 5.6 -> 5, -5.6 -> -5, 2.4 -> 2, 12 -> 12, -2 -> -2.
    EXPECT_EQ(q4.cascade.a0[0], 0.625);
    // -5 and not -6 shows truncation toward zero, not rounding or flooring.
    EXPECT_EQ(q4.cascade.a1[0], -0.625);
    EXPECT_EQ(q4.cascade.a2[0], 0.25);
    EXPECT_EQ(q4.cascade.b1[0], 1.5);
    EXPECT_EQ(q4.cascade.b2[0], -0.25);
    EXPECT_EQ(c.a0[0], 0.7) << "the original is kept";

    // At 32 bits the pass-through sections' a0 = 1 leaves the 32-bit range.
    const QuantizedCascade q32 = QuantizeCascade(c, 32);
    // The scale is now 2^31, so 1.0 becomes 2147483648, one above the largest 32-bit integer.
    EXPECT_TRUE(q32.overflow);
    EXPECT_EQ(q32.cascade.a0[5], 2147483647.0 / 2147483648.0) << "saturated";

    // Widths outside 4 to 32 switch quantising off and give an unchanged copy.
    for (int bits : {0, 3, 33}) {
        EXPECT_FALSE(IsQuantizeOn(bits));
        const QuantizedCascade off = QuantizeCascade(c, bits);
        EXPECT_FALSE(off.overflow);
        EXPECT_EQ(off.cascade.a0[0], 0.7);
    }
    EXPECT_TRUE(IsQuantizeOn(4));
    EXPECT_TRUE(IsQuantizeOn(32));
}

TEST(CascadeQuantization, DirectForm) {
    const double a[10] = {0.7, 0, 0, 0, 0, 0, 0, 0, 0, -0.7};
    const double b[10] = {5.0, 0.3};
    const QuantizedDirectForm q = QuantizeDirectForm(a, b, 4);
    EXPECT_FALSE(q.overflow);
    EXPECT_EQ(q.coefficients.a[0], 0.625);
    EXPECT_EQ(q.coefficients.a[9], -0.625);
    EXPECT_EQ(q.coefficients.b[1], 0.25);
    // 0.7, -0.7 and 0.3 stay in range at 2^31, so only b[0] can raise the flag.
    EXPECT_TRUE(QuantizeDirectForm(a, b, 32).overflow) << "b[0] = 5 counts as well";
    EXPECT_EQ(QuantizeDirectForm(a, b, 0).coefficients.a[0], 0.7);
}
