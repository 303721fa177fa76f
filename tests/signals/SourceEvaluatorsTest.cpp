// The four source evaluators over records written straight into the
// parameter store and files written here: the samples and descriptors they
// deliver, checked against values worked out by hand, and every refused
// input with its message.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "schematic/PelkDoc.h"
#include "signals/formats/WavFile.h"
#include "signals/sources/SourceEvaluators.h"
#include "signals/sources/SourceFiles.h"
#include "sim/engine/Engine.h"
#include "tests/support/HostSupport.h"

namespace {

namespace fs = std::filesystem;

// Everything one evaluation leaves behind, gathered here because the RunContext in Evaluate ends
// with that call. The four vectors keep their full capacity, so a test can also look past the
// signal for values that were left alone.
struct Result {
    SignalDescriptor desc;
    std::vector<double> srcL, srcR, outL, outR;
    std::vector<std::string> messages;
    std::vector<FileRequest> requests;
    int runLength = 0;
    long long required = 0;
};

// googletest builds a new fixture for each test, so records never carry over between tests. Within
// one test they do, which is why the loops over cases set the keyword's count back to 0 first.
class SourceEvaluators : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterSourceEvaluators();
        dir = testkit::FreshTestDir("sigsrc_eval");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Appends one record to the keyword's table: string 0 is the parts number and each pair gives
    // a string index and its text. Calling it twice with the same number adds a second record and
    // does not replace the first.
    void Part(const char* keyword, const char* partsNo,
              std::initializer_list<std::pair<int, std::string>> strings) {
        ParamStore& store = doc.m_params;
        const int r = store.GetCount(keyword);
        // The old count is the index of the new row, so the table has to grow before that row is
        // written. The first WAVIN record goes to row 0, the second to row 1.
        store.SetCount(keyword, r + 1);
        *store.String(keyword, r, 0) = partsNo;
        for (const auto& [i, text] : strings)
            *store.String(keyword, r, i) = text.c_str();
    }

    // One evaluation of partsNo with run length n and arrays of capacity
    // doubles, which start filled with 7s so that what is not cleared shows.
    Result Evaluate(const char* partsNo, int n = 16, int capacity = 4096) {
        Result run;
        // The vectors get their final size before their data pointers are handed out; a later
        // resize could leave those pointers dangling.
        for (auto* v : {&run.srcL, &run.srcR, &run.outL, &run.outR})
            v->assign(capacity, 7.0);
        RunOptions options;
        options.runLength = n;
        // The capacity given to the run must equal the length of the vectors, since it is the
        // limit against which a signal is refused.
        options.capacity = capacity;
        RunContext ctx(doc, options);
        run.desc = EvaluatePart(
            ctx, partsNo, {run.srcL.data(), run.srcR.data(), run.outL.data(), run.outR.data()});
        for (const RunMessage& m : ctx.Messages())
            run.messages.push_back(m.text.str());
        run.requests = ctx.FileRequests();
        // Read after the evaluation, because a signal longer than n raises the run length.
        run.runLength = ctx.RunLength();
        run.required = ctx.RequiredCapacity();
        return run;
    }

    // Binary mode keeps line ends as given, so a test decides between \r\n and \n itself. The
    // temporary stream closes at the end of its statement, and the file is therefore complete
    // before its path is used.
    std::string Write(const char* name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    CPelkDoc doc;
    fs::path dir;
};

// Compares all eight fields as one vector, so a failure prints them together. The order is rate,
// bits, channels, samples, total bytes, data bytes, selected channel, valid.
void ExpectDescriptor(const SignalDescriptor& d, std::vector<int> want) {
    const std::vector<int> got{d.nSampleRate, d.nBits,      d.nChannels,   d.nSamples,
                               d.nTotalBytes, d.nDataBytes, d.nSelChannel, d.bValid};
    EXPECT_EQ(got, want);
}

TEST_F(SourceEvaluators, SigGenSineOfKnownFrequencyAndMagnitude) {
    // 1000 Hz at 8000 Hz: an eighth of a turn per sample, 0.01 s = 80 samples.
    Part("SIGGEN", "S1", {{6, "8000"}, {7, "1000"}, {8, "SIN"}, {9, "10000"}, {10, "0.01"}});
    const Result r = Evaluate("S1", 100);
    ExpectDescriptor(r.desc, {8000, 16, 1, 80, 2 * 80 + 84, 160, 1, 1});
    for (int i = 0; i < 80; ++i) {
        // 10000 sin(i pi / 4); the generators' 2 pi of 6.2831852 is off by
        // 1e-7, which moves sample 79 by about 0.01.
        const double want = 10000.0 * std::sin(i * M_PI / 4.0);
        EXPECT_NEAR(r.outL[i], want, 0.02) << i;
        // Exact equality, unlike the line above: the source and output arrays must hold the very
        // same values, whatever the rounding of the sine.
        EXPECT_EQ(r.srcL[i], r.outL[i]) << i;
        EXPECT_EQ(r.outR[i], 0.0) << i;
        EXPECT_EQ(r.srcR[i], 0.0) << i;
    }
    // Sample 2 is a quarter turn, the crest. The sine is flat there, so the small error in 2 pi
    // hardly shows and the tolerance can be much tighter.
    EXPECT_NEAR(r.outL[2], 10000.0, 1e-6);
    // The run's length, 100, is cleared beyond the signal; nothing further.
    for (int i = 80; i < 100; ++i)
        EXPECT_EQ(r.outL[i], 0.0) << i;
    EXPECT_EQ(r.outL[100], 7.0);
    // 80 samples do not lower a run length of 100; an evaluator only raises it.
    EXPECT_EQ(r.runLength, 100);
    EXPECT_TRUE(r.messages.empty());
}

TEST_F(SourceEvaluators, SigGenCountAndRate) {
    struct Case {
        const char *rate, *length;
        int n, reported;
    };
    // The count is rate x length cut to a whole number: 22050 x 0.0001 = 2.205 gives 2. A zero or
    // negative length gives 0 samples, not a negative count.
    const Case cases[] = {
        {"22050", "1.0", 22050, 22050},  {"22050", "0.0001", 2, 22050}, // 2.205 samples
        {"22050.7", "0.0001", 2, 22050}, // the rate's whole part is reported
        {"8000", "0", 0, 8000},          {"8000", "-1", 0, 8000},
    };
    for (const Case& c : cases) {
        doc.m_params.SetCount("SIGGEN", 0);
        Part("SIGGEN", "S1", {{6, c.rate}, {7, "100"}, {8, "SIN"}, {9, "1"}, {10, c.length}});
        // 1 << 15 is 32768 doubles, enough for the 22050 samples of the first case; the default
        // 4096 would have it refused.
        const Result r = Evaluate("S1", 16, 1 << 15);
        EXPECT_EQ(r.desc.nSamples, c.n) << c.rate << " " << c.length;
        EXPECT_EQ(r.desc.nSampleRate, c.reported) << c.rate;
        EXPECT_EQ(r.desc.nTotalBytes, 2 * c.n + 84) << c.rate;
        EXPECT_EQ(r.runLength, std::max(16, c.n)) << c.rate;
    }
}

TEST_F(SourceEvaluators, SigGenRefusals) {
    struct Case {
        const char *rate, *freq, *code, *magnitude, *length;
        std::string message;
    };
    // Refused rates are zero, text that is no number, and 0.5, whose whole part is 0. Refused
    // frequencies are 0 and 9000, which lies above the rate of 8000. The magnitude 1e999 is beyond
    // the range of a double.
    const Case cases[] = {
        {"0", "100", "SIN", "1", "1", "Sampling Frequency"},
        {"abc", "100", "SIN", "1", "1", "Sampling Frequency"},
        {"0.5", "100", "SIN", "1", "1", "Sampling Frequency"},
        {"8000", "0", "TRI", "1", "1", "Signal Frequency"},
        {"8000", "9000", "SAW", "1", "1", "Signal Frequency"},
        {"8000", "100", "SIN", "1e999", "1", "Magnitude"},
    };
    for (const Case& c : cases) {
        doc.m_params.SetCount("SIGGEN", 0);
        Part("SIGGEN", "S1",
             {{6, c.rate}, {7, c.freq}, {8, c.code}, {9, c.magnitude}, {10, c.length}});
        // 8000 Hz for 1 s would be 8000 samples, more than the default 4096. That just one message
        // is expected, about the parameter, shows that parameters are checked before the size.
        const Result r = Evaluate("S1");
        EXPECT_FALSE(r.desc.IsValid()) << c.message;
        EXPECT_EQ(r.messages,
                  std::vector<std::string>{c.message + " of SIGGEN (S1) is out of range.  \r\n"
                                                       "Change parameters of S1  "});
        EXPECT_EQ(r.outL[0], 7.0) << "an invalid signal writes nothing";
    }
}

TEST_F(SourceEvaluators, ASignalLongerThanTheArraysIsRefusedAndItsSizeNoted) {
    Part("SIGGEN", "S1", {{6, "1000"}, {7, "10"}, {8, "SIN"}, {9, "1"}, {10, "0.2"}});
    const Result r = Evaluate("S1", 16, 100);
    EXPECT_FALSE(r.desc.IsValid());
    // 1000 Hz x 0.2 s = 200 samples against arrays of 100. The needed size is reported although
    // the signal is refused.
    EXPECT_EQ(r.required, 200);
    EXPECT_EQ(r.messages, std::vector<std::string>{
                              "The signal of S1 is longer than the simulation arrays hold.  "});
    EXPECT_EQ(r.outL[0], 7.0);
}

TEST_F(SourceEvaluators, TxtInDeliversTheNumbersOfItsFile) {
    // Mixes \r\n, a lone \n, leading spaces, a tab and an exponent, so any white space must
    // separate numbers and 3e2 must read as 300.
    const std::string path = Write("in.txt", "1.5\r\n-2\n  3e2\t4\r\n");
    Part("TXTIN", "T1", {{2, path}, {3, "in.txt"}, {8, "8000"}});
    const Result r = Evaluate("T1", 10);
    ExpectDescriptor(r.desc, {8000, 16, 1, 4, 2 * 4 + 84, 8, 1, 1});
    EXPECT_EQ(std::vector<double>(r.outL.begin(), r.outL.begin() + 4),
              (std::vector<double>{1.5, -2, 300, 4}));
    EXPECT_EQ(std::vector<double>(r.srcL.begin(), r.srcL.begin() + 4),
              (std::vector<double>{1.5, -2, 300, 4}));
    for (int i = 4; i < 10; ++i)
        EXPECT_EQ(r.outL[i], 0.0) << i;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(r.outR[i], 0.0) << i;
    EXPECT_EQ(r.runLength, 10);
}

TEST_F(SourceEvaluators, TxtInLongerThanTheRunRaisesIt) {
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += std::to_string(i % 7) + "\n";
    Part("TXTIN", "T1", {{2, Write("long.txt", text)}, {3, "long.txt"}, {8, "22050"}});
    // The 5000 samples lie between the run length of 2048 and the capacity of 8192, so the run
    // grows and the signal is still accepted.
    const Result r = Evaluate("T1", 2048, 8192);
    EXPECT_EQ(r.desc.nSamples, 5000);
    EXPECT_EQ(r.runLength, 5000);
    // 4999 % 7 is 1, which differs from both the cleared value 0 and the fill value 7, so only a
    // delivered sample passes.
    EXPECT_EQ(r.outL[4999], 4999 % 7);
}

TEST_F(SourceEvaluators, TxtInRefusedInputs) {
    const std::string illegal = Write("bad.txt", "1 2\nx 3\n");
    const std::string good = Write("good.txt", "1 2 3");
    struct Case {
        const char* name;
        std::string path, file, rate;
        std::string message;
    };
    // Each row breaks one thing. The last one names a readable file, so its refusal comes from the
    // rate alone.
    const Case cases[] = {
        {"no file", "", "", "8000", "Input file name of T1 is not defined!!  "},
        {"illegal", illegal, "bad.txt", "8000", sigsrc::kIllegalTextMessage},
        {"rate", good, "good.txt", "abc",
         "Sampling Frequency of TXTIN (T1) is out of range.  \r\nChange parameters of T1  "},
    };
    for (const Case& c : cases) {
        doc.m_params.SetCount("TXTIN", 0);
        Part("TXTIN", "T1", {{2, c.path}, {3, c.file}, {8, c.rate}});
        const Result r = Evaluate("T1");
        EXPECT_FALSE(r.desc.IsValid()) << c.name;
        EXPECT_EQ(r.messages, std::vector<std::string>{c.message}) << c.name;
        // A request is kept for a file that is named but not found; an undefined name, bad
        // contents or a bad rate gives a message instead.
        EXPECT_TRUE(r.requests.empty()) << c.name;
        EXPECT_EQ(r.outL[0], 7.0) << c.name;
    }
}

TEST_F(SourceEvaluators, AMissingFileIsRequestedByItsName) {
    const std::string txt = (dir / "gone" / "lost.txt").string();
    const std::string wav = (dir / "gone.wav").string();
    Part("TXTIN", "T1", {{2, txt}, {3, "lost.txt"}, {8, "8000"}});
    Part("WAVIN", "W1", {{2, wav}, {3, ""}});
    const Result t = Evaluate("T1");
    EXPECT_FALSE(t.desc.IsValid());
    // The reverse of the refusals: a missing file leaves a request and no message.
    EXPECT_TRUE(t.messages.empty());
    ASSERT_EQ(t.requests.size(), 1u);
    EXPECT_STREQ(t.requests[0].keyword, "TXTIN");
    EXPECT_EQ(t.requests[0].partsNo, "T1");
    EXPECT_EQ(t.requests[0].path, txt.c_str());
    EXPECT_EQ(t.requests[0].name, "lost.txt");
    // The indexes of the record's strings that hold the path and the name, the same 2 and 3 that
    // were filled above.
    EXPECT_EQ(t.requests[0].pathString, 2);
    EXPECT_EQ(t.requests[0].nameString, 3);
    EXPECT_EQ(t.requests[0].filter, sigsrc::kTextFilter);
    // Without a file-name string the name comes from the path.
    const Result w = Evaluate("W1");
    ASSERT_EQ(w.requests.size(), 1u);
    EXPECT_EQ(w.requests[0].name, "gone.wav");
    EXPECT_EQ(w.requests[0].filter, sigsrc::kWaveFilter);
    EXPECT_EQ(w.outL[0], 7.0);
}

TEST_F(SourceEvaluators, WavInFilesOfEightAndSixteenBitsMonoAndStereo) {
    struct Case {
        const char* name;
        int bits, channels;
        std::vector<double> left, right;
        const char* select;
        std::vector<int> desc; // by hand: RIFF size 36 + data (+ pad), data bytes
    };
    // An odd data size is padded to even in the RIFF size but not in the data bytes: 3 bytes give
    // 36 + 3 + 1 = 40 and 3. For 16-bit stereo, 3 samples x 2 channels x 2 bytes = 12, and 36 + 12
    // = 48.
    const Case cases[] = {
        {"8-bit mono", 8, 1, {-128, 0, 127, 5}, {}, "1", {11025, 8, 1, 4, 40, 4, 1, 1}},
        {"8-bit mono odd", 8, 1, {1, -1, 100}, {}, "2", {11025, 8, 1, 3, 40, 3, 2, 1}},
        {"16-bit mono", 16, 1, {-32768, 32767}, {}, "1", {11025, 16, 1, 2, 40, 4, 1, 1}},
        {"16-bit stereo",
         16,
         2,
         {1000, -2000, 32767},
         {-1, 0, 5},
         "2",
         {11025, 16, 2, 3, 48, 12, 2, 1}},
        {"8-bit stereo", 8, 2, {10, 20}, {-30, -40}, "1", {11025, 8, 2, 2, 40, 4, 1, 1}},
    };
    for (const Case& c : cases) {
        const std::string path = (dir / "in.wav").string();
        // A null right channel goes with the mono cases. ASSERT ends the test on a failed write,
        // as the same path is reused and the previous case's file could otherwise be read.
        ASSERT_EQ(sigformats::WriteWave(path.c_str(), 11025, c.bits, c.channels, c.left.data(),
                                        c.right.empty() ? nullptr : c.right.data(),
                                        static_cast<int>(c.left.size())),
                  sigformats::WavStatus::Ok);
        doc.m_params.SetCount("WAVIN", 0);
        Part("WAVIN", "W1", {{2, path}, {3, "in.wav"}, {14, c.select}});
        // A run of 8 is longer than every case's signal, so the cleared tail is checked each time.
        const Result r = Evaluate("W1", 8);
        ExpectDescriptor(r.desc, c.desc);
        const size_t n = c.left.size();
        EXPECT_EQ(std::vector<double>(r.outL.begin(), r.outL.begin() + n), c.left) << c.name;
        EXPECT_EQ(std::vector<double>(r.srcL.begin(), r.srcL.begin() + n), c.left) << c.name;
        // Mono files leave the right arrays at zero. The channel choice only reaches the
        // descriptor: with "2" chosen, a stereo file still delivers left to outL and right to
        // outR.
        const std::vector<double> right = c.right.empty() ? std::vector<double>(n, 0.0) : c.right;
        EXPECT_EQ(std::vector<double>(r.outR.begin(), r.outR.begin() + n), right) << c.name;
        EXPECT_EQ(std::vector<double>(r.srcR.begin(), r.srcR.begin() + n), right) << c.name;
        for (size_t i = n; i < 8; ++i) {
            EXPECT_EQ(r.outL[i], 0.0) << c.name;
            EXPECT_EQ(r.outR[i], 0.0) << c.name;
        }
    }
}

TEST_F(SourceEvaluators, WavInRefusesWhatTheReaderRefuses) {
    // RIFF and WAVE stand at their proper offsets, 0 and 8, but no valid chunk follows, so the
    // refusal has to come from reading further than the signature.
    const std::string text = Write("text.wav", "RIFF....WAVEnot really");
    Part("WAVIN", "W1", {{2, text}, {3, "text.wav"}});
    Part("WAVIN", "W2", {{2, ""}, {3, "x.wav"}});
    const Result r = Evaluate("W1");
    EXPECT_FALSE(r.desc.IsValid());
    ASSERT_EQ(r.messages.size(), 1u);
    // rfind with position 0 tests for a prefix: the message must begin with the file's name, and
    // the reader's own wording after it is left open.
    EXPECT_EQ(r.messages[0].rfind("text.wav ", 0), 0u) << r.messages[0];
    EXPECT_EQ(Evaluate("W2").messages,
              std::vector<std::string>{"Input file name of W2 is not defined!!  "});
}

TEST_F(SourceEvaluators, LineInDeliversTheRunsBlock) {
    auto block = std::make_unique<LineInBlock>();
    // Two ramps of different slope and sign, so swapped channels or a shifted start would show at
    // the samples checked below.
    for (int i = 0; i < LineInBlock::kSamples; ++i) {
        block->left[i] = i;
        block->right[i] = -2.0 * i;
    }
    Part("LINEIN", "L1", {{19, "2"}});
    // Set up by hand because Evaluate has no way to pass a line-in block.
    std::vector<double> srcL(4096, 7), srcR(4096, 7), outL(4096, 7), outR(4096, 7);
    RunOptions options;
    options.runLength = 100;
    options.capacity = 4096;
    // A raw pointer: the block must stay alive until the evaluation is done.
    options.lineIn = block.get();
    RunContext ctx(doc, options);
    const SignalDescriptor d =
        EvaluatePart(ctx, "L1", {srcL.data(), srcR.data(), outL.data(), outR.data()});
    // All 2048 samples of the block are delivered although the run asked for 100, and both byte
    // counts are 0, as no file stands behind the signal. The selected channel comes from string
    // 19.
    ExpectDescriptor(d, {48000, 16, 2, 2048, 0, 0, 2, 1});
    for (int i : {0, 1, 1000, 2047}) {
        EXPECT_EQ(outL[i], i);
        EXPECT_EQ(outR[i], -2.0 * i);
        EXPECT_EQ(srcL[i], i);
    }
    // The first element past the block keeps its fill value, so nothing is written beyond the 2048
    // samples.
    EXPECT_EQ(outL[2048], 7.0);
    EXPECT_EQ(ctx.RunLength(), 2048);
}

} // namespace
