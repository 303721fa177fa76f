// The Remez parts' set-up: the weight, the checks and the tap-count
// estimate worked out by hand, and the default designs of the four types
// meeting the ripple and attenuation they ask for.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

#include "fir/dsp/RemezSetup.h"

using namespace firdsp;

namespace {

// The DFT sum at one frequency f in cycles per sample, so a caller with hertz divides by the
// sample rate first. The absolute value drops the delay of a symmetric filter, so pass bands
// compare directly with 1.
double Magnitude(const double* h, int n, double f) {
    std::complex<double> s = 0;
    for (int k = 0; k < n; ++k)
        s += h[k] * std::polar(1.0, -2 * M_PI * f * k);
    return std::abs(s);
}

} // namespace

TEST(RemezSetup, StopWeightAndTapCountEstimate) {
    // delta_p = (1 - 10^-0.005) / 2 = 0.0057236, delta_s = 1e-5.
    const double dp = (1 - std::pow(10.0, -0.005)) / 2;
    EXPECT_NEAR(RemezStopWeight(-100, 0.1), dp / 1e-5, 1e-9);
    EXPECT_NEAR(RemezStopWeight(-100, 0.1), 572.35, 0.01);

    // (-10 log10(dp 1e-5) - 13) / (14 * 1000 / 22050) = 93.6.
    struct Row {
        // The last row is 11000 Hz wide: 59.4 / (14 * 11000 / 22050) = 8.5, cut to 8. Its upper
        // edge lies above the 11025 Hz Nyquist limit and still gets an estimate, so this function
        // does not stand in for the edge checks.
        double fs, fc1, fc2;
        int expect;
    } rows[] = {
        {22050, 1000, 2000, 93},  {22050, 1000, 1100, 400}, // 935 is more than 400
        {22050, 2000, 1000, -93},                           // negative, truncated toward zero
        {22050, 1000, 1000, 400},                           // +infinity
        {0, 1000, 1000, 0},                                 // not a number
        {0, 1000, 2000, 0},                                 // a transition of infinite width
        {22050, 1000, 12000, 8},
    };
    for (const Row& r : rows)
        EXPECT_EQ(EstimateRemezTapCount(r.fs, r.fc1, r.fc2, -100, 0.1), r.expect)
            << r.fc1 << " " << r.fc2;
}

// Equal edges at 12000 Hz must report their order rather than the Nyquist limit, which fixes the
// order of those two checks. A NaN edge is expected to fail as an order error on edge 2.
TEST(RemezSetup, ChecksInTheirOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        FilterBand band;
        double fs;
        // LPF and HPF rows set two edges and leave the others zero, which must not count as an
        // order error.
        double fc[4];
        FirError error;
        // Edges count from 1, and 0 means no edge is to blame. With two faults of order the later
        // is expected: 2000, 1500, 1400 drops at edges 3 and 4, and the row wants 4.
        int index;
    } rows[] = {
        {FilterBand::Lpf, 22050, {1000, 2000}, FirError::None, 0},
        {FilterBand::Lpf, 22050, {1000, 11025}, FirError::AboveNyquist, 2},
        {FilterBand::Lpf, 22050, {1000, 11024.9}, FirError::None, 0},
        {FilterBand::Hpf, 22050, {12000, 12000}, FirError::EdgeOrder, 2},
        {FilterBand::Hpf, 22050, {11000, 12000}, FirError::AboveNyquist, 2},
        {FilterBand::Bpf, 22050, {1000, 2000, 1500, 1400}, FirError::EdgeOrder, 4},
        {FilterBand::Brf, 22050, {1000, 2000, 1500, 5000}, FirError::EdgeOrder, 3},
        {FilterBand::Bpf, 22050, {1000, 2000, 4000, 11025}, FirError::AboveNyquist, 4},
        {FilterBand::Lpf, 22050, {-10, 2000}, FirError::BandEdge, 1},
        {FilterBand::Lpf, 0, {1000, 2000}, FirError::SampleRate, 0},
        {FilterBand::Lpf, nan, {1000, 2000}, FirError::SampleRate, 0},
        {FilterBand::Lpf, 22050, {nan, 2000}, FirError::EdgeOrder, 2},
    };
    for (const Row& r : rows) {
        const FirStatus s = CheckRemezEdges(r.band, r.fs, r.fc);
        EXPECT_EQ(s.error, r.error) << r.fc[0] << " " << r.fc[1] << " " << r.fc[2];
        EXPECT_EQ(s.index, r.index) << r.fc[0] << " " << r.fc[1];
    }
    EXPECT_EQ(RemezDesignTaps(FilterBand::Lpf, 100), 100);
    EXPECT_EQ(RemezDesignTaps(FilterBand::Bpf, 100), 100);
    // An even number of symmetric taps forces a zero at half the sample rate, which HPF and BRF
    // have to pass, so 100 becomes 99 while an odd 101 stays.
    EXPECT_EQ(RemezDesignTaps(FilterBand::Hpf, 100), 99);
    EXPECT_EQ(RemezDesignTaps(FilterBand::Brf, 101), 101);
}

TEST(RemezSetup, DefaultDesignsMeetTheirRippleAndAttenuation) {
    const double fs = 22050, att = -100, rp = 0.1;
    const double dp = (1 - std::pow(10.0, 0.05 * -rp)) / 2, ds = std::pow(10.0, 0.05 * att);
    struct Band {
        double lo, hi; // Hz
        bool pass;
    };
    struct Row {
        FilterBand band;
        double fc[4];
        int designed;
        // Gaps between the bands, such as 1000 to 2000 Hz, are transitions and go unchecked.
        std::vector<Band> bands;
    } rows[] = {
        {FilterBand::Lpf, {1000, 2000}, 100, {{0, 1000, true}, {2000, 11025, false}}},
        {FilterBand::Hpf, {1000, 2000}, 99, {{0, 1000, false}, {2000, 11025, true}}},
        {FilterBand::Bpf,
         {1000, 2000, 4000, 5000},
         100,
         {{0, 1000, false}, {2000, 4000, true}, {5000, 11025, false}}},
        {FilterBand::Brf,
         {1000, 2000, 4000, 5000},
         99,
         {{0, 1000, true}, {2000, 4000, false}, {5000, 11025, true}}},
    };
    for (const Row& r : rows) {
        double h[kMaxTaps];
        const RemezResult res = DesignRemezFilter(r.band, fs, r.fc, 100, att, rp, h);
        ASSERT_EQ(res.status.error, FirError::None) << int(r.band);
        for (int i = 0; i < r.designed; ++i)
            ASSERT_NEAR(h[i], h[r.designed - 1 - i], 1e-12);
        // For HPF and BRF this is the hundredth tap, requested but not designed. The array starts
        // uninitialised, so the design has to clear it.
        EXPECT_EQ(h[r.designed], 0.0);
        for (const Band& b : r.bands)
            for (double f = b.lo; f <= b.hi; f += 5) {
                // Steps of 5 Hz land on both ends of each band, 11025 included.
                const double m = Magnitude(h, r.designed, f / fs);
                if (b.pass)
                    ASSERT_LE(std::fabs(m - 1), dp) << int(r.band) << " at " << f << " Hz";
                else
                    ASSERT_LE(m, ds) << int(r.band) << " at " << f << " Hz";
            }
    }
    // A refused check designs nothing.
    double h[kMaxTaps];
    const double bad[4] = {2000, 1000};
    // The array is uninitialised here too, so the zeros expected below must be written by the
    // refused call.
    const RemezResult res = DesignRemezFilter(FilterBand::Lpf, fs, bad, 100, att, rp, h);
    EXPECT_EQ(res.status.error, FirError::EdgeOrder);
    for (double v : h)
        ASSERT_EQ(v, 0.0);
}
