// Gain and phase on the monitors' grids, against closed forms of known
// filters; the phase of a sum beyond pi is wrapped by whole turns.
#include "iir/dsp/FrequencyResponse.h"

#include <complex>

#include "tests/iir_dsp/IirTestSupport.h"

using namespace iirdsp;

namespace {

// Angular frequency of linear grid point i (the grid's definition).
double LinearOmega(double fs, double fstart, double fend, int i) {
    return 3.1415926 * fstart / (fs / 2) + i * (fend - fstart) * (3.1415926 / 180) / (fs / 2) +
           1e-7;
}

// Frequency of log grid point i: f0 1000^(i / 180).
double LogFrequency(double f0, int i) {
    return f0 * std::pow(1000.0, i / 180.0);
}

// The averager y = 0.5 x + 0.5 x1 in slot 3 of an otherwise pass-through
// cascade: H = cos(w / 2) e^(-jw / 2) (beyond w = pi, where a log grid from
// 20 Hz at 22050 Hz ends, cos(w / 2) turns negative and the angle by pi).
BiquadCascade Averager() {
    BiquadCascade c;
    c.SetSection(3, {0.5, 0.5, 0.0, 0.0, 0.0});
    return c;
}

void ExpectAverager(const ResponseCurve& r, const std::vector<double>& omegas, const char* what) {
    for (int i = 0; i < kResponsePoints; ++i) {
        const double w = omegas[i];
        const std::complex<double> h = std::cos(w / 2) * std::polar(1.0, -w / 2);
        EXPECT_NEAR(r.gainDb[i], 20.0 * std::log10(std::abs(h)), 1e-9) << what << " " << i;
        EXPECT_NEAR(r.phase[i], std::arg(h), 1e-12) << what << " " << i;
    }
}

} // namespace

TEST(FrequencyResponse, PassThroughIsFlat) {
    const BiquadCascade c;
    for (const ResponseCurve& r :
         {ComputeResponseLinear(22050, 0, 11025, c), ComputeResponseLog(22050, 0, c)})
        for (int i = 0; i < kResponsePoints; ++i) {
            EXPECT_EQ(r.gainDb[i], 0.0);
            EXPECT_EQ(r.phase[i], 0.0);
        }
}

TEST(FrequencyResponse, KnownSectionOnBothGrids) {
    struct Linear {
        double fs, fstart, fend;
    } linears[] = {{22050, 0, 11025}, {48000, 1000, 5000}, {44100, 300, 200}};
    for (const Linear& l : linears) {
        std::vector<double> w;
        for (int i = 0; i < kResponsePoints; ++i)
            w.push_back(LinearOmega(l.fs, l.fstart, l.fend, i));
        ExpectAverager(ComputeResponseLinear(l.fs, l.fstart, l.fend, Averager()), w, "linear");
    }
    // fstart 0 starts three decades below Nyquist: 11.025 Hz at 22050 Hz;
    // the last point is one ratio step short of 11025 Hz.
    EXPECT_EQ(LogAxisStart(22050, 0), 11.025);
    EXPECT_EQ(LogAxisStart(22050, 20), 20.0);
    for (double fstart : {0.0, 20.0}) {
        const double f0 = LogAxisStart(22050, fstart);
        std::vector<double> w;
        for (int i = 0; i < kResponsePoints; ++i)
            w.push_back(6.2831852 * LogFrequency(f0, i) / 22050 + 1e-8);
        ExpectAverager(ComputeResponseLog(22050, fstart, Averager()), w, "log");
    }
}

TEST(FrequencyResponse, PhaseSumsWrapByWholeTurns) {
    // Eight delays of two samples: the phase is -16 w, folded into (-pi, pi]
    // as the angle of e^(-16jw); the gain stays 0 dB.
    BiquadCascade c;
    for (int k = 0; k < kSections; ++k)
        c.SetSection(k, {0.0, 0.0, 1.0, 0.0, 0.0});
    const ResponseCurve r = ComputeResponseLinear(22050, 0, 11025, c);
    for (int i = 0; i < kResponsePoints; ++i) {
        const double w = LinearOmega(22050, 0, 11025, i);
        EXPECT_NEAR(r.gainDb[i], 0.0, 1e-9);
        EXPECT_NEAR(r.phase[i], std::arg(std::polar(1.0, -16.0 * w)), 1e-9) << i;
    }

    struct Wrap {
        double in, out;
    } wraps[] = {
        {0.0, 0.0},
        {3.0, 3.0},
        {-3.0, -3.0},
        {-4.0, -4.0 + 2 * M_PI}, // 2.2831853..., not -0.86 of a fold by 3.14
        {7.0, 7.0 - 2 * M_PI},   // 0.7168146...
        {-3.15, -3.15 + 2 * M_PI},
        {M_PI, M_PI},
        {-M_PI, M_PI},
        {20 * M_PI + 0.5, 0.5},
    };
    for (const Wrap& w : wraps)
        EXPECT_NEAR(WrapPhase(w.in), w.out, 1e-12) << w.in;
}

TEST(FrequencyResponse, DirectForm) {
    // a = {0.5, 0.5}: the averager again, on the direct-form grids (the log
    // grid there keeps 1e-7 rad off 0).
    double a[10] = {0.5, 0.5}, b[10] = {};
    std::vector<double> lin, log;
    for (int i = 0; i < kResponsePoints; ++i) {
        lin.push_back(LinearOmega(22050, 0, 11025, i));
        log.push_back(6.2831852 * LogFrequency(11.025, i) / 22050 + 1e-7);
    }
    ExpectAverager(ComputeDirectFormResponseLinear(22050, 0, 11025, a, b), lin, "linear");
    ExpectAverager(ComputeDirectFormResponseLog(22050, 0, a, b), log, "log");

    // y = x + 0.5 y1: 1 / (1 - 0.5 e^-jw), gain -10 log10(1.25 - cos w),
    // phase -atan2(0.5 sin w, 1 - 0.5 cos w); b[0] is not read.
    double a1[10] = {1.0}, b1[10] = {99.0, -0.5};
    const ResponseCurve r = ComputeDirectFormResponseLinear(22050, 0, 11025, a1, b1);
    for (int i = 0; i < kResponsePoints; ++i) {
        const double w = lin[i];
        EXPECT_NEAR(r.gainDb[i], -10.0 * std::log10(1.25 - std::cos(w)), 1e-9) << i;
        EXPECT_NEAR(r.phase[i], -std::atan2(0.5 * std::sin(w), 1 - 0.5 * std::cos(w)), 1e-12) << i;
    }
}
