// FIRFIL through the part: tap files read by the monitor at every repaint
// and by the evaluator while the loaded flag is 0, with their refusals; the
// flag set only by a good read; a missing file asked for after the paint
// or the run, relocated into the record; the quantisation-error box once.
#include <gtest/gtest.h>

#include <memory>

#include "fir/FirEvaluators.h"
#include "fir/FirFilView.h"
#include "fw/wnd/Automation.h"
#include "tests/fir/EngineSupport.h"
#include "tests/fir/FirTestSupport.h"

namespace {

using namespace fir_test;
using namespace fir_engine;

// Compared byte for byte with the second red line of the monitor and with the end of a refused
// run's text, so the spelling here has to equal theirs.
const std::string kChange = "Double-click on it and Change Paramters.";

class FirFilTest : public FirFixture {
  protected:
    // The base fixture goes first because the engine parts are built on its document. The filter
    // and the monitor share the number FF1, so both work from one record. The source's 600, 22050
    // and 2 come back in the expected outputs and in the parameter line, so a change here means
    // changing those too.
    void SetUp() override {
        FirFixture::SetUp();
        parts = std::make_unique<EngineParts>(*doc);
        parts->Source(600, 22050, 2);
        parts->Filter("FIRFIL", "FF1");
        monitor = Monitor<CFirFilView>("FF1");
    }
    // Released before the base fixture takes down the document that the parts were built on.
    void TearDown() override {
        parts.reset();
        FirFixture::TearDown();
    }
    // A tap file in the test's folder, given to the part.
    std::string UseFile(const std::string& name, const std::string& bytes) {
        // String 2 takes the full path and string 3 the bare name. The loaded flag is left alone,
        // so a test that has already had a good read must clear it before the evaluator will look
        // at the new file. Binary mode keeps the line ends and the NUL byte as the case wrote
        // them, and the temporary stream is closed by the end of its statement, before anyone
        // reads.
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        Str("FIRFIL", "FF1", 2) = path.string().c_str();
        Str("FIRFIL", "FF1", 3) = name.c_str();
        return path.string();
    }
    // A reference, so clearing the flag through it reaches the record the evaluator uses.
    CoeffFileParams& Rec() { return parts->Record<CoeffFileParams>("FIRFIL", "FF1"); }

    std::unique_ptr<EngineParts> parts;
    CFirFilView* monitor = nullptr;
};

// The last line is ended too. Lines(400, "0.001") therefore shows that a final newline does not
// count as a 401st, blank tap.
std::string Lines(int n, const char* line) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string(line) + "\n";
    return s;
}

TEST_F(FirFilTest, TapFilesAreReadOrRefusedByTheMonitorAndTheEvaluator) {
    // A null refusal selects the good-read branch, where taps is the expected result; refused
    // cases leave taps empty. The number forms matter: ".001e2" must give 0.1, "-0.15e-1" must
    // give -0.015, and the closing "0" counts although no newline follows it. The NUL case passes
    // its length of 5, because a plain literal would end at the NUL and become the valid "0.5".
    const struct {
        const char* what;
        std::string bytes;
        std::vector<double> taps; // read
        const char* refusal;      // else: the monitor's red line
    } cases[] = {
        {"the help example, CR LF",
         "0.1234\r\n0.5678\r\n1.2\r\n-0.22\r\n4\r\n9.87e-2\r\n-0.15e-1\r\n0.00\r\n.111\r\n-."
         "222\r\n."
         "001e2\r\n0",
         {0.1234, 0.5678, 1.2, -0.22, 4, 0.0987, -0.015, 0, 0.111, -0.222, 0.1, 0},
         nullptr},
        {"a blank line is a zero tap", "0.5\n\n0.25\n", {0.5, 0, 0.25}, nullptr},
        {"400 lines", Lines(400, "0.001"), std::vector<double>(400, 0.001), nullptr},
        {"401 lines", Lines(401, "0.001"), {}, "Tap count of FF1 exceeds 400!!"},
        {"a million lines", Lines(1000000, "1"), {}, "Tap count of FF1 exceeds 400!!"},
        {"a plus sign", "0.1\n+0.5\n", {}, "Coefficients file of FF1 is illegal format!!"},
        {"a comma", "1,5\n", {}, "Coefficients file of FF1 is illegal format!!"},
        {"a NUL byte",
         std::string("0.5\0\n", 5),
         {},
         "Coefficients file of FF1 is illegal format!!"},
    };
    int k = 0;
    for (const auto& c : cases) {
        UseFile("taps" + std::to_string(k++) + ".txt", c.bytes);
        // A good case leaves the flag at 1, and the evaluator would then keep the previous case's
        // taps and never open this file.
        Rec().bCoeffsValid = 0;
        const auto d = Draw(monitor);
        const EngineRun run = parts->Evaluate("FF1");
        if (c.refusal) {
            EXPECT_EQ(d->TextsIn(RGB(255, 0, 0)),
                      (std::vector<Drawing::Text>{{40, 20, c.refusal}, {40, 40, kChange}}))
                << c.what;
            EXPECT_EQ(d->Texts().size(), 2u) << c.what << ": no plot";
            EXPECT_FALSE(run.desc.IsValid()) << c.what;
            // The run joins the monitor's two red lines into one text, with two blanks before the
            // line break and two at the end.
            EXPECT_EQ(run.texts,
                      std::vector<std::string>{std::string(c.refusal) + "  \r\n" + kChange + "  "})
                << c.what;
            EXPECT_EQ(Rec().bCoeffsValid, 0) << c.what << ": read again at the next run";
            continue;
        }
        const int n = static_cast<int>(c.taps.size());
        EXPECT_EQ(d->At(10, 35),
                  "Sampling Frequency:22050[Hz], Tap Count:" + std::to_string(n) + ", Quantize:Off")
            << c.what;
        ExpectFiltered(run, c.taps.data(), n, 600, 2, c.what);
        EXPECT_TRUE(run.texts.empty()) << c.what;
        EXPECT_EQ(Rec().bCoeffsValid, 1) << c.what;
        // String 12 receives the count of taps read, as text: 12 for the help example.
        EXPECT_EQ(Rec().str[12], VFormatInt(n)) << c.what;
    }
    // Refusals travel as red lines and as run texts, so neither path may have raised a message
    // box.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FirFilTest, TheLoadedFlagHoldsTheTapsOfAGoodReadUntilTheDialogsOk) {
    const std::string path = UseFile("taps.txt", "0.5\n0.5\n");
    const double half[2] = {0.5, 0.5};
    ExpectFiltered(parts->Evaluate("FF1"), half, 2, 600, 2, "first read");
    // The file changes: the monitor shows it at once, the engine keeps the
    // taps it loaded.
    std::ofstream(path, std::ios::binary) << "1\n";
    // The monitor reads the file whatever the flag says. The comma in the searched text keeps a
    // count such as 10 from matching.
    EXPECT_NE(Draw(monitor)->At(10, 35).find("Tap Count:1,"), std::string::npos);
    ExpectFiltered(parts->Evaluate("FF1"), half, 2, 600, 2, "taps kept");
    // The dialog's OK clears the flag: the next run reads the file again.
    Select("FIRFIL", "FF1");
    // The handler is set before the dialog is run, because the dialog is answered from inside that
    // call.
    OnDialog([&](CDialog& d) { Press(d, "OK"); });
    RunParameterDialog("FIRFIL");
    EXPECT_EQ(Rec().bCoeffsValid, 0);
    const double one = 1;
    ExpectFiltered(parts->Evaluate("FF1"), &one, 1, 600, 2, "read again");

    // A quantised run filters with a quantised copy; the record keeps the
    // taps as read.
    std::ofstream(path, std::ios::binary) << "0.7\n-0.7\n";
    Rec().bCoeffsValid = 0;
    Str("FIRFIL", "FF1", 10) = "4";
    // Four bits leave three for the fraction. 0.7 * 8 = 5.6 is cut to 5, and 5 / 8 = 0.625. The
    // cut goes towards zero, so -0.7 becomes -0.625 and not -0.75.
    const double q[2] = {0.625, -0.625};
    ExpectFiltered(parts->Evaluate("FF1"), q, 2, 600, 2, "4 bits");
    EXPECT_EQ(Rec().taps[0], 0.7);
}

TEST_F(FirFilTest, AMissingFileIsAskedForAfterThePaintAndAfterEachRun) {
    const std::string gone = (dir / "gone.txt").string();
    Str("FIRFIL", "FF1", 2) = gone.c_str();
    Str("FIRFIL", "FF1", 3) = "gone.txt";
    // The second pass shows that a failed read leaves nothing behind that would silence the
    // request.
    for (int pass = 0; pass < 2; ++pass) {
        const EngineRun run = parts->Evaluate("FF1");
        EXPECT_FALSE(run.desc.IsValid());
        ASSERT_EQ(run.requests.size(), 1u) << "asked for at every run until found";
        EXPECT_STREQ(run.requests[0].keyword, "FIRFIL");
        EXPECT_EQ(run.requests[0].path, gone.c_str());
        EXPECT_EQ(run.requests[0].name, "gone.txt");
        EXPECT_EQ(run.requests[0].filter, "TEXT Files (*.txt)|*.txt|All Files (*.*)|*.*||");
        EXPECT_EQ(Rec().bCoeffsValid, 0);
    }

    // The monitor plots an empty filter and asks once the paint is over.
    const auto found = dir / "found.txt";
    std::ofstream(found, std::ios::binary) << "0.25\n";
    // Queued ahead of the paint, since the file dialog takes its answer later, when the idle loop
    // runs.
    fw::QueueFileDialogAnswer(found.string());
    const auto d = Draw(monitor);
    EXPECT_NE(d->At(10, 35).find("Tap Count:0,"), std::string::npos);
    EXPECT_TRUE(Boxes().empty()) << "nothing asked inside the paint";
    fw::automation::RunUntilIdle();
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "gone.txt can not be found!!  \r\nPlease point out its location.  "});
    EXPECT_EQ(Str("FIRFIL", "FF1", 2), found.string().c_str());
    EXPECT_EQ(Str("FIRFIL", "FF1", 3), "found.txt");
    EXPECT_TRUE(Marked()) << "the schematic keeps the new location";
    const double quarter = 0.25;
    // The flag stayed 0 through the failed runs, so this run reads the relocated file without any
    // reset.
    ExpectFiltered(parts->Evaluate("FF1"), &quarter, 1, 600, 2, "relocated");

    // A cancelled search is not asked again at the next repaint.
    Str("FIRFIL", "FF1", 2) = gone.c_str();
    // An empty answer plays the part of Cancel. String 2 has been pointed back at the missing
    // file, so the paint has something to search for again.
    fw::QueueFileDialogAnswer("");
    Draw(monitor);
    fw::automation::RunUntilIdle();
    EXPECT_EQ(Boxes().size(), 1u);
    Draw(monitor);
    fw::automation::RunUntilIdle();
    // Boxes() hands over the log and empties it, so this sees just what came after the previous
    // check.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FirFilTest, WithoutAFileTheMonitorAndTheRunSaySo) {
    const auto d = Draw(monitor);
    EXPECT_EQ(d->TextsIn(RGB(255, 0, 0)),
              (std::vector<Drawing::Text>{{40, 20, "Coefficients file of FF1 is not defined!!"},
                                          {40, 40, kChange}}));
    const EngineRun run = parts->Evaluate("FF1");
    EXPECT_FALSE(run.desc.IsValid());
    // Unlike a refused file, an undefined one gives the run a single line, without the advice that
    // the monitor still draws.
    EXPECT_EQ(run.texts,
              std::vector<std::string>{"Coefficients file of FF1 is not defined!!  "});
}

TEST_F(FirFilTest, TheOverflowBoxShowsOncePerConditionAndNeverWhilePrinting) {
    // A tap of 4 at 32 bits needs 4 * 2^31 = 2^33, far above the largest signed 32-bit value, so
    // it is sure to overflow.
    UseFile("big.txt", "4\n");
    Str("FIRFIL", "FF1", 10) = "32";
    const std::string box = "FF1 has Quantization Error!! \r\nDecrease the bits for "
                            "Quantization.  \r\nThe integer has exceeded the limit. ";
    // Printing comes first to show that it does not use up the one showing: the screen paint below
    // must still raise the box.
    Draw(monitor, true);
    EXPECT_TRUE(Boxes().empty());
    const auto d = Draw(monitor);
    EXPECT_EQ(d->At(10, 35), "Sampling Frequency:22050[Hz], Tap Count:1, Quantize:32[bits]");
    Draw(monitor); // the repaint that closing the box causes
    EXPECT_EQ(Boxes(), std::vector<std::string>{box});
    // An update starts a new analysis, after which the same condition may be reported once more.
    monitor->OnUpdate(nullptr, 0, nullptr); // analysed again
    Draw(monitor);
    EXPECT_EQ(Boxes(), std::vector<std::string>{box});
}

} // namespace
