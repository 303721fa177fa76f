// The response grids against the closed form of a two-tap average,
// H(w) = e^(-jw/2) cos(w/2): gain 20 log10 cos(w/2), phase -w/2.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fir/dsp/FirResponse.h"

using namespace firdsp;

namespace {

void ExpectAverage(const double* gain, const double* phase, int i, double w) {
    ASSERT_NEAR(gain[i], 20 * std::log10(std::cos(w / 2)), 1e-9) << "point " << i;
    ASSERT_NEAR(phase[i], -w / 2, 1e-12) << "point " << i;
}

} // namespace

TEST(FirResponse, LinearGrid) {
    const double avg[2] = {0.5, 0.5};
    double gain[400], phase[400];
    struct Row {
        double fs, fstart, fend;
    } rows[] = {{22050, 0, 11025}, {48000, 1000, 5000}, {8000, 3000, 100}};
    for (const Row& r : rows) {
        ComputeResponseLinear(r.fs, r.fstart, r.fend, avg, 2, gain, phase);
        for (int i = 0; i < kResponsePoints; ++i) {
            // Point i at fstart + i (fend - fstart) / 180, with pi as 3.14159
            // and 1e-7 rad added.
            const double f = r.fstart + i * (r.fend - r.fstart) / 180;
            ExpectAverage(gain, phase, i, f * 3.14159 / (r.fs / 2) + 1e-7);
        }
    }
    // Point 90 of 0 to fs/2 is fs/4, where the average is 3 dB down.
    ComputeResponseLinear(22050, 0, 11025, avg, 2, gain, phase);
    EXPECT_NEAR(gain[0], 0.0, 1e-12);
    EXPECT_NEAR(gain[90], -3.0103, 1e-4);

    // A single unit tap is flat with zero phase.
    const double one[1] = {1.0};
    ComputeResponseLinear(22050, 0, 11025, one, 1, gain, phase);
    for (int i = 0; i < kResponsePoints; ++i) {
        ASSERT_NEAR(gain[i], 0.0, 1e-12);
        ASSERT_NEAR(phase[i], 0.0, 1e-12);
    }
}

TEST(FirResponse, LogGridSpansThreeDecades) {
    const double avg[2] = {0.5, 0.5};
    double gain[400], phase[400];
    // fstart 0 starts at (fs/2)/1000 = 11.025 Hz; each point is 1000^(1/180)
    // above the one before.
    struct Row {
        double fs, fstart, f0;
    } rows[] = {{22050, 0, 11.025}, {48000, 20, 20}};
    for (const Row& r : rows) {
        ComputeResponseLog(r.fs, r.fstart, avg, 2, gain, phase);
        for (int i = 0; i < kResponsePoints; ++i) {
            const double f = r.f0 * std::pow(1000.0, i / 180.0);
            ExpectAverage(gain, phase, i, f * 6.28318 / r.fs + 1e-7);
        }
    }
}

TEST(FirResponse, TapCountStaysWithinTheArray) {
    std::vector<double> taps(401, 0.0);
    taps[0] = 1.0;
    taps[400] = 1.0; // past the 400 a tap array holds
    double gain[400], phase[400];
    ComputeResponseLinear(22050, 0, 11025, taps.data(), 401, gain, phase);
    EXPECT_NEAR(gain[45], 0.0, 1e-12);
    ComputeResponseLog(22050, 0, taps.data(), -1, gain, phase);
    EXPECT_TRUE(std::isinf(gain[0]) && gain[0] < 0); // no taps: minus infinity
}
