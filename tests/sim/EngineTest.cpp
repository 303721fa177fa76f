// The evaluation engine over small diagrams written straight into the
// parameter store: the once-per-pass rule, the loop guard, capacity
// refusals, collected messages and the dispatch of types without an
// evaluator.  The source is a stand-in evaluator registered for SIGGEN that
// delivers a ramp and counts its calls.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "fw/core/crt.h"
#include "schematic/PelkDoc.h"
#include "sim/blocks/BlockEvaluators.h"
#include "sim/engine/Engine.h"
#include "sim/engine/OfflineRun.h"

namespace {

int g_sourceCalls = 0;

// SIGGEN stand-in: string 6 samples of 1, 2, 3 ... at 8000 Hz, mono.
SignalDescriptor RampSource(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    ++g_sourceCalls;
    const int n = VAtoi(*ctx.Store().String("SIGGEN", part.record, 6));
    if (!ctx.Fits(n, part.partsNo)) return {};
    for (int i = 0; i < n; ++i) {
        a.srcL[i] = a.outL[i] = i + 1;
        a.srcR[i] = a.outR[i] = 0;
    }
    ctx.RaiseRunLength(n);
    SignalDescriptor d;
    d.nSampleRate = 8000;
    d.nBits = 16;
    d.nChannels = 1;
    d.nSamples = n;
    d.nTotalBytes = 2 * n + 84;
    d.nDataBytes = 2 * n;
    d.nSelChannel = 1;
    d.bValid = 1;
    return d;
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterBlockEvaluators();
        RegisterEvaluator("SIGGEN", &RampSource);
        g_sourceCalls = 0;
    }
    void TearDown() override { RegisterEvaluator("SIGGEN", nullptr); }

    // A part of the given type: its record gets the strings (index, text).
    void Part(const char* keyword, const char* partsNo,
              std::initializer_list<std::pair<int, const char*>> strings) {
        ParamStore& store = doc.m_params;
        const int r = store.GetCount(keyword);
        store.SetCount(keyword, r + 1);
        *store.String(keyword, r, 0) = partsNo;
        for (auto [i, text] : strings)
            *store.String(keyword, r, i) = text;
    }

    struct Run {
        SignalDescriptor desc;
        std::vector<double> srcL, srcR, outL, outR;
        std::vector<RunMessage> messages;
        long long required = 0;
    };
    Run Evaluate(const char* partsNo, int capacity = 64) {
        Run run;
        for (auto* v : {&run.srcL, &run.srcR, &run.outL, &run.outR})
            v->assign(capacity, -7.0);
        RunOptions options;
        options.runLength = capacity;
        RunContext ctx(doc, options);
        run.desc = EvaluatePart(
            ctx, partsNo, {run.srcL.data(), run.srcR.data(), run.outL.data(), run.outR.data()});
        run.messages = ctx.Messages();
        run.required = ctx.RequiredCapacity();
        return run;
    }

    CPelkDoc doc;
};

TEST_F(EngineTest, DiamondEvaluatesItsSourceOnce) {
    // SG1 feeds two multipliers whose outputs an adder sums: 2x + 3x.
    Part("SIGGEN", "SG1", {{6, "10"}});
    Part("MULTIP", "MP1", {{1, "SG1"}, {9, "2"}});
    Part("MULTIP", "MP2", {{1, "SG1"}, {9, "3"}});
    Part("ADDER", "AD1", {{1, "MP1"}, {2, "MP2"}, {8, "1"}, {9, "1"}});
    const Run run = Evaluate("AD1");
    ASSERT_TRUE(run.desc.IsValid());
    EXPECT_EQ(g_sourceCalls, 1);
    EXPECT_EQ(run.desc.nSamples, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(run.outL[i], 5.0 * (i + 1)) << i;
    EXPECT_TRUE(run.messages.empty());
}

TEST_F(EngineTest, LoopIsRefusedWithOneMessage) {
    // DL1 -> MP1 -> DL1: the analysis does not flag a loop without a
    // two-input block; the engine must not recurse.
    Part("DELAY", "DL1", {{1, "MP1"}, {9, "1"}});
    Part("MULTIP", "MP1", {{1, "DL1"}, {9, "2"}});
    const Run run = Evaluate("MP1");
    EXPECT_FALSE(run.desc.IsValid());
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_NE(run.messages[0].text.Find("Feedback-Loops are not allowed!!"), -1);
}

TEST_F(EngineTest, LongChainIsNotALoop) {
    // Twenty blocks of five types in series, each passing the ramp on.
    struct Kind {
        const char* keyword;
        std::initializer_list<std::pair<int, const char*>> params;
    };
    const Kind kinds[] = {
        {"MULTIP", {{9, "1"}}},
        {"FUNCABS", {{9, "0"}}},
        {"DELAY", {{9, "0"}}},
        {"DECIM", {{8, "0"}, {9, "1"}}},
        {"QTZ", {{7, "trn"}, {8, "32"}, {9, "1048576"}}},
    };
    Part("SIGGEN", "SG1", {{6, "4"}});
    std::vector<CString> names{"SG1"};
    for (int k = 0; k < 20; ++k) {
        CString name;
        name.Format("B%d", k);
        const Kind& kind = kinds[k % 5];
        Part(kind.keyword, name, kind.params);
        *doc.m_params.String(kind.keyword, doc.m_params.GetCount(kind.keyword) - 1, 1) =
            names.back();
        names.push_back(name);
    }
    const Run run = Evaluate(names.back());
    ASSERT_TRUE(run.desc.IsValid());
    EXPECT_TRUE(run.messages.empty());
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(run.outL[i], i + 1.0);
}

TEST_F(EngineTest, SignalLongerThanTheArraysIsRefused) {
    Part("SIGGEN", "SG1", {{6, "100"}});
    Part("MULTIP", "MP1", {{1, "SG1"}, {9, "2"}});
    const Run run = Evaluate("MP1", 50);
    EXPECT_FALSE(run.desc.IsValid());
    EXPECT_EQ(run.required, 100);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_NE(run.messages[0].text.Find("SG1"), -1);
    // Nothing was written past the 50 values the arrays hold (vector bounds
    // are checked by the sanitizer builds); nothing was written at all.
    EXPECT_DOUBLE_EQ(run.outL[0], -7.0);
}

TEST_F(EngineTest, TypeWithoutEvaluatorAndOpenInputs) {
    Part("BTWLPF", "BL1", {{1, "SG1"}});
    Part("SIGGEN", "SG1", {{6, "4"}});
    Part("MULTIP", "MP1", {{9, "2"}}); // input open
    RegisterEvaluator("BTWLPF", nullptr);
    Run run = Evaluate("BL1");
    EXPECT_FALSE(run.desc.IsValid());
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text, "BTWLPF (BL1) cannot be simulated in this version.  ");

    run = Evaluate("MP1");
    EXPECT_FALSE(run.desc.IsValid());
    EXPECT_TRUE(run.messages.empty());
    EXPECT_DOUBLE_EQ(run.outL[0], -7.0);
    EXPECT_FALSE(Evaluate("").desc.IsValid());
    EXPECT_FALSE(Evaluate("NOSUCH").desc.IsValid());
}

TEST_F(EngineTest, SameMessageIsCollectedOncePerRun) {
    // Two quantisers, both overdriven: the range message comes once.
    Part("SIGGEN", "SG1", {{6, "8"}});
    Part("QTZ", "QZ1", {{1, "SG1"}, {7, "trn"}, {8, "16"}, {9, "2"}});
    Part("QTZ", "QZ2", {{1, "QZ1"}, {7, "trn"}, {8, "16"}, {9, "2"}});
    const Run run = Evaluate("QZ2");
    ASSERT_TRUE(run.desc.IsValid());
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text,
              "Input exceeds dinamic range of quantization. \r\nChange the drng of QTZ. ");
}

TEST_F(EngineTest, OfflineRunSizesTheArraysForTheChain) {
    // Two interpolators of 4 in series need 16 x N; the largest single
    // factor (4) would not hold the result.
    Part("SIGGEN", "SG1", {{6, "3000"}, {10, "1.0"}});
    Part("INTPL", "IP1", {{1, "SG1"}, {9, "4"}});
    Part("INTPL", "IP2", {{1, "IP1"}, {9, "4"}});
    doc.m_nRunLength = 2048;
    const OfflineRunResult run = RunOffline(doc, "IP2");
    ASSERT_TRUE(run.IsValid());
    EXPECT_EQ(run.desc.nSamples, 3000 * 16);
    EXPECT_EQ(run.desc.nSampleRate, 8000 * 16);
    EXPECT_DOUBLE_EQ(run.outL[16], 2.0);
    EXPECT_DOUBLE_EQ(run.outL[17], 0.0);
    // The source raised the document's run length.
    EXPECT_EQ(doc.m_nRunLength, 3000);
}

TEST_F(EngineTest, OfflineRunGrowsItsArraysForAnUnexpectedlyLongSource) {
    // The stored length (string 10 x string 6 of SIGGEN, here 0) does not
    // announce the 5000 samples the source delivers: the run is made once
    // more with arrays that hold them.
    Part("SIGGEN", "SG1", {{6, "5000"}, {10, "0"}});
    doc.m_nRunLength = 2048;
    const OfflineRunResult run = RunOffline(doc, "SG1");
    ASSERT_TRUE(run.IsValid());
    EXPECT_EQ(run.desc.nSamples, 5000);
    EXPECT_EQ(g_sourceCalls, 2);
    EXPECT_TRUE(run.messages.empty());
}

} // namespace
