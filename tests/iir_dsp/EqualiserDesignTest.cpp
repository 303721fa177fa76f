// The shelving, peaking and notch sections: the record defaults against the
// known values and an independent computation, their gains where the
// designs put them, and the refusals.
#include "iir/dsp/EqualiserDesign.h"

#include <functional>
#include <limits>

#include "tests/iir_dsp/IirTestSupport.h"

using namespace iirdsp;
using namespace iirtest;

namespace {

// Serves as a bad input in the refusals and as a filler for the notch's gain at w0, which has no
// finite value in dB.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Selects the design function and with it the meaning of shape, so a new kind needs a case in
// Design and a look at each test that branches on Notch.
enum class Kind { LowShelf, HighShelf, Peaking, Notch };

// shape is the slope S of a shelf or the Q of peaking and notch.
SectionDesign Design(Kind kind, double fs, double fc, double gain, double shape) {
    // Notch leaves the switch and is designed by the return below it, which gives the function a
    // return on every path. Its gain argument is dropped there.
    switch (kind) {
    case Kind::LowShelf:
        return DesignLowShelf(fs, fc, gain, shape);
    case Kind::HighShelf:
        return DesignHighShelf(fs, fc, gain, shape);
    case Kind::Peaking:
        return DesignPeaking(fs, fc, gain, shape);
    case Kind::Notch:
        break;
    }
    return DesignNotch(fs, fc, shape);
}

// w is the angle in radians per sample, 0 at DC and pi at Nyquist. A magnitude of 0 gives minus
// infinity, so a notch's centre has to be tested on the magnitude itself.
double SectionGainDb(const Biquad& s, double w) {
    return 20.0 * std::log10(std::abs(SectionAt(s, w)));
}

// Both rows hold a0, a1, a2, b1, b2 in that order, the order in which the test lists the section
// it got.
struct Golden {
    const char* name;
    Kind kind;
    double fs, fc, gain, shape;
    Row known;  // the values the sections are known by, to 7 decimals
    Row golden; // golden_values.py: the cookbook transfer functions evaluated in Python
};

const Golden kGoldens[] = {
    {"LOWSH default",
     Kind::LowShelf,
     22050,
     1000,
     10,
     1,
     {1.1232437, -1.6557679, 0.6583027, -1.6987698, 0.7385445},
     {1.1232436761709281, -1.6557679317740877, 0.65830273247167281, -1.6987698468317791,
      0.73854449358490937}},
    {"HIGHSH default",
     Kind::HighShelf,
     22050,
     1000,
     -20,
     1,
     {0.1272389, -0.1668642, 0.0628527, -1.7731654, 0.7963929},
     {0.12723893570510231, -0.16686418723362567, 0.062852702685537651, -1.7731654025428207,
      0.79639285369983515}},
    {"PEAKING default",
     Kind::Peaking,
     22050,
     3000,
     15,
     5,
     {1.1425626, -1.2721810, 0.7957676, -1.2721810, 0.9383302},
     {1.1425625785194289, -1.2721810391014956, 0.79576758114746426, -1.2721810391014956,
      0.93833015966689315}},
    {"NOTCH default",
     Kind::Notch,
     22050,
     3000,
     15, // the record's gain string, which the notch does not read
     5,
     {0.9298455, -1.2205679, 0.9298455, -1.2205679, 0.8596909},
     {0.92984545033019173, -1.2205678638443629, 0.92984545033019173, -1.2205678638443629,
      0.85969090066038345}},
};

} // namespace

TEST(EqualiserDesign, SectionsOfTheDefaults) {
    for (const Golden& g : kGoldens) {
        const SectionDesign d = Design(g.kind, g.fs, g.fc, g.gain, g.shape);
        ASSERT_TRUE(d.check.ok()) << g.name;
        const double got[5] = {d.section.a0, d.section.a1, d.section.a2, d.section.b1,
                               d.section.b2};
        for (int i = 0; i < 5; ++i) {
            // Half a unit in the seventh decimal is 5e-8, as close as the rounded known values
            // allow. The golden row has full precision, so 1e-13 leaves room only for rounding in
            // the arithmetic.
            EXPECT_NEAR(got[i], g.known[i], 5e-8) << g.name << " coefficient " << i;
            EXPECT_NEAR(got[i], g.golden[i], 1e-13) << g.name << " coefficient " << i;
        }
    }
}

TEST(EqualiserDesign, GainsWhereTheSectionsPutThem) {
    // w0 is the design's own angle, (fc / fs) 2 3.14159, where the shelves
    // are at half their gain in dB and the bell at its gain.
    struct Case {
        Kind kind;
        double fs, fc, gain, shape;
        // Expected gains in dB. A low shelf of 10 dB has 10 at DC, 5 at w0 and 0 at Nyquist; a
        // high shelf mirrors this, and a bell has its gain at w0 only.
        double atDc, atW0, atNyquist;
    } cases[] = {
        {Kind::LowShelf, 22050, 1000, 10, 1, 10, 5, 0},
        {Kind::LowShelf, 48000, 200, -6, 0.5, -6, -3, 0},
        {Kind::HighShelf, 22050, 1000, -20, 1, 0, -10, -20},
        {Kind::HighShelf, 44100, 8000, 12, 0.7, 0, 6, 12},
        {Kind::Peaking, 22050, 3000, 15, 5, 0, 15, 0},
        {Kind::Peaking, 48000, 1000, -9, 0.7, 0, -9, 0},
        {Kind::Notch, 22050, 3000, 0, 5, 0, -kNan, 0},
        {Kind::Notch, 48000, 50, 0, 30, 0, -kNan, 0},
    };
    for (const Case& c : cases) {
        const SectionDesign d = Design(c.kind, c.fs, c.fc, c.gain, c.shape);
        ASSERT_TRUE(d.check.ok());
        // Both poles must lie inside the unit circle, or the gains below would belong to an
        // unstable filter.
        EXPECT_LT(PoleRadius(d.section), 1.0);
        // The shortened pi has to be the one the design uses. M_PI would move w0 by about 8 parts
        // in 10 million, enough to miss the notch's zero by far more than the 1e-9 allowed.
        const double w0 = c.fc / c.fs * 2.0 * 3.14159;
        EXPECT_NEAR(SectionGainDb(d.section, 0.0), c.atDc, 1e-9) << c.fc;
        EXPECT_NEAR(SectionGainDb(d.section, M_PI), c.atNyquist, 1e-9) << c.fc;
        // The zero lies on the unit circle at w0, so the magnitude is compared with 0. The table's
        // NaN is not read on this branch; EXPECT_NEAR against it would fail.
        if (c.kind == Kind::Notch)
            EXPECT_LT(std::abs(SectionAt(d.section, w0)), 1e-9) << "no transmission at w0";
        else
            EXPECT_NEAR(SectionGainDb(d.section, w0), c.atW0, 1e-9) << c.fc;
    }
}

TEST(EqualiserDesign, NoGainPassesTheSignal) {
    // At 0 dB the factor 10^(gain / 40) is 1 and the numerator equals the denominator, so a1 = b1
    // and a2 = b2 cancel. The notch is left out because it has no gain to set to 0. The shape of 1
    // serves as slope or as Q.
    for (Kind kind : {Kind::LowShelf, Kind::HighShelf, Kind::Peaking}) {
        const Biquad s = Design(kind, 22050, 1000, 0, 1).section;
        EXPECT_DOUBLE_EQ(s.a0, 1.0);
        EXPECT_DOUBLE_EQ(s.a1, s.b1);
        EXPECT_DOUBLE_EQ(s.a2, s.b2);
    }
}

// Each row spoils one input and keeps the others usable, so the expected refusal can have only one
// cause. A cut-off of exactly half the rate, 11025 of 22050, is already refused.
TEST(EqualiserDesign, Refusals) {
    struct Case {
        const char* what;
        Kind kind;
        double fs, fc, gain, shape;
        Refusal refusal;
    } cases[] = {
        {"rate 0", Kind::Peaking, 0, 1000, 6, 1, Refusal::SampleRateNotPositive},
        {"rate nan", Kind::Notch, kNan, 1000, 0, 1, Refusal::SampleRateNotPositive},
        {"fc at Nyquist", Kind::LowShelf, 22050, 11025, 6, 1, Refusal::CutoffNotBelowNyquist},
        {"fc above Nyquist", Kind::Notch, 22050, 20000, 0, 1, Refusal::CutoffNotBelowNyquist},
        {"fc 0", Kind::HighShelf, 22050, 0, 6, 1, Refusal::CutoffNotPositive},
        {"fc negative", Kind::Peaking, 22050, -10, 6, 1, Refusal::CutoffNotPositive},
        {"gain nan", Kind::Peaking, 22050, 1000, kNan, 1, Refusal::GainNotFinite},
        {"slope 0", Kind::LowShelf, 22050, 1000, 6, 0, Refusal::SlopeNotPositive},
        {"slope negative", Kind::HighShelf, 22050, 1000, 6, -1, Refusal::SlopeNotPositive},
        {"Q 0", Kind::Peaking, 22050, 1000, 6, 0, Refusal::QNotPositive},
        {"Q negative", Kind::Notch, 22050, 1000, 0, -2, Refusal::QNotPositive},
        // 20 dB with S = 3 leaves beta with a negative radicand.
        {"slope too steep", Kind::LowShelf, 22050, 1000, 20, 3, Refusal::SlopeTooSteepForGain},
        {"slope too steep, high", Kind::HighShelf, 22050, 1000, 20, 3,
         Refusal::SlopeTooSteepForGain},
        // 10^(gain / 40) overflows; a notch so low that its poles round onto z = 1.
        {"gain overflow", Kind::Peaking, 22050, 1000, 1e6, 1, Refusal::NotStable},
        {"fc vanishing", Kind::Notch, 22050, 1e-300, 0, 1, Refusal::NotStable},
    };
    // The last two rows pass the range checks on their inputs and are refused only for the section
    // that results, hence NotStable and not a refusal naming the gain or cut-off.
    for (const Case& c : cases) {
        const SectionDesign d = Design(c.kind, c.fs, c.fc, c.gain, c.shape);
        EXPECT_EQ(d.check.refusal, c.refusal) << c.what;
        ExpectPassThrough(d.section, c.what);
    }
    // The text names the design function and the offending value, so both are part of what callers
    // see.
    EXPECT_EQ(DescribeRefusal(DesignNotch(22050, 11025, 5).check),
              "DesignNotch: cut-off 11025 Hz is not below the Nyquist frequency");
    // In the cookbook's form, A = 10^(20 / 40) = 3.162 and the radicand is (A^2 + 1) / S - (A -
    // 1)^2 = 3.67 - 4.68, below 0. With S = 1 it would be 11 - 4.68, so the slope is refused only
    // in combination with the gain.
    EXPECT_EQ(DescribeRefusal(DesignLowShelf(22050, 1000, 20, 3).check),
              "DesignLowShelf: slope 3 is too steep for the gain");
}
