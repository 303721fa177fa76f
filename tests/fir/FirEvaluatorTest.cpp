// The evaluators of the designed FIR parts (WIN, RMZ, GRAEQ, PARAEQ) in the
// engine: the output is the input convolved with the taps the record keeps,
// computed here as a direct sum; the taps are designed for the input's rate
// and kept unquantised; a quantised copy follows the record's bit count at
// every run; a refused or failed design, or an overflow, is no signal with
// one message and no flag set; the delay lines carry only when the run
// carries state.  The source is a stand-in evaluator registered for SIGGEN:
// string 6 the sample count, 7 the rate, 8 the channel count; the samples
// are the old runtime's pseudo-random sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "fir/FirEvaluators.h"
#include "fir/dsp/FirDsp.h"
#include "tests/fir/EngineSupport.h"

namespace {

using firdsp::FilterBand;
using namespace fir_engine;

class FirEvaluatorTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterFirEvaluators(); }

    void Part(const char* keyword, const char* partsNo, const Strings& strings) {
        parts.Part(keyword, partsNo, strings);
    }
    void Source(int n, int rate, int channels) { parts.Source(n, rate, channels); }
    void Filter(const char* keyword, const char* partsNo, Strings strings = {}) {
        parts.Filter(keyword, partsNo, std::move(strings));
    }
    template <class R> R& Record(const char* keyword, const char* partsNo) {
        return parts.Record<R>(keyword, partsNo);
    }
    EngineRun Evaluate(const char* partsNo, bool carryState = false) {
        return parts.Evaluate(partsNo, carryState);
    }

    CPelkDoc doc;
    EngineParts parts{doc};
};

struct DesignCase {
    const char* keyword;
    int taps; // designed from the default tap count
    std::function<void(double fs, double* h)> design;
};

const DesignCase kDesigns[] = {
    {"WINLPF", 99,
     [](double fs, double* h) {
         ASSERT_TRUE(firdsp::DesignWindowFir(FilterBand::Lpf, fs, 1000, 0, 100, 7, h).ok());
     }},
    {"WINHPF", 99,
     [](double fs, double* h) {
         ASSERT_TRUE(firdsp::DesignWindowFir(FilterBand::Hpf, fs, 1000, 0, 100, 7, h).ok());
     }},
    {"WINBPF", 99,
     [](double fs, double* h) {
         ASSERT_TRUE(firdsp::DesignWindowFir(FilterBand::Bpf, fs, 2000, 6000, 100, 7, h).ok());
     }},
    {"WINBRF", 99,
     [](double fs, double* h) {
         ASSERT_TRUE(firdsp::DesignWindowFir(FilterBand::Brf, fs, 2000, 6000, 100, 7, h).ok());
     }},
    {"RMZLPF", 100,
     [](double fs, double* h) {
         const double fc[4] = {1000, 2000, 0, 0};
         ASSERT_TRUE(
             firdsp::DesignRemezFilter(FilterBand::Lpf, fs, fc, 100, -100, 0.1, h).status.ok());
     }},
    {"RMZHPF", 99,
     [](double fs, double* h) {
         const double fc[4] = {1000, 2000, 0, 0};
         ASSERT_TRUE(
             firdsp::DesignRemezFilter(FilterBand::Hpf, fs, fc, 100, -100, 0.1, h).status.ok());
     }},
    {"RMZBPF", 100,
     [](double fs, double* h) {
         const double fc[4] = {1000, 2000, 4000, 5000};
         ASSERT_TRUE(
             firdsp::DesignRemezFilter(FilterBand::Bpf, fs, fc, 100, -100, 0.1, h).status.ok());
     }},
    {"RMZBRF", 99,
     [](double fs, double* h) {
         const double fc[4] = {1000, 2000, 4000, 5000};
         ASSERT_TRUE(
             firdsp::DesignRemezFilter(FilterBand::Brf, fs, fc, 100, -100, 0.1, h).status.ok());
     }},
    {"GRAEQ", 199,
     [](double, double* h) {
         const double g[10] = {};
         double re[400], im[400];
         ASSERT_TRUE(firdsp::GraphicEqTarget(g, re, im).ok());
         ASSERT_TRUE(firdsp::DesignFromTarget(re, im, 200, h).ok());
     }},
    {"PARAEQ", 99,
     [](double, double* h) {
         const double g[5] = {}, e[4] = {0.1, 0.2, 0.3, 0.4};
         double re[400], im[400];
         ASSERT_TRUE(firdsp::ParametricEqTarget(g, e, re, im).ok());
         ASSERT_TRUE(firdsp::DesignFromTarget(re, im, 100, h).ok());
     }},
};

bool IsEqualizer(const char* keyword) {
    return std::string(keyword).find("EQ") != std::string::npos;
}

TEST_F(FirEvaluatorTest, EachTypeFiltersWithTheTapsDesignedForTheInputRate) {
    // Each part's parts number is its keyword.
    Source(700, 16000, 2);
    for (const DesignCase& c : kDesigns) {
        Filter(c.keyword, c.keyword);
        double h[400];
        c.design(16000, h);
        const EngineRun run = Evaluate(c.keyword);
        ExpectFiltered(run, h, c.taps, 700, 2, c.keyword);
        EXPECT_TRUE(run.texts.empty()) << c.keyword;
        EXPECT_EQ(*doc.m_params.String(c.keyword, 0, 2), "16000") << c.keyword;
        const double* stored = IsEqualizer(c.keyword)
                                   ? Record<FirEqParams>(c.keyword, c.keyword).taps
                                   : Record<FirDesignParams>(c.keyword, c.keyword).taps;
        for (int k = 0; k < 400; ++k)
            ASSERT_EQ(stored[k], h[k]) << c.keyword << " tap " << k;
    }
    // A mono input leaves the right channel silent.
    Source(300, 16000, 1);
    for (const DesignCase& c : kDesigns) {
        double h[400];
        c.design(16000, h);
        ExpectFiltered(Evaluate(c.keyword), h, c.taps, 300, 1, c.keyword);
    }
}

TEST_F(FirEvaluatorTest, AStoredDesignIsReusedOnlyAtTheRateItWasMadeFor) {
    Source(400, 22050, 1);
    Filter("RMZLPF", "R1");
    Filter("GRAEQ", "G1", {{11, "-12"}});
    ASSERT_TRUE(Evaluate("R1").desc.IsValid());
    ASSERT_TRUE(Evaluate("G1").desc.IsValid());
    FirDesignParams& rmz = Record<FirDesignParams>("RMZLPF", "R1");
    EXPECT_EQ(rmz.bCoeffsValid, 1);
    EXPECT_EQ(rmz.designedRate, 22050);
    // Taps marked as designed are used as they are while the rate holds...
    rmz.taps[0] += 1.0;
    const double marked = rmz.taps[0];
    Evaluate("R1");
    EXPECT_EQ(rmz.taps[0], marked);
    // ...and designed again for a signal at another rate.
    Source(400, 44100, 1);
    double h[400];
    kDesigns[4].design(44100, h);
    ExpectFiltered(Evaluate("R1"), h, 100, 400, 1, "RMZLPF at 44100");
    EXPECT_EQ(rmz.designedRate, 44100);
    // The equalisers' bands are fractions of the rate: their taps hold.
    FirEqParams& eq = Record<FirEqParams>("GRAEQ", "G1");
    eq.taps[0] = 0.5;
    Evaluate("G1");
    EXPECT_EQ(eq.taps[0], 0.5);
}

TEST_F(FirEvaluatorTest, QuantisationFiltersWithACopyThatFollowsTheBitCount) {
    Source(500, 22050, 2);
    Filter("WINBPF", "W1");
    double h[400];
    kDesigns[2].design(22050, h);
    for (const char* bits : {"12", "4", "32", "3", "0", "abc"}) {
        Part("WINBPF", "W1", {{16, bits}});
        const EngineRun run = Evaluate("W1");
        const int b = VAtoi(bits);
        double q[400];
        for (int k = 0; k < 400; ++k) {
            const double scale = std::ldexp(1.0, b - 1);
            q[k] = b >= 4 && b <= 32 ? std::trunc(h[k] * scale) / scale : h[k];
        }
        ExpectFiltered(run, q, 99, 500, 2, bits);
        const FirDesignParams& rec = Record<FirDesignParams>("WINBPF", "W1");
        for (int k = 0; k < 400; ++k)
            ASSERT_EQ(rec.taps[k], h[k]) << "the record keeps the designed taps, " << bits;
    }
}

TEST_F(FirEvaluatorTest, AQuantisationOverflowIsNoSignalWithOneMessage) {
    Source(200, 22050, 2);
    // +20 dB over the whole band: the centre tap is 10, beyond 32-bit
    // fixed point with 31 fraction bits.
    Strings gains;
    for (int k = 0; k < 10; ++k)
        gains.push_back({8 + k, "20"});
    gains.push_back({23, "32"});
    Filter("GRAEQ", "G1", gains);
    EngineRun run = Evaluate("G1");
    EXPECT_FALSE(run.desc.IsValid());
    EXPECT_EQ(run.texts,
              std::vector<std::string>{"G1 has Quantization Error!! \r\nDecrease the bits for "
                                       "Quantization.  \r\nThe integer has exceeded the limit. "});
    Part("GRAEQ", "G1", {{23, "16"}});
    run = Evaluate("G1");
    EXPECT_TRUE(run.desc.IsValid());
    EXPECT_TRUE(run.texts.empty());
}

struct RefusalCase {
    const char* keyword;
    Strings strings;
    std::string message;
};

// A check's message for part F1.
std::string Checked(const std::string& line) {
    return line + "  \r\nChange parameters of F1";
}

TEST_F(FirEvaluatorTest, RefusedParametersGiveNoSignalOneMessageAndNoDesign) {
    const std::string nyquist = "Cutoff frequency needs to be   \r\nsmaller than Nyquist "
                                "frequency!!  \r\nChange parameters of F1";
    const std::string taps = Checked("Tap Count needs to be 1 to 400!!");
    const std::string edges = Checked("Band edges need to be 0 to 0.5!!");
    const RefusalCase cases[] = {
        {"WINLPF", {{3, "11025"}}, nyquist},
        {"WINHPF", {{3, "-5"}}, Checked("Cutoff frequency needs to be 0 or above!!")},
        {"WINBPF", {{3, "3000"}, {4, "3000"}}, Checked("Fc2 needs to be bigger than Fc1!!")},
        {"WINBRF", {{4, "11025"}}, nyquist},
        {"WINLPF", {{7, "401"}}, taps},
        {"WINLPF", {{7, "0"}}, taps},
        {"WINLPF", {{8, "701"}}, Checked("Kaiser Constant needs to be 0 to 700!!")},
        {"RMZLPF", {{4, "1000"}}, Checked("Fc2 needs to be bigger than Fc1!!")},
        {"RMZLPF", {{4, "11025"}}, nyquist},
        {"RMZBPF", {{5, "1500"}}, Checked("Fc3 needs to be bigger than Fc2!!")},
        {"RMZBRF", {{5, "5500"}}, Checked("Fc4 needs to be bigger than Fc3!!")},
        {"RMZHPF", {{7, "99999"}}, taps},
        {"RMZLPF", {{10, "0"}}, Checked("Attenuation or Ripple Factor is out of range!!")},
        {"GRAEQ", {{3, "-3"}}, taps},
        {"GRAEQ", {{12, "1e999"}}, Checked("Gains need to be finite numbers!!")},
        {"PARAEQ", {{6, "0.6"}}, edges},
        {"PARAEQ", {{4, "-0.1"}}, edges},
        // Remez designs that failed: 40 passes without an equiripple
        // error, and taps of at most 2.3e-5.
        {"RMZLPF",
         {{10, "1e-9"}},
         "Reached maximum iteration count in the design of F1.  \r\nDo 'Tap Count Estimation' or "
         "change parameters.  "},
        {"RMZLPF",
         {{7, "4"}, {10, "10"}},
         "Failed to generate coefficients of F1!!  \r\nDo 'Tap Count Estimation' or change "
         "parameters.  "},
    };
    Source(300, 22050, 2);
    for (const RefusalCase& c : cases) {
        Filter(c.keyword, "F1", c.strings);
        const EngineRun run = Evaluate("F1");
        const std::string what = std::string(c.keyword) + " " + c.strings[0].second;
        EXPECT_FALSE(run.desc.IsValid()) << what;
        EXPECT_EQ(run.texts, std::vector<std::string>{c.message}) << what;
        const int valid = IsEqualizer(c.keyword)
                              ? Record<FirEqParams>(c.keyword, "F1").bCoeffsValid
                              : Record<FirDesignParams>(c.keyword, "F1").bCoeffsValid;
        EXPECT_EQ(valid, 0) << what;
        // The record goes, so the next case's part is the only F1.
        ParamStore& store = doc.m_params;
        store.ResetRecord(c.keyword, store.FindRecord(c.keyword, "F1"));
        store.SetCount(c.keyword, 0);
    }
}

TEST_F(FirEvaluatorTest, ANarrowBandDesignsAndSaysSo) {
    Source(300, 22050, 1);
    Filter("WINLPF", "W1", {{3, "100"}});
    const EngineRun run = Evaluate("W1");
    EXPECT_TRUE(run.desc.IsValid());
    EXPECT_EQ(run.texts, std::vector<std::string>{"Pass(stop) band is too narrow!!  \r\nPlease "
                                                     "change Cutoff frequency.  "});
    EXPECT_EQ(Record<FirDesignParams>("WINLPF", "W1").bCoeffsValid, 1);
}

TEST_F(FirEvaluatorTest, DelayLinesCarryOnlyWhenTheRunCarriesState) {
    Source(256, 22050, 2);
    Filter("WINHPF", "W1");
    double h[400];
    kDesigns[1].design(22050, h);
    const EngineRun first = Evaluate("W1", true);
    ExpectFiltered(first, h, 99, 256, 2, "first block");
    // The next block continues the same input (the stand-in repeats it).
    const EngineRun second = Evaluate("W1", true);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i) {
            double want = Convolved(h, 99, c, i);
            for (int k = i + 1; k < 99 && k - i - 1 < 256; ++k)
                want += h[k] * Sample(c, 256 + i - k);
            ASSERT_NEAR(second.out[c][i], want, 1e-12) << "channel " << c << ", i " << i;
        }
    // Without carried state every run starts from silence.
    ExpectFiltered(Evaluate("W1"), h, 99, 256, 2, "offline run");
    ExpectFiltered(Evaluate("W1"), h, 99, 256, 2, "offline run again");
}

} // namespace
