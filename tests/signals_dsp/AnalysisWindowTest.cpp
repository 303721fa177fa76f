// The analysis windows against their textbook closed forms and values worked
// out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "signals/dsp/AnalysisWindow.h"

using namespace sigdsp;

namespace {

// The textbook windows with full-precision pi.
double ClosedForm(WindowKind kind, int n, int count) {
    // d is a double, so the divisions below keep their fractions. With count = 1 it would be 0 and
    // the quotients 0 / 0 = NaN, so this helper needs count of 2 or more.
    const double pi = std::numbers::pi, d = count - 1;
    switch (kind) {
    case WindowKind::Hanning:
        return 0.5 - 0.5 * std::cos(2 * pi * n / d);
    case WindowKind::Hamming:
        return 0.54 - 0.46 * std::cos(2 * pi * n / d);
    case WindowKind::Blackman:
        return 0.42 - 0.5 * std::cos(2 * pi * n / d) + 0.08 * std::cos(4 * pi * n / d);
    // This form samples at the middle of each of count equal steps instead of dividing by count -
    // 1. For count = 4 and n = 0, t = 0.125 and the sum is 0.35875 - 0.34527 + 0 + 0.00826 =
    // 0.0217, so the ends are small but not 0.
    case WindowKind::BlackmanHarris: {
        const double t = (n + 0.5) / count;
        return 0.35875 - 0.48829 * std::cos(2 * pi * t) + 0.14128 * std::cos(4 * pi * t) -
               0.01168 * std::cos(6 * pi * t);
    }
    // A straight rise and fall about the centre d / 2. For count = 8, d = 7 and n = 3 the value is
    // 1 - 0.5 / 3.5 = 6/7; an even count has no sample on the centre and so never reaches 1.0.
    case WindowKind::Bartlett:
        return 1.0 - std::fabs(n - d / 2) / (d / 2);
    case WindowKind::Rect:
        break;
    }
    return 1.0;
}

// The loops over kinds in these tests run over this array, so a new kind gets their checks only
// once it is added here, with a case in ClosedForm.
const WindowKind kAll[] = {WindowKind::Rect,     WindowKind::Hanning,        WindowKind::Hamming,
                           WindowKind::Blackman, WindowKind::BlackmanHarris, WindowKind::Bartlett};

} // namespace

TEST(AnalysisWindow, FollowsTheClosedForms) {
    // The windows take 2 pi as 6.2831852, which moves values by at most a
    // few 1e-7 from the full-precision forms.
    for (WindowKind kind : kAll) {
        // Sizes start at 2 because ClosedForm divides by count - 1; the single point has its own
        // check in the next test.
        for (int n : {2, 4, 64, 1024, 8192}) {
            std::vector<double> w(n);
            MakeWindow(kind, n, w.data());
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR(w[i], ClosedForm(kind, i, n), 5e-7)
                    << "kind " << static_cast<int>(kind) << ", N = " << n << ", n = " << i;
        }
    }
}

TEST(AnalysisWindow, ValuesWorkedOutByHand) {
    struct Row {
        WindowKind kind;
        int n;
        std::vector<double> expect;
        // Set row by row. The 1e-10 of the Hanning row is tight enough to tell 0.7499999845 from
        // the 0.75 that full-precision pi would give, and the 0 of the Rect row asks for exact
        // equality.
        double tolerance;
    } rows[] = {
        // cos(6.2831852 / 3) = -0.5 + sin(2pi/3) x 3.57e-8: the middle values
        // differ in the eighth digit, and the last is not quite 0.
        {WindowKind::Hanning, 4, {0.0, 0.7499999845, 0.7500000309, 2.9e-15}, 1e-10},
        {WindowKind::Hamming, 3, {0.08, 1.0, 0.08}, 1e-9},
        {WindowKind::Blackman, 3, {0.0, 1.0, 0.0}, 1e-9},
        {WindowKind::BlackmanHarris, 4, {0.0217358, 0.695764, 0.695764, 0.0217358}, 1e-6},
        {WindowKind::Bartlett, 8, {0, 2 / 7., 4 / 7., 6 / 7., 6 / 7., 4 / 7., 2 / 7., 0}, 1e-15},
        {WindowKind::Bartlett, 5, {0, 0.5, 1.0, 0.5, 0}, 1e-15},
        {WindowKind::Rect, 3, {1, 1, 1}, 0},
    };
    for (const Row& r : rows) {
        std::vector<double> w(r.n);
        MakeWindow(r.kind, r.n, w.data());
        for (int i = 0; i < r.n; ++i)
            EXPECT_NEAR(w[i], r.expect[i], r.tolerance)
                << "kind " << static_cast<int>(r.kind) << ", N = " << r.n << ", n = " << i;
    }

    // Bartlett of 1024 points peaks at 1022/1023 on both middle samples.
    std::vector<double> bart(1024);
    MakeWindow(WindowKind::Bartlett, 1024, bart.data());
    // Here d / 2 = 511.5, so both middle samples lie 0.5 away from the centre: 1 - 0.5 / 511.5 =
    // 1022/1023.
    EXPECT_DOUBLE_EQ(bart[511], 1022.0 / 1023.0);
    EXPECT_DOUBLE_EQ(bart[512], 1022.0 / 1023.0);
    for (double v : bart)
        ASSERT_LE(v, 1.0);

    // One point is 1.0 for every kind (no division by N - 1 = 0).
    for (WindowKind kind : kAll) {
        // Starts at 0 so that a call that stored nothing would fail the comparison.
        double one = 0;
        MakeWindow(kind, 1, &one);
        EXPECT_EQ(one, 1.0) << static_cast<int>(kind);
    }
}

// A name that matches no entry gives Rect, and so do an empty and a null name. "HAN" and "black-H"
// carry the case check: a match that ignored case would return Hanning and BlackmanHarris for
// them.
TEST(AnalysisWindow, NamesAreCaseSensitive) {
    struct Row {
        const char* name;
        WindowKind kind;
    } rows[] = {{"rect", WindowKind::Rect},
                {"han", WindowKind::Hanning},
                {"ham", WindowKind::Hamming},
                {"black", WindowKind::Blackman},
                {"black-h", WindowKind::BlackmanHarris},
                {"bart", WindowKind::Bartlett},
                {"Rect", WindowKind::Rect},
                {"HAN", WindowKind::Rect},
                {"black-H", WindowKind::Rect},
                {"han ", WindowKind::Rect},
                {"", WindowKind::Rect},
                {nullptr, WindowKind::Rect}};
    for (const Row& r : rows)
        EXPECT_EQ(WindowFromName(r.name), r.kind) << (r.name ? r.name : "(null)");
}

TEST(AnalysisWindow, TablesAreMadeOncePerKindAndSize) {
    for (WindowKind kind : kAll) {
        const double* a = WindowTable(kind, 256);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(WindowTable(kind, 256), a) << "kept, not made again";
        std::vector<double> w(256);
        MakeWindow(kind, 256, w.data());
        // Compared with exact equality, since the table has to hold the very values MakeWindow
        // produces for the same kind and size.
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(a[i], w[i]);
    }
    // Both the kind and the size select the table: a change of either one must lead to different
    // storage.
    EXPECT_NE(WindowTable(WindowKind::Hanning, 512), WindowTable(WindowKind::Hanning, 256));
    EXPECT_NE(WindowTable(WindowKind::Hanning, 256), WindowTable(WindowKind::Hamming, 256));
    // Zero, a negative count, counts that are not powers of two and the power of two 16384 get no
    // table, so a caller has to be ready for nullptr.
    for (int n : {0, -4, 3, 1000, 16384})
        EXPECT_EQ(WindowTable(WindowKind::Hanning, n), nullptr) << n;
    EXPECT_EQ(WindowTable(static_cast<WindowKind>(9), 256), nullptr);
}
