// The SIGGEN and GENER waveforms against their formulas and hand-worked
// values.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "fw/core/crt.h"
#include "signals/dsp/WaveGenerator.h"

using namespace sigdsp;

namespace {

// Used in two ways: as a fill value that shows which elements a call has written, and as a bad
// parameter.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Generates n samples into a buffer one element longer. The extra element keeps its NaN unless the
// generator writes past n, and is cut off before the return. The checks are EXPECT and not ASSERT
// because an ASSERT returns without a value, which a function returning a vector cannot do.
std::vector<double> Wave(WaveKind kind, double fs, double freq, double magnitude, int n) {
    std::vector<double> out(n + 1, kNaN);
    EXPECT_EQ(GenerateWave(kind, fs, freq, magnitude, out.data(), n), WaveStatus::Ok);
    EXPECT_TRUE(std::isnan(out[n])) << "nothing past n";
    out.resize(n);
    return out;
}

} // namespace

TEST(WaveGenerator, SineFollowsItsFormula) {
    // The generators take 2 pi as 6.2831852 (1.7e-8 low), so the phase
    // drifts by that fraction: within A x 3e-6 over these 1000 samples.
    const double a = 10000;
    std::vector<double> s = Wave(WaveKind::Sine, 48000, 1000, a, 1000);
    EXPECT_EQ(s[0], 0.0);
    // The last phase is about 2 pi x 1000 x 999 / 48000 = 130.8 radians. A fraction of 1.7e-8 of
    // that is 2.2e-6, just inside the 3e-6 allowed, so a longer run would need a wider tolerance.
    for (int i = 0; i < 1000; ++i)
        ASSERT_NEAR(s[i], a * std::sin(2 * std::numbers::pi * 1000 * i / 48000), a * 3e-6) << i;
    // A quarter of the rate: 0, A, 0, -A.
    std::vector<double> q = Wave(WaveKind::Sine, 8000, 2000, 2.0, 4);
    // At the peaks the sine is flat, so the phase error enters only squared and 1e-12 is enough.
    // At the zero crossing q[2] it enters directly, about 2 x pi x 1.7e-8 = 1e-7, hence the wider
    // 1e-6 there.
    EXPECT_NEAR(q[1], 2.0, 1e-12);
    EXPECT_NEAR(q[2], 0.0, 1e-6);
    EXPECT_NEAR(q[3], -2.0, 1e-12);
}

TEST(WaveGenerator, SquareIsTheSignOfTheSine) {
    // 22050 Hz and 1000 Hz: no sample of the first 400 sits on a zero crossing.
    std::vector<double> sq = Wave(WaveKind::Square, 22050, 1000, 5.0, 400);
    EXPECT_EQ(sq[0], 5.0) << "the first sample, sin 0 = 0, is +A";
    // The sine is 0 where 2 x 1000 x i / 22050 = 40 i / 441 is a whole number: at i = 0, checked
    // above, and next at i = 441. Near such a point the shorter 2 pi could flip the sign, so the
    // run stops before it.
    for (int i = 1; i < 400; ++i)
        ASSERT_EQ(sq[i], std::sin(2 * std::numbers::pi * 1000 * i / 22050) > 0 ? 5.0 : -5.0) << i;
}

TEST(WaveGenerator, TriangleAndSawtoothByHand) {
    struct Row {
        const char* name;
        WaveKind kind;
        double fs, freq, magnitude;
        // The length of this list is also the number of samples asked for. The triangle rows step
        // by 2 x magnitude / h: 2 x 11 / 11 = 2 in the first, 2 x 6 / 2 = 6 in the odd-period one.
        std::vector<double> expect;
    } rows[] = {
        // P = trunc(22.05) = 22, h = 11: from +11 down by 2 for 11 samples,
        // then from -11 up.
        {"triangle, period 22", WaveKind::Triangle, 22050, 1000, 11, {11, 9,  7,  5,  3,  1,
                                                                      -1, -3, -5, -7, -9, -11,
                                                                      -9, -7, -5, -3, -1, 1,
                                                                      3,  5,  7,  9,  11, 9}},
        // P = trunc(2.67) = 2, h = 1: alternates.
        {"triangle, period 2", WaveKind::Triangle, 8000, 3000, 1, {1, -1, 1, -1, 1}},
        // P = 3 is odd and becomes 4, h = 2.
        {"triangle, odd period", WaveKind::Triangle, 3000, 1000, 6, {6, 0, -6, 0, 6, 0}},
        // P = 4: ((i mod 4) + 0.5) x 2 x 4 / 4 - 4.
        {"sawtooth, period 4", WaveKind::Sawtooth, 8000, 2000, 4, {-3, -1, 1, 3, -3, -1}},
        // P = trunc(1.5) = 1: every sample 0.
        {"sawtooth, period 1", WaveKind::Sawtooth, 1500, 1000, 7, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<double> got =
            Wave(r.kind, r.fs, r.freq, r.magnitude, static_cast<int>(r.expect.size()));
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], r.expect[i], 1e-12) << i;
    }
}

TEST(WaveGenerator, WhiteNoiseContinuesTheOldRandSequence) {
    // The old C runtime's rand() from seed 1 starts 41, 18467, 6334, 26500,
    // 19169, 15724.
    const int r[] = {41, 18467, 6334, 26500, 19169, 15724};
    // Seeding comes first because the noise draws from the same rand state that VSrand sets;
    // without it the values would depend on what ran before.
    VSrand(1);
    std::vector<double> first = Wave(WaveKind::WhiteNoise, 22050, kNaN, 2.0, 3);
    // No new seed between the two calls: this one has to go on with the fourth number, 26500. The
    // call above passes NaN as frequency, which noise accepts because it has no use for one.
    std::vector<double> next = Wave(WaveKind::WhiteNoise, 22050, 1000, 2.0, 3);
    for (int i = 0; i < 3; ++i) {
        // The first sample is (41 - 16383) x 2 / 16383 = -1.995.
        EXPECT_DOUBLE_EQ(first[i], (r[i] - 16383) * 2.0 / 16383.0) << i;
        EXPECT_DOUBLE_EQ(next[i], (r[i + 3] - 16383) * 2.0 / 16383.0) << i;
    }
    // Values lie in -1 .. 16384/16383 for magnitude 1.
    std::vector<double> many = Wave(WaveKind::WhiteNoise, 8000, 0, 1.0, 100000);
    double lo = 0, hi = 0;
    for (double v : many) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The bounds are not symmetric because rand gives 0 to 32767 and 16383 is subtracted: 0 maps
    // to -1 and 32767 to 16384/16383. The two checks after them make sure the draws come near both
    // ends; below -0.999 takes a number of 16 or less, above 0.999 one of 32750 or more.
    EXPECT_GE(lo, -1.0);
    EXPECT_LE(hi, 16384.0 / 16383.0);
    EXPECT_LT(lo, -0.999);
    EXPECT_GT(hi, 0.999);
}

// Each row has a single bad parameter, so the expected status does not depend on the order in
// which they are checked. At 8000 and 9000 the triangle period is trunc(0.89) = 0 samples, which
// leaves nothing to repeat.
TEST(WaveGenerator, RefusedParametersGiveZerosAndSayWhich) {
    struct Row {
        WaveKind kind;
        double fs, freq, magnitude;
        WaveStatus expect;
    } rows[] = {
        {WaveKind::Sine, 0, 1000, 1, WaveStatus::BadRate},
        {WaveKind::Sine, -8000, 1000, 1, WaveStatus::BadRate},
        {WaveKind::WhiteNoise, kNaN, 1000, 1, WaveStatus::BadRate},
        {WaveKind::Square, kInf, 1000, 1, WaveStatus::BadRate},
        {WaveKind::Sine, 8000, kNaN, 1, WaveStatus::BadFrequency},
        {WaveKind::Triangle, 8000, 0, 1, WaveStatus::BadFrequency},
        {WaveKind::Triangle, 8000, 9000, 1, WaveStatus::BadFrequency}, // period below a sample
        {WaveKind::Sawtooth, 8000, -100, 1, WaveStatus::BadFrequency},
        {WaveKind::Sawtooth, 8000, kInf, 1, WaveStatus::BadFrequency},
        {WaveKind::Sine, 8000, 1000, kInf, WaveStatus::BadMagnitude},
        {WaveKind::WhiteNoise, 8000, 1000, kNaN, WaveStatus::BadMagnitude},
    };
    for (const Row& r : rows) {
        // Four elements but n = 3: a refusal must clear the n samples asked for and leave the
        // fourth alone.
        double out[4] = {kNaN, kNaN, kNaN, kNaN};
        EXPECT_EQ(GenerateWave(r.kind, r.fs, r.freq, r.magnitude, out, 3), r.expect)
            << static_cast<int>(r.kind) << " " << r.fs << " " << r.freq << " " << r.magnitude;
        EXPECT_EQ(out[0], 0.0);
        EXPECT_EQ(out[2], 0.0);
        EXPECT_TRUE(std::isnan(out[3]));
    }
    // n of 0 or less writes nothing; a zero frequency sine is silence.
    double out[2] = {kNaN, kNaN};
    EXPECT_EQ(GenerateWave(WaveKind::Sine, 8000, 1000, 1, out, 0), WaveStatus::Ok);
    EXPECT_EQ(GenerateWave(WaveKind::Sine, 8000, 1000, 1, out, -5), WaveStatus::Ok);
    EXPECT_TRUE(std::isnan(out[0]));
    // Frequency 0 is accepted for a sine, whose phase then stays 0, while the triangle row above
    // refuses it because its period is the rate divided by the frequency.
    EXPECT_EQ(GenerateWave(WaveKind::Sine, 8000, 0, 1, out, 2), WaveStatus::Ok);
    EXPECT_EQ(out[1], 0.0);
}

TEST(WaveGenerator, WaveCodes) {
    struct Row {
        const char* code;
        // The two lookups differ in what they know and in their fallback. The SIGGEN one knows all
        // five codes and turns anything else into white noise; the GENER one tells only SQ apart
        // and gives a sine otherwise. Lower case counts as unknown.
        WaveKind sigGen, gener;
    } rows[] = {
        {"SIN", WaveKind::Sine, WaveKind::Sine},
        {"SQ", WaveKind::Square, WaveKind::Square},
        {"TRI", WaveKind::Triangle, WaveKind::Sine},
        {"SAW", WaveKind::Sawtooth, WaveKind::Sine},
        {"WH", WaveKind::WhiteNoise, WaveKind::Sine},
        {"sin", WaveKind::WhiteNoise, WaveKind::Sine},
        {"sq", WaveKind::WhiteNoise, WaveKind::Sine},
        {"", WaveKind::WhiteNoise, WaveKind::Sine},
        {nullptr, WaveKind::WhiteNoise, WaveKind::Sine},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(SigGenWaveFromCode(r.code), r.sigGen) << (r.code ? r.code : "(null)");
        EXPECT_EQ(GenerWaveFromCode(r.code), r.gener) << (r.code ? r.code : "(null)");
    }
}

TEST(WaveGenerator, SampleCount) {
    EXPECT_EQ(SigGenSampleCount(22050, 1.0), 22050);
    EXPECT_EQ(SigGenSampleCount(22050, 0.0001), 2); // 2.205 truncated
    EXPECT_EQ(SigGenSampleCount(48000, 0.5), 24000);
    // The product 1e20 does not fit an int, and converting such a double is undefined in C++, so
    // the count is held at INT_MAX. For the same reason a negative product and NaN must come out
    // as 0.
    EXPECT_EQ(SigGenSampleCount(1e10, 1e10), INT_MAX);
    EXPECT_EQ(SigGenSampleCount(-22050, 1.0), 0);
    EXPECT_EQ(SigGenSampleCount(kNaN, 1.0), 0);
    EXPECT_EQ(SigGenSampleCount(0, 1.0), 0);
}
