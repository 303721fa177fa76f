// The window method against values worked out independently: the ideal
// responses the design text lays out by hand, taps from the closed form of
// the cosine sums, and I0 from the standard library's Bessel function.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fir/dsp/FirResponse.h"
#include "fir/dsp/WindowDesign.h"

using namespace firdsp;

namespace {

constexpr double kStop = 1e-10;

struct GridRun {
    int from, to; // inclusive
    double value;
};

// sum of cos(k t) for k = a..b (Lagrange's identity).
double CosineSum(int a, int b, double t) {
    if (b < a) return 0.0;
    if (std::fabs(std::sin(t / 2)) < 1e-300) return b - a + 1;
    return (std::sin((b + 0.5) * t) - std::sin((a - 0.5) * t)) / (2.0 * std::sin(t / 2));
}

// The window-method taps of a run layout: the inverse DFT (with the
// design's 3.14159) in closed form, then the Kaiser window.
std::vector<double> ExpectedTaps(const std::vector<GridRun>& runs, int ntaps, double alpha) {
    const int m = ntaps / 2;
    std::vector<double> h(kMaxTaps, 0.0);
    for (int n = 0; n <= m; ++n) {
        const double t = 2.0 * 3.14159 * n / 400.0;
        double x = 0.0;
        for (const GridRun& r : runs)
            x += r.value * CosineSum(r.from, r.to, t);
        h[m - n] = h[m + n] = x / 400.0;
    }
    const double i0 = std::cyl_bessel_i(0.0, alpha);
    for (int n = 0; n < ntaps; ++n) {
        const double r = (n - (ntaps - 1) / 2.0) / ((ntaps - 1) / 2.0);
        h[n] *= std::cyl_bessel_i(0.0, alpha * std::sqrt(1.0 - r * r)) / i0;
    }
    return h;
}

void ExpectRuns(const double* re, const double* im, const std::vector<GridRun>& runs,
                const char* what) {
    for (const GridRun& r : runs)
        for (int i = r.from; i <= r.to; ++i)
            ASSERT_EQ(re[i], r.value) << what << " point " << i;
    for (int i = 0; i < kGridSize; ++i)
        ASSERT_EQ(im[i], 0.0) << what;
}

// The defaults of the four WIN types (fs 22050; 1000 Hz, or 2000 and
// 6000 Hz) give these grid indices: LPF, HPF k = 18; BPF, BRF k1 = 36,
// k2 = 108.
struct WinDefault {
    FilterBand band;
    double fc1, fc2;
    std::vector<GridRun> runs;
};

std::vector<WinDefault> Defaults() {
    return {
        {FilterBand::Lpf, 1000, 0, {{0, 17, 1.0}, {18, 381, kStop}, {382, 399, 1.0}}},
        {FilterBand::Hpf, 1000, 0, {{0, 17, kStop}, {18, 381, 1.0}, {382, 399, kStop}}},
        {FilterBand::Bpf,
         2000,
         6000,
         {{0, 35, kStop}, {36, 107, 1.0}, {108, 291, kStop}, {292, 363, 1.0}, {364, 399, kStop}}},
        {FilterBand::Brf,
         2000,
         6000,
         {{0, 35, 1.0}, {36, 107, kStop}, {108, 291, 1.0}, {292, 363, kStop}, {364, 399, 1.0}}},
    };
}

double GainDb(const std::vector<double>& h, int n, double f, double fs) {
    double re = 0, im = 0;
    for (int k = 0; k < n; ++k) {
        re += h[k] * std::cos(2 * M_PI * f / fs * k);
        im -= h[k] * std::sin(2 * M_PI * f / fs * k);
    }
    return 10 * std::log10(re * re + im * im);
}

} // namespace

TEST(WindowDesign, BesselI0MatchesTheLibraryAndIsNanSafe) {
    for (double v : {0.0, 0.5, 1.0, 5.0, 7.0, 20.0, 100.0, 700.0})
        EXPECT_NEAR(BesselI0(v) / std::cyl_bessel_i(0.0, v), 1.0, 1e-13) << v;
    EXPECT_EQ(BesselI0(-7.0), BesselI0(7.0));
    EXPECT_TRUE(std::isnan(BesselI0(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(BesselI0(701.0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(BesselI0(-std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

TEST(WindowDesign, IdealResponsesOfTheDefaultsAndNarrowBands) {
    double re[kGridSize], im[kGridSize];
    for (const WinDefault& d : Defaults()) {
        const FirStatus s = MakeIdealResponse(d.band, 22050, d.fc1, d.fc2, re, im);
        EXPECT_EQ(s.error, FirError::None);
        ExpectRuns(re, im, d.runs, "default");
    }
    // fc 100 Hz gives k1 = 1: the design goes on, with the narrow-band notice.
    FirStatus s = MakeIdealResponse(FilterBand::Lpf, 22050, 100, 0, re, im);
    EXPECT_EQ(s.error, FirError::BandTooNarrow);
    EXPECT_TRUE(s.ok());
    ExpectRuns(re, im, {{0, 0, 1.0}, {1, 398, kStop}, {399, 399, 1.0}}, "narrow LPF");
    // 1000 to 1100 Hz: k1 = 18, k2 = 19.
    s = MakeIdealResponse(FilterBand::Bpf, 22050, 1000, 1100, re, im);
    EXPECT_EQ(s.error, FirError::BandTooNarrow);
    ExpectRuns(re, im, {{0, 17, kStop}, {18, 18, 1.0}, {19, 380, kStop}, {381, 381, 1.0}},
               "narrow BPF");
}

TEST(WindowDesign, IdealResponseRefusesEdgesOffTheGrid) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        FilterBand band;
        double fs, fc1, fc2;
        FirError error;
        int index;
    } rows[] = {
        {FilterBand::Lpf, 0, 1000, 0, FirError::SampleRate, 0},
        {FilterBand::Lpf, nan, 1000, 0, FirError::SampleRate, 0},
        {FilterBand::Lpf, 22050, -1, 0, FirError::BandEdge, 1},
        {FilterBand::Hpf, 22050, 11026, 0, FirError::BandEdge, 1},
        {FilterBand::Bpf, 22050, 1000, 30000, FirError::BandEdge, 2},
        {FilterBand::Brf, 22050, 1000, nan, FirError::BandEdge, 2},
    };
    for (const Row& r : rows) {
        double re[kGridSize], im[kGridSize];
        std::fill(re, re + kGridSize, 5.0);
        const FirStatus s = MakeIdealResponse(r.band, r.fs, r.fc1, r.fc2, re, im);
        EXPECT_EQ(s.error, r.error) << r.fc1 << " " << r.fc2;
        EXPECT_EQ(s.index, r.index);
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(re[0], 5.0); // nothing written
        EXPECT_EQ(re[399], 5.0);
    }
}

TEST(WindowDesign, DefaultDesignsMatchTheClosedFormAndTheirBands) {
    // N = 100 designs 99 taps with alpha 7.
    struct Band {
        double passFrom, passTo, stopFrom, stopTo; // Hz; a second pass band for BRF below
    };
    const Band bands[] = {
        {0, 300, 2000, 11025}, // LPF: pass below the 992 Hz grid edge, stop above
        {2000, 11025, 0, 300}, // HPF
        {3200, 4800, 0, 800},  // BPF: 1984 to 5953 Hz on the grid
        {0, 800, 3200, 4800},  // BRF
    };
    int row = 0;
    for (const WinDefault& d : Defaults()) {
        std::vector<double> h(kMaxTaps, 7.0);
        const FirStatus s = DesignWindowFir(d.band, 22050, d.fc1, d.fc2, 100, 7.0, h.data());
        ASSERT_EQ(s.error, FirError::None);
        const std::vector<double> expect = ExpectedTaps(d.runs, 99, 7.0);
        for (int i = 0; i < kMaxTaps; ++i)
            ASSERT_NEAR(h[i], expect[i], 1e-13) << "band " << int(d.band) << " tap " << i;
        for (int j = 0; j <= 49; ++j)
            ASSERT_EQ(h[49 - j], h[49 + j]);
        EXPECT_EQ(h[99], 0.0);

        const Band& b = bands[row++];
        for (double f = b.passFrom; f <= b.passTo; f += 100)
            EXPECT_NEAR(GainDb(h, 99, f, 22050), 0.0, 0.01) << "band " << int(d.band) << " " << f;
        for (double f = b.stopFrom; f <= b.stopTo; f += 100)
            EXPECT_LT(GainDb(h, 99, f, 22050), -60.0) << "band " << int(d.band) << " " << f;
    }
}

TEST(WindowDesign, SmallestDesignAndWindowValues) {
    // Three taps: h[0] = h[2] = x[1], h[1] = x[0], windowed by
    // 1/I0(alpha), 1, 1/I0(alpha).
    double re[kGridSize], im[kGridSize], h[kMaxTaps];
    ASSERT_TRUE(MakeIdealResponse(FilterBand::Lpf, 22050, 1000, 0, re, im).ok());
    ASSERT_TRUE(InverseDft(3, h, re, im).ok());
    const std::vector<GridRun> runs = {{0, 17, 1.0}, {18, 381, kStop}, {382, 399, 1.0}};
    const std::vector<double> x = ExpectedTaps(runs, 3, 0.0);
    // x[0] is the mean of the grid: 36 pass points and 364 stop points.
    EXPECT_NEAR(h[1], (36 + 364 * kStop) / 400, 1e-14);
    EXPECT_NEAR(h[1], x[1], 1e-14);
    EXPECT_NEAR(h[0], x[0], 1e-14);
    EXPECT_EQ(h[0], h[2]);
    EXPECT_EQ(h[3], 0.0);

    double w[3] = {1, 1, 1};
    ASSERT_TRUE(ApplyKaiserWindow(3, 7.0, w).ok());
    EXPECT_NEAR(w[0], 1.0 / std::cyl_bessel_i(0.0, 7.0), 1e-16);
    EXPECT_EQ(w[1], 1.0);
    EXPECT_EQ(w[2], w[0]);
    double flat[5] = {2, 2, 2, 2, 2};
    ASSERT_TRUE(ApplyKaiserWindow(5, 0.0, flat).ok()); // alpha 0: every value 1
    EXPECT_EQ(flat[0], 2.0);
    EXPECT_EQ(flat[4], 2.0);
    double one[1] = {3};
    ASSERT_TRUE(ApplyKaiserWindow(1, 7.0, one).ok()); // no window over a single tap
    EXPECT_EQ(one[0], 3.0);
}

TEST(WindowDesign, RefusalsLeaveNothingDesigned) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double re[kGridSize] = {}, im[kGridSize] = {}, h[kMaxTaps];
    for (int n : {0, 2, 100, 400, 401, -3}) {
        std::fill(h, h + kMaxTaps, 7.0);
        EXPECT_EQ(InverseDft(n, h, re, im).error, FirError::TapCount) << n;
        EXPECT_EQ(h[0], 7.0);
    }
    for (double alpha : {-1.0, 701.0, nan}) {
        std::fill(h, h + kMaxTaps, 7.0);
        EXPECT_EQ(ApplyKaiserWindow(5, alpha, h).error, FirError::KaiserAlpha) << alpha;
        EXPECT_EQ(h[0], 7.0);
    }
    EXPECT_EQ(ApplyKaiserWindow(401, 7.0, h).error, FirError::TapCount);

    // The parts' checks, in their order, then the mended limits.
    struct Row {
        FilterBand band;
        double fs, fc1, fc2;
        int ntaps;
        double alpha;
        FirError error;
        int index;
    } rows[] = {
        {FilterBand::Lpf, 22050, 11025, 0, 101, 7, FirError::AboveNyquist, 1},
        {FilterBand::Lpf, 22050, 11024, 0, 101, 7, FirError::None, 0},
        {FilterBand::Bpf, 22050, 12000, 12000, 101, 7, FirError::EdgeOrder, 2},
        {FilterBand::Brf, 22050, 2000, 11025, 101, 7, FirError::AboveNyquist, 2},
        {FilterBand::Hpf, 22050, -5, 0, 101, 7, FirError::BandEdge, 1},
        {FilterBand::Lpf, 0, 1000, 0, 101, 7, FirError::SampleRate, 0},
        {FilterBand::Lpf, 22050, 1000, 0, 401, 7, FirError::TapCount, 0},
        {FilterBand::Lpf, 22050, 1000, 0, 0, 7, FirError::TapCount, 0},
        {FilterBand::Lpf, 22050, 1000, 0, 101, 1e6, FirError::KaiserAlpha, 0},
        {FilterBand::Lpf, 22050, 1000, 0, 101, nan, FirError::KaiserAlpha, 0},
    };
    for (const Row& r : rows) {
        std::fill(h, h + kMaxTaps, 7.0);
        const FirStatus s = DesignWindowFir(r.band, r.fs, r.fc1, r.fc2, r.ntaps, r.alpha, h);
        EXPECT_EQ(s.error, r.error) << r.fc1 << " " << r.fc2 << " " << r.ntaps;
        EXPECT_EQ(s.index, r.index) << r.fc1;
        if (!s.ok()) {
            for (double v : h)
                ASSERT_EQ(v, 0.0);
        }
    }
    // Tap counts 1 and 2 design the single centre tap.
    ASSERT_TRUE(DesignWindowFir(FilterBand::Lpf, 22050, 1000, 0, 2, 7, h).ok());
    EXPECT_NE(h[0], 0.0);
    EXPECT_EQ(h[1], 0.0);
}
