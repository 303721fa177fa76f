// The ten block evaluators over signal lengths, channel counts and rates,
// and every parameter value they refuse.  The sources are stand-in
// evaluators registered for SIGGEN: record string 6 is the sample count,
// 7 the rate, 8 the channel count and 9 the first value b; the left channel
// holds b, b + 1, b + 2 ..., the right one the same negated (stereo) or
// zeros (mono).  Expected outputs are written as the formula each block
// computes, over that ramp.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/crt.h"
#include "schematic/PelkDoc.h"
#include "sim/blocks/BlockEvaluators.h"
#include "sim/engine/Engine.h"
#include "tests/support/StandInSource.h"

namespace {

using Strings = std::initializer_list<std::pair<int, const char*>>;

// Supplies one value per channel and index, while DeliverStandInSignal handles the record's sizes
// and the arrays. With b = 10, index 2 gives 12 on the left and -12 on the right. The lambda does
// not look at the channel count, so silencing a mono signal's right channel is left to
// DeliverStandInSignal.
SignalDescriptor RampSource(RunContext& ctx, const PartRef& part, const SignalArrays& a) {
    return testkit::DeliverStandInSignal(ctx, part, a, [](int channel, int i, auto str) {
        const double b = VAtof(str(9));
        return channel == 0 ? b + i : -(b + i);
    });
}

// The ramp a stand-in source delivers.
struct Ramp {
    // A table entry of {0} has no samples and keeps the other defaults: 8000 Hz, one channel, b =
    // 1.
    int n = 0;
    int rate = 8000;
    int channels = 1;
    double b = 1.0;

    // Indexes outside 0 to n - 1 are allowed and read as silence. The expected formulas lean on
    // this for padding and for delays: index -3 of a delayed ramp gives 0.
    bool Has(int i) const { return i >= 0 && i < n; }
    double Left(int i) const { return Has(i) ? b + i : 0.0; }
    // Mirrors what the source delivers: the negated ramp for stereo, zeros for mono.
    double Right(int i) const { return Has(i) && channels == 2 ? -(b + i) : 0.0; }
    double At(int channel, int i) const { return channel == 0 ? Left(i) : Right(i); }
};

class BlockEvaluatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterBlockEvaluators();
        RegisterEvaluator("SIGGEN", &RampSource);
    }
    void TearDown() override { RegisterEvaluator("SIGGEN", nullptr); }

    // A part of the type; its record gets the strings given.
    void Part(const char* keyword, const char* partsNo, Strings strings) {
        ParamStore& store = doc.m_params;
        // The count before growing is the index of the new row, so parts are appended and several
        // of one type can stand side by side.
        const int r = store.GetCount(keyword);
        // The count has to cover row r before its strings are written.
        store.SetCount(keyword, r + 1);
        *store.String(keyword, r, 0) = partsNo;
        for (auto [i, text] : strings)
            *store.String(keyword, r, i) = text;
    }
    void Source(const char* partsNo, const Ramp& ramp) {
        // Kept in named strings because the list passed to Part holds bare pointers into them;
        // they must live until Part has copied the texts.
        const std::string n = std::to_string(ramp.n), rate = std::to_string(ramp.rate),
                          ch = std::to_string(ramp.channels);
        CString b;
        // 17 significant digits bring a double back unchanged, so a b of 1000.7 is the same number
        // in the source and in the expected ramp.
        b.Format("%.17g", ramp.b);
        Part("SIGGEN", partsNo, {{6, n.c_str()}, {7, rate.c_str()}, {8, ch.c_str()}, {9, b}});
    }
    // The part must already exist: FindRecord returns -1 for an unknown name, and its result is
    // used as an index here.
    BlockParams& Record(const char* keyword, const char* partsNo) {
        ParamStore& store = doc.m_params;
        return store.Records<BlockParams>(keyword)[store.FindRecord(keyword, partsNo)];
    }

    using Run = testkit::EngineRun;
    // The default capacity of 1200 leaves room for the longest ramp in the tables, 1000 samples.
    // The result carries the descriptor, both output channels and the messages raised.
    Run Evaluate(const char* partsNo, bool carryState = false, int capacity = 1200) {
        return testkit::EvaluateInRun(doc, partsNo, carryState, capacity);
    }

    // Google Test builds a new fixture for each test, so documents are not shared between tests.
    // Loops inside one test must reset the parts themselves.
    CPelkDoc doc;
};

// Checks the first n values of both output channels against want(channel, i).
void ExpectSignal(const std::vector<double> (&out)[2], int n,
                  const std::function<double(int, int)>& want, const std::string& what) {
    // ASSERT leaves just this function: the first wrong value ends the comparison, and the caller
    // goes on with its next case.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            ASSERT_DOUBLE_EQ(out[c][i], want(c, i)) << what << ", channel " << c << ", i " << i;
}

// --- two-input blocks ---------------------------------------------------------------

struct TwoInputCase {
    const char* what;
    const char* keyword;
    Ramp in1; // n 0: input I1 open
    Ramp in2;
    const char* g1; // record string 9
    const char* g2; // record string 8
};

// Sums and products differ in length and in how they treat an open I1. In the row "I1 longer",
// index 6 lies beyond I2's four samples, so the output is 2 * 7 + 0 = 14.
TEST_F(BlockEvaluatorTest, TwoInputBlocksOverLengthsAndChannelCounts) {
    const TwoInputCase cases[] = {
        {"equal lengths", "ADDER", {5, 8000, 1, 1}, {5, 8000, 1, 10}, "1", "1"},
        {"gains", "ADDER", {5, 8000, 2, 1}, {5, 8000, 2, 10}, "2", "0.5"},
        {"subtracter defaults", "SUBTR", {6, 8000, 1, 1}, {6, 8000, 1, 100}, "1", "-1"},
        {"I1 longer: I2 padded with zeros", "ADDER", {9, 8000, 1, 1}, {4, 8000, 1, 10}, "2", "1"},
        {"I2 longer: I1 padded with zeros", "SUBTR", {3, 8000, 1, 1}, {7, 8000, 1, 10}, "1", "-1"},
        {"stereo I1 and mono I2", "ADDER", {6, 8000, 2, 1}, {6, 8000, 1, 10}, "1", "3"},
        {"mono I1 and longer stereo I2", "ADDER", {4, 8000, 1, 1}, {6, 8000, 2, 10}, "2", "1"},
        {"I1 open", "ADDER", {0}, {5, 8000, 2, 10}, "1", "4"},
        {"product", "MULTI2", {5, 8000, 1, 1}, {5, 8000, 1, 2}, "2", "3"},
        {"product of stereo inputs", "MULTI2", {5, 8000, 2, 1}, {5, 8000, 2, 2}, "1", "1"},
        {"product zero beyond a shorter I1", "MULTI2", {3, 8000, 1, 1}, {6, 8000, 1, 2}, "1", "1"},
        {"product over a shorter I2", "MULTI2", {8, 8000, 1, 1}, {4, 8000, 1, 2}, "1", "1"},
        {"product with I1 open", "MULTI2", {0}, {5, 8000, 1, 2}, "1", "-2"},
    };
    for (const TwoInputCase& c : cases) {
        // Each row starts with no parts, so the names SA, SB and B1 stay unique and stand in row 0
        // again.
        doc.m_params.ResetPartCounts();
        const bool open1 = c.in1.n == 0;
        if (!open1) Source("SA", c.in1);
        Source("SB", c.in2);
        // An empty string 1 leaves I1 open. The gain of I1 is string 9 and that of I2 is string 8,
        // the reverse of the input order.
        Part(c.keyword, "B1", {{1, open1 ? "" : "SA"}, {2, "SB"}, {9, c.g1}, {8, c.g2}});
        const Run run = Evaluate("B1");
        ASSERT_TRUE(run.desc.IsValid()) << c.what;
        EXPECT_TRUE(run.messages.empty()) << c.what;
        const double g1 = VAtof(c.g1), g2 = VAtof(c.g2);
        const bool product = std::string(c.keyword) == "MULTI2";
        const int n1 = open1 ? 0 : c.in1.n, n2 = c.in2.n;
        // Sums run over the longer input; a product over I2, zero beyond I1.
        const int n = product ? n2 : std::max(n1, n2);
        EXPECT_EQ(run.desc.nSamples, n) << c.what;
        // The output is stereo as soon as one input is; an open I1 counts as mono.
        EXPECT_EQ(run.desc.nChannels, std::max(open1 ? 1 : c.in1.channels, c.in2.channels))
            << c.what;
        EXPECT_EQ(run.desc.nSampleRate, 8000) << c.what;
        ExpectSignal(
            run.out, n,
            [&](int ch, int i) {
                // At() gives 0 beyond a ramp's end, which is the zero padding of the shorter
                // input, and for an open I1 it leaves the I2 term alone.
                if (!product) return g1 * c.in1.At(ch, i) + g2 * c.in2.At(ch, i);
                // In a product an open I1 counts as the factor 1, without its gain. The last row
                // starts with 1 * (-2 * 2) = -4. A connected but shorter I1 gives 0 beyond its end
                // instead.
                const double first = open1 ? 1.0 : g1 * c.in1.At(ch, i);
                // On the right both factors are negated, so a stereo product comes out positive
                // there: -1 * -2 = 2 at index 0.
                return first * (g2 * c.in2.At(ch, i));
            },
            c.what);
    }
}

TEST_F(BlockEvaluatorTest, SumsReportTheLargerSizes) {
    // I1: 8 mono samples (data 16, total 100); I2: 5 stereo (data 20, total 104).
    Source("SA", {8, 8000, 1, 1});
    Source("SB", {5, 8000, 2, 1});
    Part("ADDER", "AD1", {{1, "SA"}, {2, "SB"}, {9, "1"}, {8, "1"}});
    const Run run = Evaluate("AD1");
    ASSERT_TRUE(run.desc.IsValid());
    // The larger value is taken field by field: the sample count comes from I1 and the byte sizes
    // and channels from I2. The fields therefore need not agree with one another.
    EXPECT_EQ(run.desc.nSamples, 8);
    EXPECT_EQ(run.desc.nDataBytes, 20);
    EXPECT_EQ(run.desc.nTotalBytes, 104);
    EXPECT_EQ(run.desc.nChannels, 2);
}

// Different rates give a message, not a refusal: the samples are still combined index by index,
// and the result takes the rate of I2.
TEST_F(BlockEvaluatorTest, TwoRatesAreCombinedWithOneMessage) {
    const struct {
        const char* keyword;
        const char* text;
    } cases[] = {
        {"ADDER", "You are adding signals with  \r\ntwo different Sampling Frequencies!!  \r\n"
                  "ADDER (B1) accepts just one FS.  "},
        {"SUBTR", "You are subtracting signals with  \r\ntwo different Sampling Frequencies!!  "
                  "\r\nSUBTR (B1) accepts just one FS.  "},
        {"MULTI2", "You are multiplying signals with  \r\ntwo different Sampling Frequencies!!  "
                   "\r\nMULTI2 (B1) accepts just one FS.  "},
    };
    for (const auto& c : cases) {
        doc.m_params.ResetPartCounts();
        Source("SA", {4, 8000, 1, 1});
        Source("SB", {4, 22050, 1, 10});
        Part(c.keyword, "B1", {{1, "SA"}, {2, "SB"}, {9, "1"}, {8, "1"}});
        const Run run = Evaluate("B1");
        ASSERT_TRUE(run.desc.IsValid()) << c.keyword;
        ASSERT_EQ(run.messages.size(), 1u) << c.keyword;
        EXPECT_EQ(run.messages[0].text, c.text);
        EXPECT_EQ(run.desc.nSampleRate, 22050) << "I2's descriptor";
        // The first samples are 1 and 10, so a sum gives 11 and a product 10. For SUBTR the gain
        // of I2 is set to "1" here, so it adds as well.
        const double want = std::string(c.keyword) == "MULTI2" ? 1.0 * 10.0 : 1.0 + 10.0;
        EXPECT_DOUBLE_EQ(run.out[0][0], want) << c.keyword;
    }
}

// I2 is required, unlike I1, which may stay open: without it these blocks give an invalid
// descriptor and no message.
TEST_F(BlockEvaluatorTest, AnOpenSecondInputGivesNoSignal) {
    Source("SA", {4, 8000, 1, 1});
    for (const char* keyword : {"ADDER", "SUBTR", "MULTI2"}) {
        // Emptying the table puts B1 into row 0, where its name is cleared at the end of the pass.
        // That keeps one B1 in the document when the next keyword adds its own.
        doc.m_params.SetCount(keyword, 0);
        Part(keyword, "B1", {{1, "SA"}, {9, "1"}, {8, "1"}});
        const Run run = Evaluate("B1");
        EXPECT_FALSE(run.desc.IsValid()) << keyword;
        EXPECT_TRUE(run.messages.empty()) << keyword;
        *doc.m_params.String(keyword, 0, 0) = "";
    }
}

// --- one-input blocks ---------------------------------------------------------------

// What a one-input block's descriptor must say.
struct Sizes {
    int samples, rate, data, total;
};

using Want = std::function<double(const Ramp&, int channel, int i)>;

// The expected signal is a function of the input ramp, so one table can hold blocks that scale,
// reorder or stretch it.
struct OneInputCase {
    const char* what;
    const char* keyword;
    std::vector<std::pair<int, const char*>> params;
    Ramp in;
    Sizes sizes;
    Want want;
};

// Each row states the parameters, the input ramp, the four sizes of the descriptor and the formula
// for the output. Accepted limits are among them: M = 1, L = 64, m = 0 and 399, N = 1 and 32.
TEST_F(BlockEvaluatorTest, OneInputBlocksOverLengthsRatesAndChannels) {
    const Want same = [](const Ramp& r, int ch, int i) { return r.At(ch, i); };
    const Want zero = [](const Ramp&, int, int) { return 0.0; };
    auto scaled = [](double k) {
        return Want([k](const Ramp& r, int ch, int i) { return k * r.At(ch, i); });
    };
    // A mono right channel needs its own case: its input is 0, and |0 + c| would give 1 for c = -1
    // where silence is expected.
    auto absOf = [](double c, bool stereo) {
        return Want([=](const Ramp& r, int ch, int i) {
            return ch && !stereo ? 0.0 : std::fabs(r.At(ch, i) + c);
        });
    };
    const Want square = [](const Ramp& r, int ch, int i) { return r.At(ch, i) * r.At(ch, i); };
    // ((((x + 2) x + 3) x + 4) x + 5) x + 6 of the left channel; a mono
    // signal's right channel stays silent.
    const Want horner = [](const Ramp& r, int ch, int i) {
        // For x = -2 the steps are 0, 3, -2, 9 and -12, so the first output is -12. String 4 is
        // the factor of x^5 and string 9 the constant.
        const double x = r.Left(i);
        return ch ? 0.0 : ((((x + 2) * x + 3) * x + 4) * x + 5) * x + 6;
    };
    // Output k takes input offset + m * k. With M = 2 and offset 3 the inputs are 3, 5, 7, 9 and
    // 11.
    auto every = [](int m, int offset) {
        return Want([=](const Ramp& r, int ch, int k) { return r.At(ch, offset + m * k); });
    };
    // Inputs land on multiples of l with zeros between them: for L = 3, outputs 0, 3 and 6 carry
    // inputs 0, 1 and 2.
    auto spread = [](int l) {
        return Want([=](const Ramp& r, int ch, int k) { return k % l ? 0.0 : r.At(ch, k / l); });
    };
    // The first m outputs ask for negative indexes, which the ramp answers with 0.
    auto delayed = [](int m) {
        return Want([=](const Ramp& r, int ch, int i) { return r.At(ch, i - m); });
    };
    const Want truncated = [](const Ramp& r, int ch, int i) { return std::trunc(r.At(ch, i)); };
    // 0.8 holds three whole steps of 0.25, hence 0.75; the right channel is cut toward zero in the
    // same way and gives -0.75.
    const Want threeBits = [](const Ramp&, int ch, int) { return ch ? -0.75 : 0.75; };
    const Strings qtzDefaults = {{7, "trn"}, {8, "16"}, {9, "32768"}};
    // clang-format off
    const OneInputCase cases[] = {
        {"MULTIP k = 2.5, stereo", "MULTIP", {{9, "2.5"}}, {6, 8000, 2, 1}, {6, 8000, 24, 108}, scaled(2.5)},
        {"MULTIP with a word for k: factor 0", "MULTIP", {{9, "two"}}, {4, 8000, 1, 1}, {4, 8000, 8, 92}, zero},
        {"FUNCABS c = -1: 0.5 gives 0.5, 3.5 gives 2.5", "FUNCABS", {{9, "-1"}}, {4, 8000, 1, 0.5}, {4, 8000, 8, 92}, absOf(-1, false)},
        {"FUNCABS of a stereo signal", "FUNCABS", {{9, "2"}}, {5, 8000, 2, -4}, {5, 8000, 20, 104}, absOf(2, true)},
        {"FUNCPOLY x^2 maps -3 to 9", "FUNCPOLY", {{4, "0"}, {5, "0"}, {6, "0"}, {7, "1"}, {8, "0"}, {9, "0"}}, {7, 8000, 2, -3}, {7, 8000, 28, 112}, square},
        {"FUNCPOLY with every power", "FUNCPOLY", {{4, "1"}, {5, "2"}, {6, "3"}, {7, "4"}, {8, "5"}, {9, "6"}}, {5, 8000, 1, -2}, {5, 8000, 10, 94}, horner},
        // 100 samples at 8000 Hz, data 200, total 284: 4000 Hz, 50 samples, data 100, total 184.
        {"DECIM M = 2", "DECIM", {{9, "2"}, {8, "0"}}, {100, 8000, 1, 1}, {50, 4000, 100, 184}, every(2, 0)},
        // 1000 stereo samples, data 4000, total 4084: 333 samples, data 1333, total 1417.
        {"DECIM M = 3 truncates", "DECIM", {{9, "3"}, {8, "0"}}, {1000, 9000, 2, 1}, {333, 3000, 1333, 1417}, every(3, 0)},
        // x3, x5, x7, x9, and a last 0: index 11 is not below 10.
        {"DECIM offset 3", "DECIM", {{9, "2"}, {8, "3"}}, {10, 8000, 1, 0}, {5, 4000, 10, 94}, every(2, 3)},
        {"DECIM M = 1 copies", "DECIM", {{9, "1"}, {8, "0"}}, {7, 8000, 2, 1}, {7, 8000, 28, 112}, same},
        // The same 100 samples: 16000 Hz, 200 samples, data 400, total 484.
        {"INTPL L = 2", "INTPL", {{9, "2"}}, {100, 8000, 1, 1}, {200, 16000, 400, 484}, spread(2)},
        {"INTPL L = 3 of a stereo signal", "INTPL", {{9, "3"}}, {3, 8000, 2, 1}, {9, 24000, 36, 120}, spread(3)},
        {"INTPL L = 64, the largest", "INTPL", {{9, "64"}}, {2, 100, 1, 5}, {128, 6400, 256, 340}, spread(64)},
        {"DELAY m = 3: 1..5 gives 0, 0, 0, 1, 2", "DELAY", {{9, "3"}}, {5, 8000, 1, 1}, {5, 8000, 10, 94}, delayed(3)},
        {"DELAY m = 0 passes the signal", "DELAY", {{9, "0"}}, {5, 8000, 2, 1}, {5, 8000, 20, 104}, same},
        {"DELAY m = 399 of a stereo signal", "DELAY", {{9, "399"}}, {420, 8000, 2, 1}, {420, 8000, 1680, 1764}, delayed(399)},
        // drng 32768, N 16: whole numbers, truncated toward zero.
        {"QTZ defaults: 1000.7 gives 1000, -1000.7 gives -1000", "QTZ", qtzDefaults, {3, 8000, 2, 1000.7}, {3, 8000, 12, 96}, truncated},
        {"QTZ drng 1, N 3: 0.8 gives 0.75, -0.8 gives -0.75", "QTZ", {{7, "trn"}, {8, "3"}, {9, "1"}}, {1, 8000, 2, 0.8}, {1, 8000, 4, 88}, threeBits},
        {"QTZ drng 1, N 3: 0.2 gives 0", "QTZ", {{7, "trn"}, {8, "3"}, {9, "1"}}, {1, 8000, 1, 0.2}, {1, 8000, 2, 86}, zero},
        {"QTZ N 1: below drng everything is 0", "QTZ", {{7, "rnd"}, {8, "1"}, {9, "10"}}, {9, 8000, 2, 0.5}, {9, 8000, 36, 120}, zero},
        // 0.25, 1.25, 2.25 over drng 4 are multiples of 2^-31: 32 bits keep them.
        {"QTZ N 32", "QTZ", {{7, "trn"}, {8, "32"}, {9, "4"}}, {3, 8000, 1, 0.25}, {3, 8000, 6, 90}, same},
    };
    // clang-format on
    for (const OneInputCase& c : cases) {
        doc.m_params.ResetPartCounts();
        Source("S1", c.in);
        // A copy, because the table row is const and the connection to S1 has to be added.
        std::vector<std::pair<int, const char*>> strings = c.params;
        strings.push_back({1, "S1"});
        // The part is made without strings and filled afterwards, since Part takes an initializer
        // list and the strings are now in a vector.
        Part(c.keyword, "B1", {});
        for (auto [i, text] : strings)
            *doc.m_params.String(c.keyword, 0, i) = text;
        const Run run = Evaluate("B1");
        ASSERT_TRUE(run.desc.IsValid()) << c.what;
        EXPECT_TRUE(run.messages.empty()) << c.what;
        EXPECT_EQ(run.desc.nSamples, c.sizes.samples) << c.what;
        EXPECT_EQ(run.desc.nSampleRate, c.sizes.rate) << c.what;
        // The byte size is scaled from the input's bytes, not from the output samples: 4000 / 3
        // gives 1333, while 333 stereo samples of 16 bits would make 1332. The total lies 84 above
        // it, at 1417.
        EXPECT_EQ(run.desc.nDataBytes, c.sizes.data) << c.what;
        EXPECT_EQ(run.desc.nTotalBytes, c.sizes.total) << c.what;
        EXPECT_EQ(run.desc.nChannels, c.in.channels) << c.what;
        // Just the reported samples are compared; what lies behind them in the arrays is not
        // looked at.
        ExpectSignal(
            run.out, c.sizes.samples, [&](int ch, int i) { return c.want(c.in, ch, i); }, c.what);
    }
}

TEST_F(BlockEvaluatorTest, QuantiserBeyondItsRangeWarnsOncePerEvaluation) {
    // 40000 on the left and -40000 on the right both exceed drng 32768: one
    // message, and the values pass as they are.  Exactly drng raises none.
    const struct {
        // For b = -32768 the right channel holds +32768, so that row tests both ends of the range
        // at once.
        Ramp in;
        bool warned;
    } cases[] = {{{2, 8000, 2, 40000}, true},
                 {{1, 8000, 1, 32768}, false},
                 {{1, 8000, 2, -32768}, false},
                 {{1, 8000, 2, 32769}, true}};
    for (const auto& c : cases) {
        doc.m_params.ResetPartCounts();
        Source("S1", c.in);
        Part("QTZ", "Q1", {{1, "S1"}, {7, "trn"}, {8, "16"}, {9, "32768"}});
        const Run run = Evaluate("Q1");
        ASSERT_TRUE(run.desc.IsValid());
        // In the first row four values are out of range, two per channel, and one message must
        // cover them.
        ASSERT_EQ(run.messages.size(), c.warned ? 1u : 0u) << c.in.b;
        if (c.warned) {
            EXPECT_EQ(run.messages[0].text,
                      "Input exceeds dinamic range of quantization. \r\nChange the drng of QTZ. ");
        }
        // An excess value is passed on, not clipped: 40000 comes out as 40000.
        EXPECT_DOUBLE_EQ(run.out[0][0], c.in.b);
    }
}

TEST_F(BlockEvaluatorTest, DelayLinesCarryOnlyInTheRealTimeRunAndOnlyPerChannelInUse) {
    Source("S1", {5, 8000, 1, 1}); // 1, 2, 3, 4, 5
    Part("DELAY", "D1", {{1, "S1"}, {9, "3"}});
    // The reference stays in use across the runs, so the checks read the same record that the
    // evaluator works on.
    BlockParams& rec = Record("DELAY", "D1");
    rec.lineR[0] = rec.lineR[1] = 42.0; // a mono chain leaves the right line alone
    // The output is not needed here; this run is there to fill the delay line with the end of 1 to
    // 5.
    Evaluate("D1", true);
    // The next block (6, 7, 8) continues from 1..5: its first outputs are 3, 4, 5.
    *doc.m_params.String("SIGGEN", 0, 6) = "3";
    *doc.m_params.String("SIGGEN", 0, 9) = "6";
    // The delay reaches back three samples, so index 0, where 6 goes in, puts out 3 from the first
    // block.
    Run run = Evaluate("D1", true);
    ASSERT_TRUE(run.desc.IsValid());
    EXPECT_EQ((std::vector<double>(run.out[0].begin(), run.out[0].begin() + 3)),
              (std::vector<double>{3, 4, 5}));
    // Pushing the silent right channel of a mono signal through its line would have replaced the
    // 42.
    EXPECT_DOUBLE_EQ(rec.lineR[1], 42.0);
    // Outside the real-time output every run starts from silence.
    run = Evaluate("D1", false);
    EXPECT_EQ((std::vector<double>(run.out[0].begin(), run.out[0].begin() + 3)),
              (std::vector<double>{0, 0, 0}));
    EXPECT_DOUBLE_EQ(rec.lineR[1], 42.0);
}

TEST_F(BlockEvaluatorTest, OutOfRangeParametersAreRefusedWithOneMessageNamingThePart) {
    // The rows sit just outside the accepted ranges: M from 1, offset from 0, L from 1 to 64, m
    // from 0 to 399, N from 1 to 32 and a positive, finite drng. An empty string and "abc" read as
    // 0, "1e999" overflows a double, and "99999999999" does not fit in 32 bits.
    const struct {
        const char* keyword;
        Strings strings;
    } cases[] = {
        {"DECIM", {{9, "0"}, {8, "0"}}},
        {"DECIM", {{9, "-2"}, {8, "0"}}},
        {"DECIM", {{9, ""}, {8, "0"}}},
        {"DECIM", {{9, "abc"}, {8, "0"}}},
        {"DECIM", {{9, "2"}, {8, "-1"}}},
        {"INTPL", {{9, "0"}}},
        {"INTPL", {{9, "-3"}}},
        {"INTPL", {{9, "65"}}},
        {"INTPL", {{9, "1000000"}}},
        {"DELAY", {{9, "-1"}}},
        {"DELAY", {{9, "400"}}},
        {"DELAY", {{9, "99999999999"}}},
        {"QTZ", {{7, "trn"}, {8, "16"}, {9, "0"}}},
        {"QTZ", {{7, "trn"}, {8, "16"}, {9, "-5"}}},
        {"QTZ", {{7, "trn"}, {8, "16"}, {9, "1e999"}}},
        {"QTZ", {{7, "trn"}, {8, "0"}, {9, "32768"}}},
        {"QTZ", {{7, "trn"}, {8, "-2"}, {9, "32768"}}},
        {"QTZ", {{7, "trn"}, {8, "33"}, {9, "32768"}}},
    };
    for (const auto& c : cases) {
        doc.m_params.ResetPartCounts();
        Source("S1", {4, 8000, 1, 1});
        Part(c.keyword, "BX7", c.strings);
        *doc.m_params.String(c.keyword, 0, 1) = "S1";
        const Run run = Evaluate("BX7");
        const std::string row = std::string(c.keyword) + " " + c.strings.begin()->second;
        EXPECT_FALSE(run.desc.IsValid()) << row;
        ASSERT_EQ(run.messages.size(), 1u) << row;
        // The wording is left free, but the message must hold both the part's name and its
        // keyword, so that the user can find the block.
        EXPECT_NE(run.messages[0].text.Find("BX7"), -1) << row;
        EXPECT_NE(run.messages[0].text.Find(c.keyword), -1) << row;
        // The arrays hold -7 before a run, so this value shows that the parameter was refused
        // before the output was touched.
        EXPECT_DOUBLE_EQ(run.out[0][0], -7.0) << row << ": nothing written";
    }
}

TEST_F(BlockEvaluatorTest, InvalidInputsAndOversizedResultsGiveNoSignal) {
    // An open input: no signal, nothing written, no message.
    for (const char* keyword :
         {"MULTIP", "FUNCABS", "FUNCPOLY", "DECIM", "INTPL", "DELAY", "QTZ"}) {
        doc.m_params.SetCount(keyword, 0);
        // No string 1 is given, so the input is open.
        Part(keyword, "B1", {});
        const Run run = Evaluate("B1");
        EXPECT_FALSE(run.desc.IsValid()) << keyword;
        EXPECT_TRUE(run.messages.empty()) << keyword;
        EXPECT_DOUBLE_EQ(run.out[0][0], -7.0) << keyword;
        *doc.m_params.String(keyword, 0, 0) = "";
    }
    // Interpolating 40 samples by 2 needs 80 values; the arrays hold 64.
    Source("S1", {40, 8000, 1, 1});
    Part("INTPL", "IP1", {{1, "S1"}, {9, "2"}});
    // The 40 input samples fit into 64 values, so it is the interpolated result that is refused,
    // not the source.
    const Run run = Evaluate("IP1", false, 64);
    EXPECT_FALSE(run.desc.IsValid());
    // Unlike an open input, a result that does not fit is reported, and the message names the
    // part.
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text,
              "The signal of IP1 is longer than the simulation arrays hold.  ");
}

} // namespace
