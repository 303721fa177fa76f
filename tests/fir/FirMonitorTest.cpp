// The monitors of the designed FIR parts: title and parameter lines from the
// record as stored, the response of the taps they design (quantised when
// asked) in the plot, a failed check's red line with its box once per type,
// the Remez failure lines, the boxes raised while drawing shown once per
// condition and never while printing, and Scale Change on each record kind.
#include <gtest/gtest.h>

#include <cmath>

#include "fir/EqParts.h"
#include "fir/FirFilView.h"
#include "fir/RmzParts.h"
#include "fir/WinParts.h"
#include "fir/dsp/FirDsp.h"
#include "iir/plot/ResponsePlot.h"
#include "res/resource.h"
#include "tests/fir/FirTestSupport.h"

namespace {

using namespace fir_test;
using firdsp::FilterBand;

// Shared by the error lines and the gain curve. They are told apart by the kind of drawing record:
// TextsIn looks at texts, GainStrokes at LineTo calls.
constexpr COLORREF kRed = RGB(255, 0, 0);

// Lets table-driven tests open a monitor by keyword and look at its drawing. Open maps the keyword
// to a view class, DrawView paints it, and GainStrokes takes the curve out of the recorded calls,
// so two drawings can be compared point by point.
class FirMonitorTest : public FirFixture {
  protected:
    // The monitor of a type, titled with the parts number.
    CWnd* Open(const char* keyword, const char* title) {
        // Monitor needs its view class at compile time, hence one branch per keyword. Comparing as
        // std::string compares the text rather than pointers. An unknown keyword fails the test
        // and gives null, so a new type has to be added here before a table can use it.
        const std::string k = keyword;
        if (k == "WINLPF") return Monitor<CWinLpfView>(title);
        if (k == "WINHPF") return Monitor<CWinHpfView>(title);
        if (k == "WINBPF") return Monitor<CWinBpfView>(title);
        if (k == "WINBRF") return Monitor<CWinBrfView>(title);
        if (k == "RMZLPF") return Monitor<CRmzLpfView>(title);
        if (k == "RMZHPF") return Monitor<CRmzHpfView>(title);
        if (k == "RMZBPF") return Monitor<CRmzBpfView>(title);
        if (k == "RMZBRF") return Monitor<CRmzBrfView>(title);
        if (k == "GRAEQ") return Monitor<CGraEqView>(title);
        if (k == "PARAEQ") return Monitor<CParaEqView>(title);
        if (k == "FIRFIL") return Monitor<CFirFilView>(title);
        ADD_FAILURE() << keyword;
        return nullptr;
    }
    std::unique_ptr<Drawing> DrawView(CWnd* v, bool printing = false) {
        // The cast is unchecked. It holds for what Open returns, since its branches create views.
        return Draw(static_cast<CView*>(v), printing);
    }
    // The red strokes of a drawing: the gain curve.
    static std::vector<std::vector<CPoint>> GainStrokes(const Drawing& d) {
        std::vector<std::vector<CPoint>> out;
        // Keeps the logical points, which do not depend on how the device maps them.
        for (const fw::GdiRecord& r : d.dc.RecordsOf(fw::GdiCall::LineTo))
            if (r.penColour == kRed) out.push_back(r.logical);
        return out;
    }
};

TEST_F(FirMonitorTest, TitleAndParameterLinesShowTheRecordAsStored) {
    const struct {
        const char* keyword;
        const char* title;
        const char* params;
    } cases[] = {
        {"WINLPF", "Parts Name:WINLPF(FIR type LPF by Window Function Algorithm), Parts Number:M1",
         "Sampling:22050[Hz], Cutoff:1000[Hz], Tap Count:100, Kaiser Constant:7, Quantize:Off"},
        {"WINBRF", "Parts Name:WINBRF(FIR type BRF by Window Function Algorithm), Parts Number:M1",
         "Sampling:22050[Hz], Cutoff1:2000[Hz], Cutoff2:6000[Hz], Tap Count:100, Kaiser "
         "Constant:7, Quantize:Off"},
        {"RMZHPF", "Parts Name:RMZHPF(FIR type HPF by Remez Algorithm), Parts Number:M1",
         "Sampling:22050[Hz], Cutoff1:1000[Hz], Cutoff2:2000[Hz], Tap Count:100, "
         "Attenuate:-100[dB], Ripple Factor:0.1, Quantize:Off"},
        {"RMZBPF", "Parts Name:RMZBPF(FIR type BPF by Remez Algorithm), Parts Number:M1",
         "Sampling:22050[Hz], Fc1:1000[Hz], Fc2:2000[Hz], Fc3:4000[Hz], Fc4:5000[Hz], Taps:100, "
         "Attenuate:-100[dB], Ripple:0.1, Quantize:Off"},
        {"GRAEQ", "Parts Name:GRAEQ(Graphic Equalizer), Parts Number:M1",
         "Sampling Frequency:22050[Hz], Quantize:Off"},
        {"PARAEQ", "Parts Name:PARAEQ(Parametric Equalizer), Parts Number:M1",
         "Sampling Frequency:22050[Hz], Quantize:Off"},
    };
    // The expected lines come from untouched records, so they also pin the default parameters of
    // these types.
    for (const auto& c : cases) {
        CWnd* v = Open(c.keyword, "M1");
        auto d = DrawView(v);
        EXPECT_EQ(d->At(10, 15), c.title);
        EXPECT_EQ(d->At(10, 35), c.params);
        // Bits within 4 to 32 are shown as typed, others as Off.
        const int bits = std::string(c.keyword).find("EQ") != std::string::npos ? 23 : 16;
        // The number decides whether quantisation is on, but the text is what gets drawn: " 8x"
        // counts as 8, within the limits, and appears with its blank and its letter. 33 and 3 lie
        // just outside the range and read as Off.
        for (auto [stored, shown] : {std::pair{"32", "Quantize:32[bits]"},
                                     {" 8x", "Quantize: 8x[bits]"},
                                     {"33", "Quantize:Off"},
                                     {"3", "Quantize:Off"}}) {
            Str(c.keyword, "M1", bits) = stored;
            const std::string line = DrawView(v)->At(10, 35);
            // The bit count ends the line, so cutting at the last "Quantize:" leaves the other
            // parameters out of the comparison.
            EXPECT_EQ(line.substr(line.rfind("Quantize:")), shown) << c.keyword << " " << stored;
        }
        // The log is read after five drawings of the type. The equalisers' single entry therefore
        // also shows that later paints did not repeat the box, and the other types must stay
        // silent even at 32 bits.
        Str(c.keyword, "M1", bits) = "0";
        // A flat equaliser's centre tap is 1, beyond 32-bit fixed point.
        EXPECT_EQ(Boxes(), bits == 23 ? std::vector<std::string>{"M1 has Quantization Error!! "
                                                                 "\r\nDecrease the bits for "
                                                                 "Quantization.  \r\nThe "
                                                                 "integer has exceeded the "
                                                                 "limit. "}
                                      : std::vector<std::string>{})
            << c.keyword;
    }
    // The Remez monitors add their two hints under the plot.
    auto d = DrawView(Open("RMZLPF", "R1"));
    EXPECT_EQ(d->At(70, 380), "In case you could not get good characteristics, ");
    EXPECT_EQ(d->At(70, 400), "Do 'Tap Count Estimation' or change parameters.");
    EXPECT_TRUE(d->TextsIn(kRed).empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FirMonitorTest, ThePlotIsTheResponseOfTheDesignedTapsQuantisedAsAsked) {
    // RMZHPF with 100 taps designs 99; 10 bits quantise them.
    CWnd* v = Open("RMZHPF", "R1");
    // Ten bits, a logarithmic axis and a start of 20 Hz are set together so that the plot has to
    // honour them all. The start must move as well, because a logarithmic axis cannot begin at 0.
    Str("RMZHPF", "R1", 16) = "10";
    Str("RMZHPF", "R1", 15) = "1"; // logarithmic axis
    Str("RMZHPF", "R1", 11) = "20";
    double h[400];
    const double fc[4] = {1000, 2000, 0, 0};
    // An assertion that ends the test, because the comparison below means nothing without designed
    // taps.
    ASSERT_TRUE(
        firdsp::DesignRemezFilter(FilterBand::Hpf, 22050, fc, 100, -100, 0.1, h).status.ok());
    // Ten bits are a sign and nine fraction bits, so the step is 1/512. A tap of 0.1 gives 51.2,
    // is cut to 51 and becomes 0.0996.
    for (double& t : h)
        t = std::trunc(t * 512) / 512;
    double gain[400], phase[400];
    firdsp::ComputeResponseLog(22050, 20, h, 99, gain, phase);
    Drawing want;
    // The expected curve is drawn by the plot code into a second recorder. Origin, limits and the
    // 160 and 20 of the vertical scale must equal the monitor's own, or the points differ although
    // the response is right.
    DrawResponseLog(&want.dc, 50, 105, 22050, 20, 160, 20, gain, phase);
    const auto got = DrawView(v);
    EXPECT_EQ(GainStrokes(*got), GainStrokes(want));
    // Two drawings without any curve would also compare equal, so the expected one must have
    // strokes.
    EXPECT_FALSE(GainStrokes(want).empty());
}

struct CheckCase {
    const char* keyword;
    // Record string number and the text to put there. Strings not named keep their defaults.
    std::vector<std::pair<int, const char*>> strings;
    const char* line;
    bool nyquist; // the Nyquist box has a text of its own
};

// A type's box is shown once, so the table uses eight different keywords: a second row for the
// same type would find its box already spent.
TEST_F(FirMonitorTest, AFailedCheckDrawsItsLineAlwaysAndItsBoxOncePerType) {
    // The box breaks the sentence over two lines, so it cannot be built from the red line as the
    // other boxes are.
    const std::string nyquistBox =
        "Cutoff frequency needs to be   \r\nsmaller than Nyquist frequency!!  \r\nChange "
        "parameters of M1";
    const char* nyquist = "Cutoff frequency needs to be smaller than Nyquist frequency!!";
    // Several rows sit on the limit itself. 11025 is exactly half of 22050 and is refused, and so
    // are two equal cutoffs of 2000. The others go past a stated limit, such as 500 taps against
    // 400.
    const CheckCase cases[] = {
        {"WINLPF", {{3, "11025"}}, nyquist, true},
        {"WINBPF", {{3, "6000"}}, "Fc2 needs to be bigger than Fc1!!", false},
        {"WINHPF", {{7, "500"}}, "Tap Count needs to be 1 to 400!!", false},
        {"WINBRF", {{8, "1000"}}, "Kaiser Constant needs to be 0 to 700!!", false},
        {"RMZLPF", {{3, "2000"}, {4, "2000"}}, "Fc2 needs to be bigger than Fc1!!", false},
        // Fc3 <= Fc2 and Fc4 <= Fc3: the Fc4 check comes first.
        {"RMZBPF", {{5, "1500"}, {6, "1400"}}, "Fc4 needs to be bigger than Fc3!!", false},
        {"RMZBRF", {{6, "11025"}}, nyquist, true},
        {"RMZHPF", {{2, "0"}}, "Sampling Frequency needs to be a positive number!!", false},
    };
    for (const CheckCase& c : cases) {
        CWnd* v = Open(c.keyword, "M1");
        for (auto [i, text] : c.strings)
            Str(c.keyword, "M1", i) = text;
        const std::string box =
            c.nyquist ? nyquistBox : std::string(c.line) + "  \r\nChange parameters of M1";
        // The red line is expected in both passes and the box in the first alone.
        for (int pass = 0; pass < 2; ++pass) {
            auto d = DrawView(v);
            EXPECT_EQ(d->TextsIn(kRed), (std::vector<Drawing::Text>{{40, 85, c.line}}))
                << c.keyword;
            // The red must not leak into later text, so the context has to end up with black text
            // again.
            EXPECT_EQ(d->dc.GetTextColor(), RGB(0, 0, 0));
            EXPECT_EQ(d->At(70, 380), "") << c.keyword << ": no hints without a design";
            // A second drawing of the same type shows no box.
            EXPECT_EQ(Boxes(), pass ? std::vector<std::string>{} : std::vector<std::string>{box})
                << c.keyword;
        }
    }
    // Printing shows no box and keeps the help entry for the screen.
    Str("GRAEQ", "G1", 3) = "900";
    DrawView(Open("GRAEQ", "G1"), true);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FirMonitorTest, TheMissingPartsNumberHasItsLongBoxOncePerType) {
    // One type stands for each design group: window, Remez and equaliser.
    for (const char* keyword : {"WINLPF", "RMZBRF", "PARAEQ"}) {
        CWnd* v = Open(keyword, "");
        for (int pass = 0; pass < 2; ++pass) {
            auto d = DrawView(v);
            EXPECT_EQ(d->TextsIn(kRed), (std::vector<Drawing::Text>{
                                            {40, 85, "No Parts Number for this component!!"}}));
        }
        // The equaliser draws the red line like the others but raises no box. The log is read
        // after both passes, so a count of 1 also means that the second paint added nothing.
        const bool helped = std::string(keyword) != "PARAEQ";
        EXPECT_EQ(Boxes().size(), helped ? 1u : 0u) << keyword;
    }
}

TEST_F(FirMonitorTest, AFailedRemezDesignDrawsItsLinesAndPlotsItsTaps) {
    // The third flag marks the case with one more line of advice, which the band-pass draws and
    // the low-pass does not.
    const struct {
        const char* keyword;
        std::vector<std::pair<int, const char*>> strings;
        bool third;
    } cases[] = {
        {"RMZLPF", {{7, "4"}, {10, "10"}}, false}, // taps below 0.0001
        {"RMZLPF", {{10, "1e-9"}}, false},         // no convergence in 40 passes
        {"RMZBPF", {{7, "10"}, {10, "10"}}, true},
    };
    for (const auto& c : cases) {
        CWnd* v = Open(c.keyword, "R1");
        for (auto [i, text] : c.strings)
            Str(c.keyword, "R1", i) = text;
        auto d = DrawView(v);
        std::vector<Drawing::Text> red = {{110, 90, "Failed to generate coefficients!!"},
                                          {110, 120, "Do 'Tap Count Estimation'"}};
        if (c.third) red.push_back({110, 150, "or Change Cutoff Frequency"});
        EXPECT_EQ(d->TextsIn(kRed), red) << c.keyword;
        // The hints are present here, whereas a failed parameter check leaves them out: the design
        // did run.
        EXPECT_EQ(d->At(70, 400), "Do 'Tap Count Estimation' or change parameters.");
        EXPECT_TRUE(Boxes().empty()) << "a failed design has no box";
        ParamStore& store = doc->m_params;
        // Two rows use RMZLPF with the same number. Without the reset, the 4 taps of the first
        // would stay in the record and the second would no longer test a design that does not
        // converge.
        store.ResetRecord(c.keyword, store.FindRecord(c.keyword, "R1"));
    }
}

TEST_F(FirMonitorTest, ANarrowBandDesignsAndItsBoxShowsOncePerCondition) {
    CWnd* v = Open("WINLPF", "W1");
    Str("WINLPF", "W1", 3) = "100";
    const std::string narrow =
        "Pass(stop) band is too narrow!!  \r\nPlease change Cutoff frequency.  ";
    // Printed first, so that the single box found later proves that printing did not count as its
    // showing.
    DrawView(v, true);
    EXPECT_TRUE(Boxes().empty()) << "nothing while printing";
    // The narrow band is a warning and not a refusal: every pass must plot a curve and draw no red
    // text.
    for (int pass = 0; pass < 3; ++pass) {
        auto d = DrawView(v);
        EXPECT_TRUE(d->TextsIn(kRed).empty());
        EXPECT_FALSE(GainStrokes(*d).empty());
    }
    EXPECT_EQ(Boxes(), std::vector<std::string>{narrow});
    // The update makes the view analyse again, which allows the same box once more.
    static_cast<CView*>(v)->OnUpdate(nullptr, 0, nullptr); // analysed again
    DrawView(v);
    EXPECT_EQ(Boxes(), std::vector<std::string>{narrow});
}

TEST_F(FirMonitorTest, ScaleChangeWritesEachKindsPlotStrings) {
    const struct {
        // Number of the first of five plot strings in a row. Their place depends on the record
        // kind, with the window and Remez types sharing 11.
        const char* keyword;
        int start;
    } cases[] = {{"FIRFIL", 5}, {"WINBPF", 11}, {"RMZLPF", 11}, {"GRAEQ", 18}};
    for (const auto& c : cases) {
        CWnd* v = Open(c.keyword, "S1");
        // The record is reached before the flags are cleared, so that what Marked() reports
        // afterwards comes from the command.
        Str(c.keyword, "S1", 0);
        doc->SetModifiedFlag(FALSE);
        doc->m_bParamsOnlyModified = 0;
        // Set before the command is sent, because SendMessage does not return until the dialog has
        // been answered.
        OnDialog([&](CDialog& d) { Press(d, "OK"); });
        Command(v, ID_VIEW_SCALE_CHANGE);
        EXPECT_EQ(Str(c.keyword, "S1", c.start), "0.000000") << c.keyword;
        // The upper end of the frequency axis is half the sampling frequency: 22050 / 2.
        EXPECT_EQ(Str(c.keyword, "S1", c.start + 1), "11025.000000") << c.keyword;
        EXPECT_EQ(Str(c.keyword, "S1", c.start + 2), "160.000000") << c.keyword;
        EXPECT_EQ(Str(c.keyword, "S1", c.start + 3), "20.000000") << c.keyword;
        // The fifth string selects the axis. The response test above puts "1" there for a
        // logarithmic one, and an unchanged dialog stores 0.
        EXPECT_EQ(Str(c.keyword, "S1", c.start + 4), "0") << c.keyword;
        EXPECT_TRUE(Marked()) << c.keyword;
    }
}

} // namespace
