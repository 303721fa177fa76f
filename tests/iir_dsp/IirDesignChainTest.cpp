// The steps the designs share: the checks that refuse parameters before
// anything is computed, the section counts and the prewarp.
#include "iir/dsp/IirDesignChain.h"

#include <limits>

#include "iir/dsp/ButterworthDesign.h"
#include "iir/dsp/ChebyshevDesign.h"
#include "iir/dsp/InverseChebyshevDesign.h"
#include "tests/iir_dsp/IirTestSupport.h"

using namespace iirdsp;

namespace {

// NaN is unequal to itself, so the tests look for it with std::isnan and not with EXPECT_EQ.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Gives the three families one signature so that a table of cases can run through all of them.
// Butterworth takes no ripple, and the argument is dropped for it. Its case leaves the switch for
// the final return, so a value outside the enumeration also gets a result.
CascadeDesign Design(IirFamily family, FilterBand band, double ripple, double fs, double fc1,
                     double fc2, int order) {
    switch (family) {
    case IirFamily::Chebyshev:
        return DesignChebyshev(band, ripple, fs, fc1, fc2, order);
    case IirFamily::InverseChebyshev:
        return DesignInverseChebyshev(band, ripple, fs, fc1, fc2, order);
    case IirFamily::Butterworth:
        break;
    }
    return DesignButterworth(band, fs, fc1, fc2, order);
}

} // namespace

// Runs each row through all three families, with a ripple of 1 so that the ripple check cannot
// hide the refusal under test. The low-pass and high-pass rows pass an fc2 of 0 and are still
// refused for other reasons, so the edges are not compared for those bands.
TEST(IirDesignChain, RefusesBeforeDesigning) {
    struct Case {
        const char* what;
        FilterBand band;
        double ripple, fs, fc1, fc2;
        int order;
        Refusal refusal;
        // The offending number as the check reports it: for the edge comparison this is the upper
        // cut-off, 11500 in the row with 12000 and 11500. A NaN cut-off counts as not below
        // Nyquist, which a plain fc1 >= fs / 2 test would miss, as comparisons with NaN are false.
        double value;
    } cases[] = {
        {"order 0", FilterBand::Lpf, 1, 22050, 1000, 0, 0, Refusal::OrderOutOfRange, 0},
        {"order 9", FilterBand::Bpf, 1, 22050, 1000, 3000, 9, Refusal::OrderOutOfRange, 9},
        {"rate 0", FilterBand::Lpf, 1, 0, 1000, 0, 4, Refusal::SampleRateNotPositive, 0},
        {"rate -1", FilterBand::Hpf, 1, -1, 1000, 0, 4, Refusal::SampleRateNotPositive, -1},
        {"rate inf", FilterBand::Lpf, 1, kInf, 1000, 0, 4, Refusal::SampleRateNotPositive, kInf},
        {"rate nan", FilterBand::Lpf, 1, kNan, 1000, 0, 4, Refusal::SampleRateNotPositive, kNan},
        // The edges are compared before Nyquist, also when both lie above it.
        {"fc2 = fc1", FilterBand::Bpf, 1, 22050, 2000, 2000, 4, Refusal::UpperEdgeNotAboveLower,
         2000},
        {"fc2 < fc1 above Nyquist", FilterBand::Brf, 1, 22050, 12000, 11500, 4,
         Refusal::UpperEdgeNotAboveLower, 11500},
        {"fc1 at Nyquist", FilterBand::Lpf, 1, 22050, 11025, 0, 4, Refusal::CutoffNotBelowNyquist,
         11025},
        {"fc1 above Nyquist", FilterBand::Hpf, 1, 22050, 15000, 0, 4,
         Refusal::CutoffNotBelowNyquist, 15000},
        {"fc2 at Nyquist", FilterBand::Bpf, 1, 22050, 2000, 11025, 4,
         Refusal::CutoffNotBelowNyquist, 11025},
        {"fc1 nan", FilterBand::Lpf, 1, 22050, kNan, 0, 4, Refusal::CutoffNotBelowNyquist, kNan},
        {"fc1 0", FilterBand::Lpf, 1, 22050, 0, 0, 4, Refusal::CutoffNotPositive, 0},
        {"fc1 negative", FilterBand::Bpf, 1, 22050, -100, 3000, 4, Refusal::CutoffNotPositive,
         -100},
    };
    for (IirFamily family :
         {IirFamily::Butterworth, IirFamily::Chebyshev, IirFamily::InverseChebyshev})
        for (const Case& c : cases) {
            const CascadeDesign d = Design(family, c.band, c.ripple, c.fs, c.fc1, c.fc2, c.order);
            EXPECT_EQ(d.check.refusal, c.refusal) << c.what;
            if (std::isnan(c.value))
                EXPECT_TRUE(std::isnan(d.check.value)) << c.what;
            else
                EXPECT_EQ(d.check.value, c.value) << c.what;
            // A refused design still returns a complete cascade, one that leaves the signal
            // unchanged, and no half-computed sections.
            for (int k = 0; k < kSections; ++k)
                iirtest::ExpectPassThrough(d.cascade.Section(k), c.what);
        }
}

// Infinity and NaN get the same refusal as 0 and -1, so being above 0 is not enough: the ripple
// has to be finite too.
TEST(IirDesignChain, RippleAndAttenuationMustBePositive) {
    for (double ripple : {0.0, -1.0, kNan, kInf})
        for (IirFamily family : {IirFamily::Chebyshev, IirFamily::InverseChebyshev}) {
            const CascadeDesign d = Design(family, FilterBand::Lpf, ripple, 22050, 1000, 0, 4);
            EXPECT_EQ(d.check.refusal, Refusal::RippleNotPositive) << ripple;
        }
    // The frequency checks come first.
    EXPECT_EQ(DesignChebyshev(FilterBand::Lpf, 0.0, 22050, 20000, 0, 4).check.refusal,
              Refusal::CutoffNotBelowNyquist);
    // Butterworth has no ripple to check.
    EXPECT_TRUE(DesignButterworth(FilterBand::Lpf, 22050, 1000, 0, 4).check.ok());
}

TEST(IirDesignChain, DegenerateResultsAreRefusedNotHandedOut) {
    // A ripple whose 10^(r/10) overflows leaves the Chebyshev poles on the
    // unit circle, and an inverse Chebyshev one gives numbers that are not
    // finite; neither comes out.
    const CascadeDesign cheb = DesignChebyshev(FilterBand::Lpf, 4000, 22050, 1000, 0, 4);
    EXPECT_EQ(cheb.check.refusal, Refusal::NotStable);
    // Although the instability shows up after the computation, the reported value is the ripple
    // passed in. Here 10^(4000 / 10) = 10^400 is far beyond the range of a double.
    EXPECT_EQ(cheb.check.value, 4000);
    const CascadeDesign inv = DesignInverseChebyshev(FilterBand::Bpf, 4000, 22050, 1000, 3000, 3);
    EXPECT_EQ(inv.check.refusal, Refusal::NotStable);
    // The refused cascade itself is tested, so a caller who ignores the check does not receive the
    // unstable sections.
    EXPECT_TRUE(IsStable(inv.cascade));
    // So does a cut-off so low that the poles round onto z = 1.
    EXPECT_EQ(DesignButterworth(FilterBand::Lpf, 22050, 1e-300, 0, 2).check.refusal,
              Refusal::NotStable);
}

// The check carries the name of the design that refused along with the value, so the message needs
// no other context. For the reversed edges the number shown is the upper one, 2000.
TEST(IirDesignChain, RefusalsSayWhoAndWhy) {
    EXPECT_EQ(DescribeRefusal(DesignChebyshev(FilterBand::Lpf, -1, 22050, 1000, 0, 4).check),
              "DesignChebyshev: ripple -1 dB is not above 0");
    EXPECT_EQ(DescribeRefusal(DesignButterworth(FilterBand::Bpf, 22050, 3000, 2000, 4).check),
              "DesignButterworth: upper cut-off 2000 Hz is not above the lower one");
    EXPECT_EQ(
        DescribeRefusal(DesignInverseChebyshev(FilterBand::Lpf, 60, 22050, 11025, 0, 4).check),
        "DesignInverseChebyshev: cut-off 11025 Hz is not below the Nyquist frequency");
}

TEST(IirDesignChain, SectionCountsAndPrewarp) {
    struct Count {
        FilterBand band;
        // Low-pass and high-pass pair up poles, giving (order + 1) / 2 rounded down, so order 7
        // needs 4 sections. Band-pass and band-reject double the poles and need one section per
        // order, so order 3 needs 3.
        int order, sections;
    } counts[] = {{FilterBand::Lpf, 1, 1}, {FilterBand::Hpf, 4, 2}, {FilterBand::Lpf, 7, 4},
                  {FilterBand::Hpf, 8, 4}, {FilterBand::Bpf, 3, 3}, {FilterBand::Brf, 8, 8}};
    for (const Count& c : counts)
        EXPECT_EQ(SectionCount(c.band, c.order), c.sections) << c.order;

    // tan(t fc / 2fs) 2fs / t with t = 6.283185005187988: 1000 Hz of 22050 Hz
    // becomes 1006.8218530693504 (the closed form evaluated in Python).
    EXPECT_NEAR(PrewarpCutoff(22050, 1000), 1006.8218530693504, 1e-9);
    // With x = pi x 10 / 48000 = 0.00065 the tangent exceeds x by a fraction of x^2 / 3, which
    // moves 10 Hz by about 1.4e-6 Hz, within the tolerance.
    EXPECT_NEAR(PrewarpCutoff(48000, 10), 10.0, 1e-5); // far below Nyquist nothing moves
}
