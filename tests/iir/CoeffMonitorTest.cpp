// The monitors of BIQUAD, BIQUAD8, IIRFIL and the equalisers: their lines,
// the red lines of a coefficient file that cannot be read (a missing one
// asked for after the paint, a cancelled search told), the response they
// plot (points worked out by hand), the boxes each told once, Scale Change,
// and the equaliser reports Save Coefficients writes, byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "iir/coeff/CoeffViews.h"
#include "res/resource.h"
#include "tests/iir/CoeffPartFixture.h"

using namespace coeff_test;
using block_test::Drawing;
using iir_test::Curve;

namespace {

// Adds the one thing the shared fixture lacks for these tests: a way to send a menu command to a
// monitor. A typical test fills a record through Str or SetStrings, opens a view on it, draws into
// a log and then reads back texts, curve points and message boxes.
class CoeffMonitorTest : public CoeffPartFixture {
  protected:
    // SendMessage returns once the handler has run, including a modal dialog it opens. File dialog
    // answers and OnDialog callbacks must therefore be in place before this call, and results can
    // be checked right after it.
    void Command(CView* v, UINT id) { v->SendMessage(WM_COMMAND, id); }
};

// The plot maps 20 dB to y 105 and 1.5 pixels per dB below (160 dB over 240
// pixels); point i of the linear axis lies at x = 50 + trunc(i 400 / 180).
int GainY(double db) {
    // The cast drops the fraction of the pixel offset: 0 dB gives 105 + 30 = 135, and -5.31 dB
    // gives 37.97, so 105 + 37 = 142. Nothing is clamped, so a gain above 20 dB gives a y smaller
    // than 105.
    return 105 + static_cast<int>((20.0 - db) * 1.5);
}

// Covers the BIQUAD monitor with quantisation off, then at 32 bits with coefficients that fit,
// then with one that overflows. The order matters, because each stage builds on the record left by
// the one before.
TEST_F(CoeffMonitorTest, BiquadShowsItsSectionAndPlotsItsResponse) {
    const auto d = Draw(Open("BIQUAD", "BQ1"));
    EXPECT_EQ(TextAt(*d, 10, 15), "Parts Name:BIQUAD(2nd Order IIR Filter), Parts Number:BQ1");
    EXPECT_EQ(TextAt(*d, 10, 35), "Sampling:22050[Hz], a0:0.2, a1:0.5, a2:0.2, b1:-0.2, b2:0.1, "
                                  "Quantize:Off");
    // At 0 Hz H = 0.9 / 0.9 (0 dB); at fs/4 (point 90) z^-1 = -j:
    // |-0.5j| / |0.9 + 0.2j| = 0.5423, -5.31 dB.
    const std::vector<CPoint> gain = Curve(*d, kRed);
    ASSERT_EQ(gain.size(), 182u);
    EXPECT_EQ(gain[0], CPoint(50, GainY(0.0)));
    // Point 90 of 180 is half the axis, so x = 50 + 200 = 250. With the axis ending at 11025 Hz a
    // point is 61.25 Hz, which puts point 90 at 5512.5 Hz, a quarter of the sampling rate. The
    // expected y is 142.
    EXPECT_EQ(gain[90], CPoint(250, GainY(20 * std::log10(0.5 / std::hypot(0.9, 0.2)))));
    EXPECT_TRUE(Boxes().empty());

    // 32 bits: the pass-through sections are no coefficients and do not
    // overflow; a coefficient of 1.5 does, told once per coefficients.
    Str("BIQUAD", "BQ1", 13) = "32";
    CView* v = Open("BIQUAD", "BQ1");
    const std::string line = TextAt(*Draw(v), 10, 35);
    // The tail "Quantize:32[bits]" is 17 characters long. Comparing only the tail keeps the check
    // independent of how the coefficients before it are printed.
    EXPECT_EQ(line.substr(line.size() - 17), "Quantize:32[bits]");
    EXPECT_TRUE(Boxes().empty());
    // At 32 bits the scale is 2^31, so 1.5 becomes 3221225472, above the largest signed 32-bit
    // value of 2147483647.
    Str("BIQUAD", "BQ1", 4) = "1.5";
    Draw(v);
    // The second drawing meets the same overflow. The single box expected below shows that a
    // repaint does not tell it again.
    Draw(v);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"BQ1 has Quantization Error!! \r\nDecrease the "
                                                "bits for Quantization.  \r\nThe integer has "
                                                "exceeded the limit. "});
}

// The message on the monitor has to appear at each drawing, while the box may appear only at the
// first, hence two passes before the boxes are counted.
TEST_F(CoeffMonitorTest, BiquadWithoutPartsNumberSaysSoInTheTextColourAndPlotsNothing) {
    CView* v = Open("BIQUAD", "");
    for (int k = 0; k < 2; ++k) {
        const auto d = Draw(v);
        EXPECT_EQ(TextAt(*d, 40, 85), "No Parts Number for this component!!");
        EXPECT_EQ(ColourAt(*d, 40, 85), RGB(0, 0, 0));
        EXPECT_TRUE(Curve(*d, kRed).empty());
    }
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 matches only at the start of the string, so this is a prefix test and
    // the rest of the help text is free to change.
    EXPECT_EQ(boxes[0].rfind("No Parts Number for this component. Please note", 0), 0u);
}

// The red lines of a coefficient file that cannot be read, through both
// monitors: no title, no plot.
TEST_F(CoeffMonitorTest, AFileThatCannotBeReadGetsItsRedLinesAndNoPlot) {
    // A directory with a file's name exists but cannot be read as a file. That reaches the "can
    // not be opened" line instead of the one for a missing file, which would start a search.
    std::filesystem::create_directory(folder.Path("dir.txt"));
    // The detail line is filled only when the text was read and refused. It gives the stored name,
    // not the full path, and counts lines from 1: in d.txt the first line is accepted and the
    // second is reported.
    const struct {
        const char* keyword;
        std::string path, name;
        const char* first;  // after "Coefficients file of P1"
        std::string detail; // at (40, 60)
    } cases[] = {
        {"BIQUAD8", "", "", " is not defined!!", "(none)"},
        {"IIRFIL", "", "", " is not defined!!", "(none)"},
        {"BIQUAD8", Write("b8.txt", "1 2 x"), "b8.txt", " is illegal format!!",
         "b8.txt: line 1: not a decimal number"},
        {"IIRFIL", Write("d.txt", "a0 = 1\nb1 = 2\n"), "d.txt", " is illegal format!!",
         "d.txt: line 2: no coefficient name"},
        {"BIQUAD8", folder.Path("dir.txt"), "dir.txt", " can not be opened!!", "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword + std::string(c.first));
        // Cases with the same keyword share record P1. Path and name are both written each time,
        // even when empty, so nothing of the previous case remains.
        SetStrings(c.keyword, "P1", {{2, c.path}, {3, c.name}});
        const auto d = Draw(Open(c.keyword, "P1"));
        EXPECT_EQ(TextAt(*d, 40, 20), std::string("Coefficients file of P1") + c.first);
        EXPECT_EQ(ColourAt(*d, 40, 20), kRed);
        EXPECT_EQ(TextAt(*d, 40, 40), "Double-click on it and Change Paramters.");
        EXPECT_EQ(TextAt(*d, 40, 60), c.detail);
        EXPECT_EQ(TextAt(*d, 10, 15), "(none)");
        EXPECT_TRUE(Curve(*d, kRed).empty());
        // A prompt for a missing file would be put up only after the paint, at idle. Running the
        // queue first makes the empty box list prove that none of these errors asks for a file.
        fw::automation::RunUntilIdle();
        EXPECT_TRUE(Boxes().empty());
    }
}

// Follows one missing file through its states: not found, search cancelled, asked again after an
// update, and found. The document must stay unmodified until a file has really been pointed out.
TEST_F(CoeffMonitorTest, AMissingFileIsAskedForAfterThePaintAndACancelSaysSo) {
    for (const char* keyword : {"BIQUAD8", "IIRFIL"}) {
        SCOPED_TRACE(keyword);
        // The smallest valid file of each format: five numbers for a BIQUAD8 section, a named
        // coefficient for IIRFIL. It exists from the start but is not used until the second
        // search.
        const std::string good = Write(std::string(keyword) + ".txt",
                                       std::string(keyword) == "BIQUAD8" ? "1 0 0 0 0" : "a0 = 1");
        SetStrings(keyword, "P1", {{2, folder.Path("gone.txt")}, {3, "gone.txt"}});
        // Filling the record and opening the view are not what is measured, so the flag is cleared
        // here. The later checks then see only what the search does to the document.
        doc->SetModifiedFlag(FALSE);
        CView* v = Open(keyword, "P1");
        // An empty answer stands for a cancelled file dialog. It is queued ahead of the idle run
        // in which the dialog opens.
        fw::QueueFileDialogAnswer("");
        EXPECT_EQ(TextAt(*Draw(v), 40, 20), "Coefficients file of P1 can not be found!!");
        fw::automation::RunUntilIdle(); // the prompt, the search cancelled
        EXPECT_EQ(Boxes(),
                  std::vector<std::string>{
                      "gone.txt can not be found!!  \r\nPlease point out its location.  "});
        // Repeated drawings, each followed by an idle run, would bring the prompt back if the
        // cancel were not remembered.
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(TextAt(*Draw(v), 40, 20),
                      "Coefficients file of P1 is not read: its search was cancelled!!");
            fw::automation::RunUntilIdle();
        }
        EXPECT_TRUE(Boxes().empty()) << "not asked again";
        EXPECT_FALSE(doc->IsModified());

        // Analysed again: asked again; the file pointed out is stored.
        doc->UpdateAllViews(nullptr);
        fw::QueueFileDialogAnswer(good);
        Draw(v);
        fw::automation::RunUntilIdle();
        EXPECT_EQ(Boxes().size(), 1u);
        // Both strings change: string 2 takes the full path and string 3 the bare file name, and
        // the document becomes modified because its record now differs.
        EXPECT_EQ(Str(keyword, "P1", 2), good.c_str());
        EXPECT_EQ(Str(keyword, "P1", 3), (std::string(keyword) + ".txt").c_str());
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(Curve(*Draw(v), kRed).size(), 182u);
    }
}

// The monitor must not keep coefficients from an earlier drawing, so the file is rewritten under
// an open view. The new curve has to appear without an update or a reopened window.
TEST_F(CoeffMonitorTest, CoefficientFileMonitorsPlotTheFileAsItIsAtEachDrawing) {
    // BIQUAD8, one section 0.5 0.25 0.125 -0.5 0.25: 0.875 / 0.75 at 0 Hz.
    SetStrings("BIQUAD8", "B81", {{2, Write("s.txt", "0.5 0.25 0.125 -0.5 0.25")}, {3, "s.txt"}});
    CView* v = Open("BIQUAD8", "B81");
    auto d = Draw(v);
    EXPECT_EQ(TextAt(*d, 10, 15), "Parts Name:BIQUAD8(Serialized Eight Biquads), Parts Number:B81");
    EXPECT_EQ(TextAt(*d, 10, 35), "Sampling Frequency:22050[Hz], Quantize:Off");
    // 0.875 / 0.75 is 1.34 dB, so 18.66 * 1.5 = 27.99 is cut to 27 and y is 132. After the
    // rewrite, a gain of 2 gives y 125, which is far enough away to tell the two files apart.
    EXPECT_EQ(Curve(*d, kRed)[0].y, GainY(20 * std::log10(0.875 / 0.75)));
    Write("s.txt", "2 0 0 0 0"); // read again at the next drawing: +6.02 dB
    EXPECT_EQ(Curve(*Draw(v), kRed)[0].y, GainY(20 * std::log10(2.0)));

    // IIRFIL a0 = a1 = 0.5: 0 dB at 0 Hz, |0.5 - 0.5j| (-3.01 dB) at fs/4.
    SetStrings("IIRFIL", "IF1",
               {{2, Write("d.txt", "a0 = 0.5\na1 = 0.5\n")}, {3, "d.txt"}, {10, "8"}});
    // The record asks for 8 bits, but 0.5 is exactly 64 / 128 and survives quantisation unchanged.
    // The expected gains can therefore be worked out from the file's own numbers.
    d = Draw(Open("IIRFIL", "IF1"));
    EXPECT_EQ(TextAt(*d, 10, 15),
              "Parts Name:IIRFIL(IIR Filter, up to 9th order), Parts Number:IF1");
    EXPECT_EQ(TextAt(*d, 10, 35), "Sampling Frequency:22050[Hz], Quantize:8[bits]");
    const std::vector<CPoint> gain = Curve(*d, kRed);
    EXPECT_EQ(gain[0], CPoint(50, GainY(0.0)));
    EXPECT_EQ(gain[90], CPoint(250, GainY(20 * std::log10(std::sqrt(0.5)))));
    EXPECT_TRUE(Boxes().empty());
    // The record's coefficients and flag are the engine's, untouched.
    EXPECT_EQ(RecordOf<CoeffFileParams>("IIRFIL", "IF1").bCoeffsValid, 0);
}

// Only the end of the frequency axis is set, so the lines also pin the default design values of
// each type. The gain is checked at both a shelf's or peak's start and at point 30.
TEST_F(CoeffMonitorTest, EqualisersShowTheirLinesAndPlotTheirSection) {
    const struct {
        const char* keyword;
        const char* title;
        const char* line;
        // dB at point 30 (3000 Hz on a 0 .. 18000 Hz axis), of the cookbook
        // section (golden_equaliser_reports.py) at the plot's frequency.
        double gainAt3000;
    } cases[] = {
        {"LOWSH", "Parts Name:LOWSH(Low Shelving Filter), Parts Number:E1",
         "Sampling:22050[Hz], Cutoff:1000[Hz], Gain:10[dB], Slope:1, Quantize:Off", 0.12},
        {"HIGHSH", "Parts Name:HIGHSH(High Shelving Filter), Parts Number:E1",
         "Sampling:22050[Hz], Cutoff:1000[Hz], Gain:-20[dB], Slope:1, Quantize:Off", -19.60},
        {"PEAKING", "Parts Name:PEAKING(Peaking Filter), Parts Number:E1",
         "Sampling:22050[Hz], Cutoff:3000[Hz], Gain:15[dB], Q:5, Quantize:Off", 15.0},
        {"NOTCH", "Parts Name:NOTCH(Notch Filter), Parts Number:E1",
         "Sampling:22050[Hz], Cutoff:3000[Hz], Q:5, Quantize:Off", -100.44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        // An axis of 18000 Hz over 180 points makes each point 100 Hz, so point 30 falls on 3000
        // Hz exactly. That is the centre of the default peaking and notch filters, where their
        // gain is most telling.
        SetStrings(c.keyword, "E1", {{7, "18000"}});
        const auto d = Draw(Open(c.keyword, "E1"));
        EXPECT_EQ(TextAt(*d, 10, 15), c.title);
        EXPECT_EQ(TextAt(*d, 10, 35), c.line);
        const std::vector<CPoint> gain = Curve(*d, kRed);
        ASSERT_EQ(gain.size(), 182u);
        // (The gains at 0 Hz lie on a pixel's edge: within one.)
        EXPECT_NEAR(gain[0].y, GainY(std::string(c.keyword) == "LOWSH" ? 10.0 : 0.0), 1);
        // 30 * 400 / 180 is 66.67, cut to 66, and the axis starts at 50.
        EXPECT_EQ(gain[30].x, 116);
        // Within a pixel of the value worked out from the cookbook section.
        EXPECT_NEAR(gain[30].y, GainY(c.gainAt3000), 1);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CoeffMonitorTest, ARefusedEqualiserDesignIsToldOnceAndPlotsThePassThroughSection) {
    const std::string change = "  \r\nChange parameters of E1";
    // The first cases sit on the limit itself: 11025 Hz is exactly half of 22050, and Q is exactly
    // 0, so equality is refused too. For the steep slope, a gain of 20 dB gives A = 3.162; (A * A
    // + 1) / 3 = 3.67 is less than (A - 1)^2 = 4.67, which would leave a negative number under the
    // shelf's square root.
    const struct {
        const char* keyword;
        std::vector<std::pair<int, std::string>> strings;
        std::string box;
        const char* line;
        int lineY;
    } cases[] = {
        {"LOWSH",
         {{3, "11025"}},
         "Cutoff frequency needs to be   \r\nsmaller than Nyquist frequency!!" + change,
         "Cutoff frequency needs to be smaller than Nyquist frequency!!",
         95},
        {"NOTCH",
         {{3, "11025"}},
         "Cutoff frequency needs to be   \r\nsmaller than Nyquist frequency!!" + change,
         "Cutoff frequency needs to be smaller than Nyquist frequency!!",
         115},
        {"PEAKING",
         {{5, "0"}},
         "Q needs to be   \r\nbigger than 0!!" + change,
         "Q needs to be bigger than 0!!",
         95},
        {"HIGHSH",
         {{5, "-0.5"}},
         "Slope needs to be   \r\nbigger than 0!!" + change,
         "Slope needs to be bigger than 0!!",
         95},
        {"HIGHSH",
         {{4, "20"}, {5, "3"}},
         "Slope is too steep   \r\nfor this Gain!!" + change,
         "Slope is too steep for this Gain!!",
         95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // HIGHSH comes twice and each pass edits E1, so its records go back to their defaults
        // first. The box flag lives in the document, not in the records; the successful drawing
        // that ends each pass is what lets the next HIGHSH case show its box.
        for (int r = 0; r < kRecordsPerTable; ++r)
            doc->m_params.ResetRecord(c.keyword, r);
        SetStrings(c.keyword, "E1", c.strings);
        CView* v = Open(c.keyword, "E1");
        const auto d = Draw(v);
        Draw(v);
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << "two drawings, one box";
        EXPECT_EQ(TextAt(*d, 40, c.lineY), c.line);
        EXPECT_EQ(ColourAt(*d, 40, c.lineY), kRed);
        const std::vector<CPoint> gain = Curve(*d, kRed);
        ASSERT_EQ(gain.size(), 182u);
        // A pass-through section has a gain of 1 at each frequency, so the curve is a level line
        // at y 135.
        for (int i = 0; i < 180; ++i)
            ASSERT_EQ(gain[i].y, GainY(0.0)) << i;
        // A design that succeeds arms the type's box again.
        const int help = FindPartType(c.keyword)->helpIndex;
        // The flag is 0 once the box has been shown and returns to 1 when a design succeeds. It is
        // indexed by part type, so records of one type share it.
        EXPECT_EQ(doc->m_bShowNoNumberHelp[help], 0);
        Str(c.keyword, "E1", 3) = "1000";
        // String 5 is Q or slope depending on the type, and 1 is valid for both. With the 20 dB
        // gain of the last case, a slope of 1 leaves 11 - 4.67 under the square root, so the
        // design succeeds.
        Str(c.keyword, "E1", 5) = "1";
        Draw(v);
        EXPECT_EQ(doc->m_bShowNoNumberHelp[help], 1);
    }
}

// The kinds keep their plot strings at different places but in the same order: from start, the top
// is at + 3 and the log flag at + 4. A wrong offset would overwrite a neighbouring parameter.
TEST_F(CoeffMonitorTest, ScaleChangeWritesThePlotStringsOfEachKind) {
    const struct {
        const char* keyword;
        int start, log;
    } cases[] = {{"BIQUAD", 8, 12}, {"BIQUAD8", 5, 9}, {"IIRFIL", 5, 9}, {"NOTCH", 6, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        Str(c.keyword, "S1", c.start + 3) = ""; // an empty top opens as 20 dB
        CView* v = Open(c.keyword, "S1");
        doc->SetModifiedFlag(FALSE);
        doc->m_bParamsOnlyModified = 0;
        // The callback runs while the modal dialog is open inside Command, so it is installed
        // first. It is removed afterwards so that it cannot act on a later dialog.
        OnDialog([&](CDialog& d) {
            CString top;
            d.GetDlgItemText(1077, top);
            EXPECT_EQ(top, "20");
            fw::DlgPress(&d, "1072"); // Log Scale
            fw::DlgSetText(&d, "1074", "10");
            fw::DlgSetText(&d, "1076", "80");
            fw::DlgPress(&d, "OK");
        });
        Command(v, ID_VIEW_SCALE_CHANGE);
        OnDialog(nullptr);
        EXPECT_EQ(Str(c.keyword, "S1", c.log), "1");
        EXPECT_EQ(Str(c.keyword, "S1", c.start), "10.000000");
        EXPECT_EQ(Str(c.keyword, "S1", c.start + 2), "80.000000");
        // The top was not edited, yet it is stored: OK writes the default the dialog showed in
        // place of the empty string, in the same six-decimal form as the others.
        EXPECT_EQ(Str(c.keyword, "S1", c.start + 3), "20.000000");
        EXPECT_TRUE(doc->IsModified());
        // Tells a change of parameters alone from other edits of the document; it was cleared
        // above together with the modified flag.
        EXPECT_EQ(doc->m_bParamsOnlyModified, 1);
    }
}

// The reports golden_equaliser_reports.py beside this file prints.
const char* const kGoldenReports[] = {
    "Parts Name: Low Shelving Filter\r\nParts Number: LS2\r\nSampling Frequency =    "
    "48000.0\r\nCutoff =     250.00\r\nGain =       -6.0\r\nSlope =   0.7000\r\nQuantize "
    "Off\r\na0 =   0.99044452425\r\na1 =  -1.93471501968\r\na2 =   0.94500416990\r\nb1 =  "
    "-1.93434992040\r\nb2 =   0.93581379344\r\n",
    "Parts Name: High Shelving Filter\r\nParts Number: HS2\r\nSampling Frequency =    "
    "44100.0\r\nCutoff =    8000.00\r\nGain =        4.5\r\nSlope =   1.0000\r\nQuantized by 12 "
    "[bits]\r\na0 =   1.38330078125\r\na1 =  -0.89453125000\r\na2 =   0.34082031250\r\nb1 =  "
    "-0.36474609375\r\nb2 =   0.19482421875\r\n",
    "Parts Name: Peaking Filter\r\nParts Number: PK2\r\nSampling Frequency =    "
    "32000.0\r\nCutoff =    1000.00\r\nGain =        9.0\r\nQ =   1.4000\r\nQuantized by 20 "
    "[bits]\r\na0 = 00000000000010001001010001100110 \r\na1 = 11111111111100001110111011001010 "
    "\r\na2 = 00000000000001101100100001100001 \r\nb1 = 11111111111100001110111011001010 \r\nb2 "
    "= 00000000000001110101110011000111 \r\n",
    "Parts Name: Notch Filter\r\nParts Number: NT2\r\nSampling Frequency =    48000.0\r\nCutoff "
    "=      60.00\r\nQ =  10.0000\r\nQuantized by 24 [bits]\r\na0 =      8385315\r\na1 =    "
    "-16770113\r\na2 =      8385315\r\nb1 =    -16770113\r\nb2 =      8382022\r\n",
    "Parts Name: Low Shelving Filter\r\nParts Number: LS3\r\nSampling Frequency =    "
    "22050.0\r\nCutoff =     700.00\r\nGain =        3.0\r\nSlope =   0.5000\r\nQuantized by 16 "
    "[bits]\r\na0 = 00008419 \r\na1 = FFFF2BEA \r\na2 = 00005518 \r\nb1 = FFFF2B2B \r\nb2 = "
    "00005873 \r\n",
    "Parts Name: Peaking Filter\r\nParts Number: PK3\r\nSampling Frequency =    "
    "22050.0\r\nCutoff =    5000.00\r\nGain =      -12.0\r\nQ =   0.8000\r\nQuantized by 16 "
    "[bits]\r\na0 =   0.58641258773\r\na1 =  -0.13029162553\r\na2 =   0.30893693258\r\nb1 =  "
    "-0.13029162553\r\nb2 =  -0.10465047969\r\n",
};

// Goes from record strings to file without drawing, so the report must come from a design made for
// the command. The forms covered are 0 decimal, 1 binary, 2 integer and 3 hexadecimal. The integer
// forms hold the coefficient times 2^(bits - 1): 8385315 at 24 bits is 8385315 / 8388608 = 0.9996,
// and FFFF2BEA at 16 bits is -54294 / 32768 = -1.657.
TEST_F(CoeffMonitorTest, SaveCoefficientsWritesTheReportOfTheRecordsDesign) {
    using S = std::vector<std::pair<int, std::string>>;
    const struct {
        const char* keyword;
        const char* partsNo;
        S strings; // fs, fc, gain, shape, bits, form
    } cases[] = {
        {"LOWSH", "LS2", {{2, "48000"}, {3, "250"}, {4, "-6"}, {5, "0.7"}}},
        {"HIGHSH", "HS2", {{2, "44100"}, {3, "8000"}, {4, "4.5"}, {11, "12"}, {12, "0"}}},
        {"PEAKING",
         "PK2",
         {{2, "32000"}, {3, "1000"}, {4, "9"}, {5, "1.4"}, {11, "20"}, {12, "1"}}},
        // The notch's gain string is not its own: no Gain line.
        {"NOTCH", "NT2", {{2, "48000"}, {3, "60"}, {4, "40"}, {5, "10"}, {11, "24"}, {12, "2"}}},
        {"LOWSH", "LS3", {{3, "700"}, {4, "3"}, {5, "0.5"}, {11, "16"}, {12, "3"}}},
        // Another form prints the coefficients as designed.
        {"PEAKING", "PK3", {{3, "5000"}, {4, "-12"}, {5, "0.8"}, {11, "16"}, {12, "7"}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partsNo);
        SetStrings(c.keyword, c.partsNo, c.strings);
        CView* v = Open(c.keyword, c.partsNo);
        const std::string file = folder.Path(c.partsNo + std::string(".txt"));
        fw::QueueFileDialogAnswer(file);
        Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
        // Reports are matched to cases by position alone, so a case added or moved here needs the
        // same change in kGoldenReports.
        EXPECT_EQ(ReadAll(file), kGoldenReports[n++]);
        EXPECT_TRUE(Boxes().empty());
    }
}

// Walks through the ways a save can end without a report: cancelled, design refused, coefficients
// overflowing, and path not writable. Each step undoes the previous fault, so that one cause is
// tested at a time.
TEST_F(CoeffMonitorTest, SaveCoefficientsWritesNothingItCannotStandBy) {
    const std::string file = folder.Path("coeff1.txt");
    WriteAll(file, "kept");
    CView* v = Open("PEAKING", "PK1");
    // The save dialog offers "coeff1.txt" (its name edit, 1152); cancelled.
    std::string offered;
    OnDialog([&](CDialog& d) {
        CString name;
        d.GetDlgItemText(1152, name);
        offered = name.str();
        // Closing the dialog here with IDCANCEL keeps Command from waiting for input. A cancel is
        // the user's choice, so no box may follow.
        d.EndDialog(IDCANCEL);
    });
    Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
    OnDialog(nullptr);
    EXPECT_EQ(offered, "coeff1.txt");
    EXPECT_TRUE(Boxes().empty());

    // A refused design and an overflow are told; nothing is asked or written.
    Str("PEAKING", "PK1", 3) = "12000";
    Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
    // 12000 Hz was above the 11025 Hz limit. The cutoff is put back before the bits are raised,
    // otherwise the refused design would hide the overflow.
    Str("PEAKING", "PK1", 3) = "3000";
    // Scaled by 2^31, -1.27 is about -2727000000, below the smallest signed 32-bit value of
    // -2147483648.
    Str("PEAKING", "PK1", 11) = "32"; // a1 = -1.27 does not fit
    Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rfind("Cutoff frequency needs to be", 0), 0u);
    EXPECT_EQ(boxes[1].rfind("PK1 has Quantization Error!!", 0), 0u);
    EXPECT_EQ(fw::QueuedFileDialogAnswers(), 0u);

    // A file that cannot be written is told, and the old one is kept.
    Str("PEAKING", "PK1", 11) = "0";
    // The parent folders do not exist, so the file cannot be created there whatever rights the
    // test runs with.
    const std::string blocked = folder.Path("no/such/folder/coeff1.txt");
    fw::QueueFileDialogAnswer(blocked);
    Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"The coefficients could not be written to  \r\n" +
                                                blocked + "  "});
    EXPECT_EQ(ReadAll(file), "kept");
}

} // namespace
