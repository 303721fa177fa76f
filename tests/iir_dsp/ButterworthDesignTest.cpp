// Butterworth designs: the record defaults against independently computed
// coefficients, the -3.0 dB edges and stable poles over a table of designs,
// and where the sections go.
#include "iir/dsp/ButterworthDesign.h"

#include "tests/iir_dsp/IirTestSupport.h"

using namespace iirdsp;
using namespace iirtest;

namespace {

// Computed by golden_values.py beside this file, a route of its own: the
// prototype poles R e^(j(pi/2 + theta)) with R = (10^0.3 - 1)^(-1/2n), each
// pole mapped by the band transform (s -> s / w1, w1 / s, or the roots of
// the band-pass and band-stop quadratics), and each section's bilinear
// transform multiplied out in complex arithmetic.  fs 22050 Hz.  The order-2
// row agrees with the reference a0 0.0168551, a1 0.0337103, b1 -1.6006331,
// b2 0.6680537 the design is known by.
const std::vector<DesignGolden> kGoldens = {
    {"BTWLPF default",
     {FilterBand::Lpf, 0, 22050, 1000, 0, 4},
     {{0.018224236056322906, 0.036448472112645812, 0.018224236056322906, -1.7327473623938365,
       0.80564430661912811},
      {0.016022289162141403, 0.032044578324282806, 0.016022289162141403, -1.5233878226450888,
       0.58747697929365439}}},
    {"BTWHPF default",
     {FilterBand::Hpf, 0, 22050, 2000, 0, 4},
     {{0.76349701802665182, -1.5269940360533036, 0.76349701802665182, -1.3961273287092555,
       0.65786074339735168},
      {0.61476704637079749, -1.229534092741595, 0.61476704637079749, -1.1241603489775249,
       0.33490783650566497}}},
    {"BTWBPF default",
     {FilterBand::Bpf, 0, 22050, 1000, 3000, 4},
     {{0.22712453163381249, 0, -0.22712453163381249, -1.1701558262186367, 0.73937812561203231},
      {0.28867592513801266, 0, -0.28867592513801266, -1.8086607463247422, 0.88936517462397824},
      {0.2111045539000552, 0, -0.2111045539000552, -1.1990231902295327, 0.5052900010401965},
      {0.25004036631713661, 0, -0.25004036631713661, -1.5411678439026046, 0.6619248819013126}}},
    {"BTWBRF default",
     {FilterBand::Brf, 0, 22050, 1000, 3000, 4},
     {{0.77519777332063444, -1.3602104979536465, 0.77519777332063444, -1.1709348688490757,
       0.73967117574583952},
      {0.98490610419702618, -1.7281778515549344, 0.98490610419702618, -1.8085938446072369,
       0.88939621534174995},
      {0.72057159653386715, -1.2643599915594546, 0.72057159653386715, -1.1996850497634521,
       0.50581813486373672},
      {0.85316580663451691, -1.4970180857309623, 0.85316580663451691, -1.5412385273281393,
       0.66211117167185685}}},
    {"order 2 LPF",
     {FilterBand::Lpf, 0, 22050, 1000, 0, 2},
     {{0.016855139609256598, 0.033710279218513196, 0.016855139609256598, -1.6006331455683813,
       0.66805370400540787}}},
};

} // namespace

TEST(ButterworthDesign, CoefficientsMatchTheIndependentRoute) {
    ExpectGoldens(kGoldens, [](const DesignSpec& s) {
        return DesignButterworth(s.band, s.fs, s.fc1, s.fc2, s.order);
    });
}

TEST(ButterworthDesign, EdgesAtMinusThreeDecibelsAndPolesInside) {
    const std::vector<EdgeCase> cases = {
        {FilterBand::Lpf, 22050, 1000, 0},    {FilterBand::Lpf, 48000, 100, 0},
        {FilterBand::Lpf, 22050, 10000, 0},   {FilterBand::Hpf, 22050, 2000, 0},
        {FilterBand::Hpf, 44100, 40, 0},      {FilterBand::Hpf, 22050, 9000, 0},
        {FilterBand::Bpf, 22050, 1000, 3000}, {FilterBand::Bpf, 48000, 3000, 3100},
        {FilterBand::Bpf, 22050, 200, 10000}, {FilterBand::Brf, 22050, 1000, 3000},
        {FilterBand::Brf, 48000, 3000, 3100}, {FilterBand::Brf, 22050, 200, 10000},
    };
    ForEachDesign(
        cases, {0.0},
        [](const DesignSpec& s) { return DesignButterworth(s.band, s.fs, s.fc1, s.fc2, s.order); },
        [](const DesignSpec& s, const BiquadCascade& c) {
            EXPECT_NEAR(GainDb(c, s.fs, s.fc1), -3.0, 1e-4) << Describe(s);
            if (IsBand(s.band)) {
                EXPECT_NEAR(GainDb(c, s.fs, s.fc2), -3.0, 1e-4) << Describe(s);
            }
            // Unity where the pass band ends at DC or at Nyquist.
            if (s.band == FilterBand::Lpf || s.band == FilterBand::Brf) {
                EXPECT_NEAR(GainDb(c, s.fs, 0.0), 0.0, 1e-9) << Describe(s);
            }
            if (s.band == FilterBand::Hpf || s.band == FilterBand::Brf) {
                EXPECT_NEAR(GainDb(c, s.fs, s.fs / 2), 0.0, 1e-9) << Describe(s);
            }
        });
}

TEST(ButterworthDesign, SectionsFillFromSlotZero) {
    // Order 1: one first-order section; order 3 BPF: three second-order
    // sections (the real pole's one last); order 8 BPF uses all eight.
    const CascadeDesign first = DesignButterworth(FilterBand::Lpf, 22050, 1000, 0, 1);
    EXPECT_EQ(first.cascade.a2[0], 0.0);
    EXPECT_EQ(first.cascade.b2[0], 0.0);
    EXPECT_NE(first.cascade.b1[0], 0.0);
    for (int k = 1; k < kSections; ++k)
        ExpectPassThrough(first.cascade.Section(k), "order 1, beyond slot 0");

    const CascadeDesign band3 = DesignButterworth(FilterBand::Bpf, 22050, 1000, 3000, 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_NE(band3.cascade.b2[k], 0.0) << k;
    for (int k = 3; k < kSections; ++k)
        ExpectPassThrough(band3.cascade.Section(k), "order 3 BPF, beyond slot 2");

    const CascadeDesign band8 = DesignButterworth(FilterBand::Brf, 22050, 1000, 3000, 8);
    for (int k = 0; k < kSections; ++k)
        EXPECT_NE(band8.cascade.b2[k], 0.0) << k;
}

TEST(ButterworthDesign, LowAndHighPassIgnoreTheSecondEdge) {
    const CascadeDesign plain = DesignButterworth(FilterBand::Lpf, 22050, 1000, 0, 5);
    const CascadeDesign odd = DesignButterworth(FilterBand::Hpf, 22050, 1000, 1e9, 5);
    ASSERT_TRUE(odd.check.ok());
    const CascadeDesign nan = DesignButterworth(FilterBand::Lpf, 22050, 1000, std::nan(""), 5);
    ASSERT_TRUE(nan.check.ok());
    for (int k = 0; k < kSections; ++k)
        EXPECT_EQ(plain.cascade.b1[k], nan.cascade.b1[k]);
}
