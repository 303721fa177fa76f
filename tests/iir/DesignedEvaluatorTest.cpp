// The engine's evaluator of the designed IIR filters: what it filters with,
// when it designs, what it refuses, and how its state carries.  The source
// is a stand-in evaluator registered for SIGGEN that delivers samples of the
// test's own signal: record string 6 is the sample count, 7 the rate, 8 the
// channel count and 9 the offset into the signal.  Expected outputs are the
// section recursion written out here, over cascades from the independent
// design route of tests/iir/golden_reports.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/crt.h"
#include "iir/designed/DesignedFilterEvaluator.h"
#include "schematic/PelkDoc.h"
#include "tests/support/StandInSource.h"

namespace {

using Strings = std::initializer_list<std::pair<int, const char*>>;
using Section = std::vector<double>; // a0, a1, a2, b1, b2
using Cascade = std::vector<Section>;

// BTWLPF, fc 1000 Hz, 4th order (golden_reports.py).
const Cascade kBtwLpf22050 = {
    {0.018224236056322906, 0.036448472112645812, 0.018224236056322906, -1.7327473623938365,
     0.80564430661912811},
    {0.016022289162141403, 0.032044578324282806, 0.016022289162141403, -1.5233878226450888,
     0.58747697929365439},
};
const Cascade kBtwLpf44100 = {
    {0.004810690207568376, 0.0096213804151367519, 0.004810690207568376, -1.8776231054722632,
     0.89686586630253684},
    {0.0044837075558501272, 0.0089674151117002544, 0.0044837075558501272, -1.750001048040903,
     0.76793587826430332},
};

// The sections in series: y = a0 x + a1 x1 + a2 x2 - b1 y1 - b2 y2 each.
std::vector<double> Reference(const Cascade& c, const std::vector<double>& x) {
    std::vector<double> y = x;
    for (const Section& s : c) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : y) {
            const double out = s[0] * v + s[1] * x1 + s[2] * x2 - s[3] * y1 - s[4] * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = out;
            v = out;
        }
    }
    return y;
}

// Each coefficient in 16-bit fixed point, truncated toward zero.
Cascade Quantized16(const Cascade& c) {
    Cascade q = c;
    for (Section& s : q)
        for (double& v : s)
            v = std::trunc(v * 32768.0) / 32768.0;
    return q;
}

// The test's signal: two sines in each channel, a different pair each.
std::vector<double> gLeft, gRight;

std::vector<double> Slice(const std::vector<double>& v, int from, int n) {
    return std::vector<double>(v.begin() + from, v.begin() + from + n);
}

// Samples from string 9 on of the test's signal.
SignalDescriptor TestSource(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    return testkit::DeliverStandInSignal(ctx, part, a, [](int channel, int i, auto str) {
        const int from = VAtoi(str(9));
        return channel == 0 ? gLeft[from + i] : gRight[from + i];
    });
}

class DesignedEvaluatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gLeft.resize(4000);
        gRight.resize(4000);
        for (int i = 0; i < 4000; ++i) {
            gLeft[i] = 3000 * std::sin(0.1254 * i) + 2000 * std::sin(1.43 * i);
            gRight[i] = 2500 * std::sin(0.0871 * i + 1) - 1500 * std::sin(2.2 * i);
        }
        RegisterDesignedIirEvaluators();
        RegisterEvaluator("SIGGEN", &TestSource);
    }
    void TearDown() override { RegisterEvaluator("SIGGEN", nullptr); }

    // A part of the type driven by the source "G1"; its record gets the
    // strings given over the type's defaults.
    IirDesignParams& Filter(const char* keyword, Strings strings) {
        ParamStore& store = doc.m_params;
        const int r = store.GetCount(keyword);
        store.SetCount(keyword, r + 1);
        *store.String(keyword, r, 0) = "F1";
        *store.String(keyword, r, 1) = "G1";
        for (auto [i, text] : strings)
            *store.String(keyword, r, i) = text;
        return store.Records<IirDesignParams>(keyword)[r];
    }
    void Source(int n, int rate, int channels = 1, int from = 0) {
        ParamStore& store = doc.m_params;
        if (store.GetCount("SIGGEN") == 0) {
            store.SetCount("SIGGEN", 1);
            *store.String("SIGGEN", 0, 0) = "G1";
        }
        *store.String("SIGGEN", 0, 6) = VFormatInt(n);
        *store.String("SIGGEN", 0, 7) = VFormatInt(rate);
        *store.String("SIGGEN", 0, 8) = VFormatInt(channels);
        *store.String("SIGGEN", 0, 9) = VFormatInt(from);
    }

    using Run = testkit::EngineRun;
    Run Evaluate(bool carryState = false, int capacity = 4096) {
        return testkit::EvaluateInRun(doc, "F1", carryState, capacity);
    }

    CPelkDoc doc;
};

void ExpectSamples(const std::vector<double>& got, const std::vector<double>& want,
                   const std::string& what) {
    ASSERT_LE(want.size(), got.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
        ASSERT_NEAR(got[i], want[i], 1e-7) << what << ", sample " << i;
}

void ExpectCascade(const IirDesignParams& rec, const Cascade& want, const std::string& what) {
    for (size_t k = 0; k < 8; ++k) {
        const Section s = k < want.size() ? want[k] : Section{1, 0, 0, 0, 0};
        const double got[5] = {rec.cascade.a0[k], rec.cascade.a1[k], rec.cascade.a2[k],
                               rec.cascade.b1[k], rec.cascade.b2[k]};
        for (int c = 0; c < 5; ++c)
            EXPECT_NEAR(got[c], s[c], 1e-14) << what << ", section " << k << " coefficient " << c;
    }
}

TEST_F(DesignedEvaluatorTest, AMonoSignalThroughAButterworthLpfIsTheDesignedCascade) {
    Source(1500, 22050);
    IirDesignParams& rec = Filter("BTWLPF", {});
    for (double& s : rec.stateR)
        s = 7.0; // a mono signal leaves the right state alone
    const Run run = Evaluate();
    ASSERT_TRUE(run.desc.IsValid());
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.desc.nSampleRate, 22050);
    EXPECT_EQ(run.desc.nChannels, 1);
    EXPECT_EQ(run.desc.nSamples, 1500);
    EXPECT_EQ(run.desc.nTotalBytes, 3084);
    ExpectSamples(run.out[0], Reference(kBtwLpf22050, Slice(gLeft, 0, 1500)), "left");
    ExpectSamples(run.out[1], std::vector<double>(1500, 0.0), "right");
    EXPECT_EQ(run.out[0][1500], -7.0) << "nothing past the signal";
    ExpectCascade(rec, kBtwLpf22050, "the stored design");
    EXPECT_EQ(rec.bCoeffsValid, 1);
    EXPECT_EQ(rec.designedRate, 22050.0);
    EXPECT_EQ(rec.stateR[0], 7.0);
}

struct RefusalCase {
    const char* keyword;
    Strings strings;
    int rate;            // of the input
    const char* message; // null: designed
};

TEST_F(DesignedEvaluatorTest, TheInputsRateDecidesAndARefusedDesignGivesOneMessageAndNoSignal) {
    const std::string change = "  \r\nChange parameters of F1";
    const std::string nyquist =
        "Cutoff frequency needs to be   \r\nsmaller than Nyquist frequency!!";
    const RefusalCase cases[] = {
        {"BTWLPF", {{3, "11025"}}, 22050, "nyquist"},
        // The record's own rate does not count: the input's does.
        {"BTWLPF", {{2, "22050"}, {3, "5000"}}, 8000, "nyquist"},
        {"BTWLPF", {{2, "8000"}, {3, "5000"}}, 22050, nullptr},
        // Both band edges, and the upper above the lower.
        {"BTWBPF", {{3, "1000"}, {4, "12000"}}, 22050, "nyquist"},
        {"CHBBRF", {{3, "3000"}, {4, "3000"}}, 22050, "Fc2 needs to be bigger than Fc1!!"},
        {"ICHBBPF", {{3, "3000"}, {4, "2000"}}, 22050, "Fc2 needs to be bigger than Fc1!!"},
        {"BTWHPF", {{3, "0"}}, 22050, "Cutoff frequency needs to be   \r\nbigger than 0 Hz!!"},
        {"CHBLPF", {{5, "0"}}, 22050, "Pass band ripple needs to be   \r\nbigger than 0 dB!!"},
        {"CHBHPF", {{5, "-0.5"}}, 22050, "Pass band ripple needs to be   \r\nbigger than 0 dB!!"},
        {"ICHBHPF", {{5, ""}}, 22050, "Stop band ripple needs to be   \r\nbigger than 0 dB!!"},
        {"ICHBLPF", {{5, "60"}}, 22050, nullptr},
    };
    for (const RefusalCase& c : cases) {
        doc.m_params.ResetPartCounts();
        for (int r = 0; r < 10; ++r)
            doc.m_params.ResetRecord(c.keyword, r);
        Source(600, c.rate);
        IirDesignParams& rec = Filter(c.keyword, c.strings);
        const std::string what = std::string(c.keyword) + " at " + std::to_string(c.rate);
        const Run run = Evaluate();
        if (!c.message) {
            EXPECT_TRUE(run.desc.IsValid()) << what;
            EXPECT_TRUE(run.messages.empty()) << what;
            EXPECT_EQ(rec.bCoeffsValid, 1) << what;
            continue;
        }
        EXPECT_FALSE(run.desc.IsValid()) << what;
        ASSERT_EQ(run.messages.size(), 1u) << what;
        const std::string want =
            (c.message == std::string("nyquist") ? nyquist : c.message) + change;
        EXPECT_EQ(run.messages[0].text.str(), want) << what;
        EXPECT_EQ(rec.bCoeffsValid, 0) << what;
        ExpectCascade(rec, {}, what + ": nothing designed");
    }
}

TEST_F(DesignedEvaluatorTest, ANewSourceRateOrAClearedFlagDesignsAgain) {
    Source(800, 22050);
    IirDesignParams& rec = Filter("BTWLPF", {});
    ASSERT_TRUE(Evaluate().desc.IsValid());
    ExpectCascade(rec, kBtwLpf22050, "first run");

    // The same part fed at 44100 Hz: the stored design no longer fits.
    Source(800, 44100);
    const Run run = Evaluate();
    ASSERT_TRUE(run.desc.IsValid());
    ExpectCascade(rec, kBtwLpf44100, "after the rate change");
    EXPECT_EQ(rec.designedRate, 44100.0);
    ExpectSamples(run.out[0], Reference(kBtwLpf44100, Slice(gLeft, 0, 800)), "at 44100 Hz");

    // A dialog's OK clears the flag: the new strings are designed.
    rec.str[3] = "2000";
    rec.bCoeffsValid = 0;
    Source(800, 22050);
    ASSERT_TRUE(Evaluate().desc.IsValid());
    EXPECT_NEAR(rec.cascade.a0[0], 0.065565384714273728, 1e-14); // fc 2000 Hz (golden_values.py)
}

TEST_F(DesignedEvaluatorTest, QuantisationFiltersWithACopyAndAnOverflowIsRefused) {
    Source(1000, 22050);
    IirDesignParams& rec = Filter("BTWLPF", {{12, "16"}});
    Run run = Evaluate();
    ASSERT_TRUE(run.desc.IsValid());
    ExpectSamples(run.out[0], Reference(Quantized16(kBtwLpf22050), Slice(gLeft, 0, 1000)),
                  "16 bits");
    ExpectCascade(rec, kBtwLpf22050, "the record keeps the design unquantised");

    // Quantisation off again: the same stored design filters unquantised.
    rec.str[12] = "0";
    run = Evaluate();
    ExpectSamples(run.out[0], Reference(kBtwLpf22050, Slice(gLeft, 0, 1000)), "off");

    // 32 bits: b1 = -1.73 does not fit.
    rec.str[12] = "32";
    run = Evaluate();
    EXPECT_FALSE(run.desc.IsValid());
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text.str(),
              "F1 has Quantization Error!! \r\nDecrease the bits for Quantization.  \r\nThe "
              "integer has exceeded the limit. ");

    // A first-order design fits 32 bits: the pass-through sections beyond
    // it are no coefficients of the filter.
    rec.str[6] = "1st";
    rec.bCoeffsValid = 0;
    run = Evaluate();
    EXPECT_TRUE(run.desc.IsValid());
    EXPECT_TRUE(run.messages.empty());
}

TEST_F(DesignedEvaluatorTest, CarriedStateMakesTwoBlocksOneAndOtherwiseEachRunStartsAtRest) {
    Source(2000, 22050, 2);
    IirDesignParams& rec = Filter("CHBBPF", {});
    const Run whole = Evaluate();
    ASSERT_TRUE(whole.desc.IsValid());
    EXPECT_EQ(whole.desc.nChannels, 2);

    // The real-time output goes on from what the record holds: from rest here.
    std::fill(std::begin(rec.stateL), std::end(rec.stateL), 0.0);
    std::fill(std::begin(rec.stateR), std::end(rec.stateR), 0.0);
    Source(1000, 22050, 2, 0);
    const Run first = Evaluate(true);
    Source(1000, 22050, 2, 1000);
    const Run second = Evaluate(true);
    const Run fresh = Evaluate(false);
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(first.out[c][i], whole.out[c][i]) << "channel " << c << ", i " << i;
            ASSERT_EQ(second.out[c][i], whole.out[c][1000 + i]) << "channel " << c << ", i " << i;
        }
        EXPECT_NE(fresh.out[c][0], whole.out[c][1000]) << "a run without carry starts at rest";
    }
    // Both channels are filtered, each with its own state.
    EXPECT_NE(whole.out[1][500], gRight[500]);
    EXPECT_NE(rec.stateL[3], rec.stateR[3]);
}

TEST_F(DesignedEvaluatorTest, AnInvalidInputLeavesTheRecordAsItWas) {
    IirDesignParams& rec = Filter("ICHBBRF", {{1, ""}});
    rec.stateL[0] = 5.0;
    const Run run = Evaluate();
    EXPECT_FALSE(run.desc.IsValid());
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(rec.bCoeffsValid, 0);
    EXPECT_EQ(rec.stateL[0], 5.0);
    EXPECT_EQ(run.out[0][0], -7.0);
}

} // namespace
