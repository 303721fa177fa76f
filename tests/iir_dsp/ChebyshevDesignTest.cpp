// Chebyshev designs: the record defaults against independently computed
// coefficients, the pass-band ripple and edges over a table of designs.
#include "iir/dsp/ChebyshevDesign.h"

#include <algorithm>

#include "tests/iir_dsp/IirTestSupport.h"

using namespace iirdsp;
using namespace iirtest;

namespace {

// Computed by golden_values.py beside this file: the prototype poles
// -sinh(v) sin(theta) + j cosh(v) cos(theta), v = asinh(1 / eps) / n, each
// mapped by the band transform, the sections' bilinear transforms multiplied
// out; an even order's ripple shared equally by the pairs.  fs 22050 Hz.  The
// order-3 HPF agrees with the reference a0 0.4588058, b1 -0.2291448,
// b2 0.6060783 and the first-order a0 0.3639375, b1 0.2721251.
const std::vector<DesignGolden> kGoldens = {
    {"CHBLPF default",
     {FilterBand::Lpf, 0.1, 22050, 1000, 0, 4},
     {{0.024666848491835813, 0.049333696983671627, 0.024666848491835813, -1.7633654585590297,
       0.86260246560796372},
      {0.010657909310660183, 0.021315818621320367, 0.010657909310660183, -1.6511095980012656,
       0.69398735037157544}}},
    {"CHBHPF default",
     {FilterBand::Hpf, 0.1, 22050, 5000, 0, 4},
     {{0.52222123283519672, -1.0444424656703934, 0.52222123283519672, -0.46132665788151428,
       0.63961753777128549},
      {0.25070401267645132, -0.50140802535290263, 0.25070401267645132, 0.09958430961869387,
       0.10818968056437811}}},
    {"CHBBPF default",
     {FilterBand::Bpf, 0.1, 22050, 2000, 4000, 4},
     {{0.25303090518412669, 0, -0.25303090518412669, -0.69400554938163506, 0.83579797187010929},
      {0.35340787590366546, 0, -0.35340787590366546, -1.628757429704341, 0.90461525553584388},
      {0.17786943583185444, 0, -0.17786943583185444, -0.94139985271769699, 0.65713023447864993},
      {0.2093625634798976, 0, -0.2093625634798976, -1.3336641864249461, 0.72495528797065667}}},
    {"CHBBRF default",
     {FilterBand::Brf, 0.1, 22050, 2000, 4000, 4},
     {{0.81274101869792093, -1.1116772123181227, 0.81274101869792093, -0.87040458197187232,
       0.87464419384322112},
      {1.0359690273748228, -1.4170112420867111, 1.0359690273748228, -1.5809936871830155,
       0.91801207843417021},
      {0.64980936710680504, -0.88881728514306702, 0.64980936710680504, -0.70661893406471465,
       0.48812498392707721},
      {0.88061421954409147, -1.2045150154705477, 0.88061421954409147, -1.3399820126299737,
       0.63430983398758045}}},
    {"order 3 HPF, 1 dB",
     {FilterBand::Hpf, 1.0, 22050, 5000, 0, 3},
     {{0.4588057565093141, -0.9176115130186282, 0.4588057565093141, -0.22914475226831069,
       0.60607827376894596},
      {0.36393747240032248, -0.36393747240032248, 0, 0.27212505519935504, 0}}},
    {"order 3 BPF, 0.5 dB",
     {FilterBand::Bpf, 0.5, 22050, 2000, 4000, 3},
     {{0.23683021177338978, 0, -0.23683021177338978, -0.73929765839128203, 0.80819593854905547},
      {0.32298164131885843, 0, -0.32298164131885843, -1.5912157292732578, 0.8829764231044972},
      {0.15505116685251114, 0, -0.15505116685251114, -1.1557314590688494, 0.68989766629497784}}},
};

// Lowest and highest gain in dB at 200 points between f0 and f1.
std::pair<double, double> GainRange(const BiquadCascade& c, double fs, double f0, double f1) {
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i <= 200; ++i) {
        const double g = GainDb(c, fs, f0 + (f1 - f0) * i / 200.0);
        lo = std::min(lo, g);
        hi = std::max(hi, g);
    }
    return {lo, hi};
}

} // namespace

TEST(ChebyshevDesign, CoefficientsMatchTheIndependentRoute) {
    ExpectGoldens(kGoldens, [](const DesignSpec& s) {
        return DesignChebyshev(s.band, s.ripple, s.fs, s.fc1, s.fc2, s.order);
    });
}

TEST(ChebyshevDesign, RippleBetweenZeroAndMinusRippleAndEdgesAtMinusRipple) {
    const std::vector<EdgeCase> cases = {
        {FilterBand::Lpf, 22050, 1000, 0},    {FilterBand::Lpf, 48000, 12000, 0},
        {FilterBand::Hpf, 22050, 5000, 0},    {FilterBand::Hpf, 44100, 300, 0},
        {FilterBand::Bpf, 22050, 2000, 4000}, {FilterBand::Bpf, 48000, 500, 15000},
        {FilterBand::Brf, 22050, 2000, 4000}, {FilterBand::Brf, 48000, 500, 15000},
    };
    ForEachDesign(
        cases, {0.1, 1.0, 3.0},
        [](const DesignSpec& s) {
            return DesignChebyshev(s.band, s.ripple, s.fs, s.fc1, s.fc2, s.order);
        },
        [](const DesignSpec& s, const BiquadCascade& c) {
            EXPECT_NEAR(GainDb(c, s.fs, s.fc1), -s.ripple, 1e-4) << Describe(s);
            if (IsBand(s.band)) {
                EXPECT_NEAR(GainDb(c, s.fs, s.fc2), -s.ripple, 1e-4) << Describe(s);
            }
            // The pass band swings between 0 and -ripple dB (to within what
            // the design's pi of 3.1415926 moves the poles).
            const double passFrom = s.band == FilterBand::Hpf   ? s.fc1
                                    : s.band == FilterBand::Bpf ? s.fc1
                                                                : 0.0;
            const double passTo = s.band == FilterBand::Hpf   ? s.fs / 2
                                  : s.band == FilterBand::Bpf ? s.fc2
                                                              : s.fc1;
            const std::pair<double, double> range = GainRange(c, s.fs, passFrom, passTo);
            EXPECT_GE(range.first, -s.ripple - 1e-4) << Describe(s);
            EXPECT_LE(range.second, 1e-5) << Describe(s);
            // An even low-pass is -ripple at DC, an odd one 0 dB.
            if (s.band == FilterBand::Lpf) {
                EXPECT_NEAR(GainDb(c, s.fs, 0), s.order % 2 == 0 ? -s.ripple : 0.0, 1e-9)
                    << Describe(s);
            }
        });
}
