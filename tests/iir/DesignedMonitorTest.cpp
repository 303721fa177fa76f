// The monitors of the designed IIR filters: their text lines, the error
// line and box of a refused design (each box once per condition), the
// response they plot, Scale Change, and the coefficient report Save
// Coefficients writes, byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "iir/QuantizeDialogs.h"
#include "res/resource.h"
#include "tests/iir/IirPartFixture.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::pair<int, const char*>>;
using block_test::Drawing;
using iir_test::Curve;

// Error lines and the gain curve share this colour; the phase curve is green.
constexpr COLORREF kRed = RGB(255, 0, 0);
const std::string kChange = "  \r\nChange parameters of F1";
const std::string kNyquistBox =
    "Cutoff frequency needs to be   \r\nsmaller than Nyquist frequency!!" + kChange;
// The drawn line runs the sentence together, without the box's padding and line break and without
// the hint to change parameters.
const char* const kNyquistLine = "Cutoff frequency needs to be smaller than Nyquist frequency!!";

// Draws monitors into recorded drawings or sends them menu commands, then compares the texts,
// curves, message boxes and files that result. Tests change the record strings directly and draw
// again; no valid flag is touched, so the monitor itself has to notice the edit.
class DesignedMonitorTest : public iir_test::IirPartFixture {
  protected:
    // Writes just the strings listed; the others keep the type's defaults or what an earlier case
    // left.
    void SetStrings(const char* keyword, const char* partsNo, const Strings& strings) {
        for (auto [i, text] : strings)
            Str(keyword, partsNo, i) = text;
    }
    // The text drawn at (x, y), or "(none)".
    static std::string TextAt(const Drawing& d, int x, int y) {
        for (const auto& [tx, ty, text] : d.Texts())
            if (tx == x && ty == y) return text;
        return "(none)";
    }
    // SendMessage returns after the command has been handled, dialogs included, so its effects can
    // be checked on the next line.
    void Command(CIirDesignView* v, UINT id) { v->SendMessage(WM_COMMAND, id); }

    fs::path Dir() {
        // The process id keeps test processes running side by side out of each other's files.
        const fs::path dir =
            fs::temp_directory_path() / ("velmora_iir_monitor_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir;
    }
    static std::string ReadBytes(const fs::path& p) {
        // Binary mode, because the reports are compared with their CR LF pairs; a file that is not
        // there reads as an empty string.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(DesignedMonitorTest, TitleAndParameterLinesShowTheStringsAsStored) {
    // String 12 is tried inside and outside the accepted range: "4" is shown as bits, while "33"
    // and "abc" read as Off. 32 is still accepted, as the overflow tests show.
    const struct {
        const char* keyword;
        Strings strings;
        const char* title;
        const char* line;
    } cases[] = {
        {"BTWLPF",
         {},
         "Parts Name:BTWLPF(Butterworth LPF), Parts Number:F1",
         "Sampling:22050[Hz], Cutoff:1000[Hz], Order:4th, Quantize:Off"},
        {"BTWBRF",
         {{12, "33"}},
         "Parts Name:BTWBRF(Butterworth BRF), Parts Number:F1",
         "Sampling:22050[Hz], Cutoff1:1000[Hz], Cutoff2:3000[Hz], Order:4th, Quantize:Off"},
        {"CHBHPF",
         {},
         "Parts Name:CHBHPF(Chebychev HPF), Parts Number:F1",
         "Sampling:22050[Hz], Cutoff:5000[Hz], Ripple:0.1[dB], Order:4th, Quantize:Off"},
        {"CHBBPF",
         {{12, "4"}},
         "Parts Name:CHBBPF(Chebychev BPF), Parts Number:F1",
         "Sampling:22050[Hz], Cutoff1:2000[Hz], Cutoff2:4000[Hz], Ripple:0.1[dB], Order:4th, "
         "Quantize:4[bits]"},
        // An order that is none of the words designs order 1 and shows as stored.
        {"ICHBLPF",
         {{6, "9th"}, {12, "abc"}},
         "Parts Name:ICHBLPF(Inverse Chebychev LPF), Parts Number:F1",
         "Sampling:22050[Hz], Cutoff:2000[Hz], Ripple:60[dB], Order:9th, Quantize:Off"},
        {"ICHBBRF",
         {{2, "22050.0"}},
         "Parts Name:ICHBBRF(Inverse Chebychev BRF), Parts Number:F1",
         "Sampling:22050.0[Hz], Cutoff1:2000[Hz], Cutoff2:6000[Hz], Ripple:60[dB], Order:4th, "
         "Quantize:Off"},
    };
    for (const auto& c : cases) {
        SetStrings(c.keyword, "F1", c.strings);
        const auto d = DrawType(c.keyword, "F1");
        EXPECT_EQ(TextAt(*d, 10, 15), c.title);
        EXPECT_EQ(TextAt(*d, 10, 35), c.line);
        EXPECT_EQ(TextAt(*d, 40, 85), "(none)") << c.keyword << ": designed, no error line";
        EXPECT_TRUE(Boxes().empty()) << c.keyword;
    }
}

TEST_F(DesignedMonitorTest, ARefusedDesignDrawsItsRedLineAndTheFlatResponse) {
    // 11025 is exactly half the default rate of 22050 Hz, so the limit itself is refused; for a
    // band filter an upper edge at the limit is enough. An empty ripple is refused like "0".
    const struct {
        const char* keyword;
        Strings strings;
        std::string box;
        const char* line;
    } cases[] = {
        // Equal edges are the Fc2 error even above Nyquist.
        {"BTWBPF",
         {{3, "12000"}, {4, "12000"}},
         "Fc2 needs to be bigger than Fc1!!" + kChange,
         "Fc2 needs to be bigger than Fc1!!"},
        {"BTWBPF", {{3, "1000"}, {4, "11025"}}, kNyquistBox, kNyquistLine},
        {"CHBBRF", {{3, "11025"}, {4, "12000"}}, kNyquistBox, kNyquistLine},
        {"BTWLPF", {{3, "11025"}}, kNyquistBox, kNyquistLine},
        {"CHBLPF",
         {{5, ""}},
         "Pass band ripple needs to be   \r\nbigger than 0 dB!!" + kChange,
         "Pass band ripple needs to be bigger than 0 dB!!"},
        {"ICHBBRF",
         {{5, "0"}},
         "Stop band ripple needs to be   \r\nbigger than 0 dB!!" + kChange,
         "Stop band ripple needs to be bigger than 0 dB!!"},
        {"ICHBHPF",
         {{3, "-100"}},
         "Cutoff frequency needs to be   \r\nbigger than 0 Hz!!" + kChange,
         "Cutoff frequency needs to be bigger than 0 Hz!!"},
    };
    for (const auto& c : cases) {
        // Back to the defaults, or the strings of an earlier case of the same type would carry
        // over into this one.
        for (int r = 0; r < 10; ++r)
            doc->m_params.ResetRecord(c.keyword, r);
        SetStrings(c.keyword, "F1", c.strings);
        const auto d = DrawType(c.keyword, "F1");
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << c.keyword;
        const fw::GdiRecord* line = d->FindText(c.line);
        ASSERT_NE(line, nullptr) << c.keyword << ": " << c.line;
        EXPECT_EQ(line->logical[0], CPoint(40, 85));
        EXPECT_EQ(line->textColour, kRed);
        // Pass-through: 0 dB is 30 pixels below the top of 20 dB at 1.5 per dB.
        const std::vector<CPoint> gain = Curve(*d, kRed);
        // The top edge of the plot is at y = 105, so 0 dB lies at 105 + 30 = 135. The last two of
        // the 182 points are left out of the comparison.
        ASSERT_EQ(gain.size(), 182u);
        for (int i = 0; i < 180; ++i)
            ASSERT_EQ(gain[i].y, 135) << c.keyword << ", point " << i;
        // A failed check leaves the type's entry clear; it is set again below.
        doc->m_bShowNoNumberHelp[FindPartType(c.keyword)->helpIndex] = 1;
    }
}

TEST_F(DesignedMonitorTest, AMonitorWithoutPartsNumberSaysSo) {
    const auto d = DrawType("CHBHPF", "");
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // rfind from position 0 tests for a prefix; the wording after it is left open.
    EXPECT_EQ(boxes[0].rfind("No Parts Number for this component. Please note", 0), 0u);
    const fw::GdiRecord* line = d->FindText("No Parts Number for this component!!");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->textColour, kRed);
    EXPECT_EQ(doc->m_bShowNoNumberHelp[22], 0);
}

TEST_F(DesignedMonitorTest, AnErrorBoxShowsOncePerConditionWhateverRepaints) {
    // F1 and F2 share a type and so its entry in m_bShowNoNumberHelp, F1 refused and F2 designed;
    // the Chebychev F1 fails in the same way under another entry.
    SetStrings("BTWLPF", "F1", {{3, "11025"}});
    SetStrings("BTWLPF", "F2", {});
    SetStrings("CHBLPF", "F1", {{3, "11025"}});
    CIirDesignView* failing = MonitorOf("BTWLPF", "F1");
    CIirDesignView* designing = MonitorOf("BTWLPF", "F2");
    CIirDesignView* other = MonitorOf("CHBLPF", "F1");

    DrawOn(failing);
    DrawOn(failing);
    EXPECT_EQ(Boxes().size(), 1u) << "two drawings, one box";
    // Another monitor of the type designs and sets the entry again; the
    // failing one has told its condition and keeps quiet through repaints.
    for (int k = 0; k < 3; ++k) {
        // This sets the type's entry again, so the entry alone can no longer hold the box back;
        // the failing monitor has to remember what it told.
        DrawOn(designing);
        DrawOn(failing);
    }
    EXPECT_TRUE(Boxes().empty());
    // Another type has its own entry.
    DrawOn(other);
    EXPECT_EQ(Boxes().size(), 1u);
    // Mended, designed once, broken again: the box shows again.
    Str("BTWLPF", "F1", 3) = "1000";
    // 1000 Hz designs, which ends the told condition; 12000 Hz then lies above 11025 Hz and counts
    // as a new one.
    DrawOn(failing);
    Str("BTWLPF", "F1", 3) = "12000";
    DrawOn(failing);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kNyquistBox});
    // Analysing the schematic again tells every condition again.
    DrawOn(designing);
    // The update makes the failing monitor forget what it told, and the drawing of F2 just before
    // has set the type's entry, so neither holds the box back.
    doc->UpdateAllViews(nullptr);
    DrawOn(failing);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(DesignedMonitorTest, PrintingDrawsTheErrorLineButRaisesNoBox) {
    // The upper edge of 500 Hz lies below the default lower edge of 1000 Hz, so the design is
    // refused.
    SetStrings("BTWBRF", "F1", {{4, "500"}, {12, "32"}});
    CIirDesignView* v = MonitorOf("BTWBRF", "F1");
    Drawing page;
    // OnDraw is called directly on a page marked as printing, so no screen drawing comes first
    // that could show the box.
    page.dc.SetPrinting(true);
    v->OnDraw(&page.dc);
    EXPECT_NE(page.FindText("Fc2 needs to be bigger than Fc1!!"), nullptr);
    EXPECT_TRUE(Boxes().empty());
    // The entry stays set: printing must not use up the box that the next screen drawing owes the
    // user.
    EXPECT_EQ(doc->m_bShowNoNumberHelp[FindPartType("BTWBRF")->helpIndex], 1);
}

TEST_F(DesignedMonitorTest, ThePlotIsTheResponseOfTheDesignedAndQuantisedCascade) {
    // 0 .. 18000 Hz: point 10 is 1000 Hz, where the Butterworth LPF is
    // -3.0 dB: trunc(-23 x 1.5) = -34 pixels from the top, x = 50 + 22.
    SetStrings("BTWLPF", "F1", {{8, "18000"}});
    auto d = DrawType("BTWLPF", "F1");
    // 18000 Hz over 180 points is 100 Hz a point, hence point 10. The top edge at y = 105 plus the
    // 34 pixels gives 139.
    EXPECT_EQ(Curve(*d, kRed)[10], CPoint(72, 139));

    // 6th order at fc: -3 pi / 2, shown wrapped by a whole turn as +pi / 2
    // (60 pixels above the middle line at 225), not folded to -pi / 2.
    Str("BTWLPF", "F1", 6) = "6th";
    d = DrawType("BTWLPF", "F1");
    // Half of pi is 60 pixels, so 225 - 60 = 165 is expected, with one pixel either way for
    // rounding; the folded value would lie at 285.
    const int y = Curve(*d, RGB(0, 255, 0))[10].y;
    EXPECT_GE(y, 164);
    EXPECT_LE(y, 166);
    Str("BTWLPF", "F1", 6) = "4th";

    // 4 bits: every numerator coefficient (0.016 .. 0.036) truncates to 0,
    // the gain is minus infinity everywhere and drawn on the bottom edge.
    Str("BTWLPF", "F1", 12) = "4";
    d = DrawType("BTWLPF", "F1");
    // 4 bits scale by 8: 0.036 x 8 = 0.29 truncates to 0. The bottom edge at 345 is 240 pixels
    // below the top, or 160 dB at 1.5 pixels per dB.
    const std::vector<CPoint> gain = Curve(*d, kRed);
    for (int i = 0; i < 180; ++i)
        ASSERT_EQ(gain[i].y, 345) << i;
    // b1 = -1.73 x 8 truncates to -13, which is well inside the 32-bit integer that sets the
    // limit.
    EXPECT_TRUE(Boxes().empty()) << "4 bits do not overflow";

    // The log axis labels its decades from fs/2000 and "[Hz]" at (510, 348).
    Str("BTWLPF", "F1", 11) = "1";
    // String 11 set to "1" selects the log axis; the 4 bits from above are still in force and do
    // not matter to the label.
    d = DrawType("BTWLPF", "F1");
    EXPECT_EQ(TextAt(*d, 510, 348), "[Hz]");
}

TEST_F(DesignedMonitorTest, AQuantisationOverflowIsToldOncePerDesign) {
    // 32 bits: b1 = -1.73 does not fit.
    SetStrings("BTWLPF", "F1", {{12, "32"}});
    CIirDesignView* v = MonitorOf("BTWLPF", "F1");
    // Scaled by 2^31, 1.73 becomes about 3.7 x 10^9, beyond the largest 32-bit integer,
    // 2147483647.
    const std::vector<std::string> box = {
        "F1 has Quantization Error!! \r\nDecrease the bits for Quantization.  \r\nThe integer "
        "has exceeded the limit. "};
    DrawOn(v);
    DrawOn(v);
    EXPECT_EQ(Boxes(), box);
    Str("BTWLPF", "F1", 3) = "1500"; // another design
    // The overflow persists, but the box is owed once for every design, so the new cutoff brings
    // it back.
    DrawOn(v);
    EXPECT_EQ(Boxes(), box);
    // A first-order design fits 32 bits (its pass-through sections are no
    // coefficients of the filter).
    Str("BTWLPF", "F1", 6) = "1st";
    // A first-order b1 stays below 1 in size and fits. The a0 = 1 of a pass-through section would
    // scale to 2147483648, one too many, so those sections have to be left out of the check.
    DrawOn(v);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DesignedMonitorTest, ScaleChangeWritesThePlotStringsOfTheMonitorsRecord) {
    SetStrings("ICHBBPF", "F1", {{7, "0"}, {8, "11025"}, {9, "160"}, {10, ""}, {11, "0"}});
    CIirDesignView* v = MonitorOf("ICHBBPF", "F1");
    // Cleared here so that the flag checked at the end can come from the command alone.
    doc->SetModifiedFlag(FALSE);
    // Runs while the command is inside its modal dialog; OK ends the dialog and lets Command
    // return.
    OnDialog([&](CDialog& d) {
        CString s;
        d.GetDlgItemText(1077, s);
        EXPECT_EQ(s, "20") << "an empty top opens as 20 dB";
        fw::DlgPress(&d, "1072"); // Log Scale
        // A log axis has no place for 0 Hz, so the start is moved to 10 Hz along with the switch.
        fw::DlgSetText(&d, "1074", "10");
        fw::DlgSetText(&d, "1076", "80");
        fw::DlgPress(&d, "OK");
    });
    Command(v, ID_VIEW_SCALE_CHANGE);
    const IirDesignParams& r = Record("ICHBBPF", "F1");
    EXPECT_EQ(r.str[11], "1");
    EXPECT_EQ(r.str[7], "10.000000");
    EXPECT_EQ(r.str[9], "80.000000");
    // The 20 dB shown for the empty string is stored as a value, though nothing was typed there.
    EXPECT_EQ(r.str[10], "20.000000");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_bParamsOnlyModified, 1);
}

// The reports of tests/iir/golden_reports.py.
const char* const kBtwHpf = "B1\r\n"
                            "Butterworth HPF\r\n"
                            "Sampling Frequency =   22050.0\r\n"
                            "cutoff1 =   2000.00\r\n"
                            "Order = 4th\r\n"
                            "Quantize Off\r\n"
                            "**** 1st biquad ****\r\n"
                            "a0 =   0.76349701803\r\n"
                            "a1 =  -1.52699403605\r\n"
                            "a2 =   0.76349701803\r\n"
                            "b1 =  -1.39612732871\r\n"
                            "b2 =   0.65786074340\r\n"
                            "**** 2nd biquad ****\r\n"
                            "a0 =   0.61476704637\r\n"
                            "a1 =  -1.22953409274\r\n"
                            "a2 =   0.61476704637\r\n"
                            "b1 =  -1.12416034898\r\n"
                            "b2 =   0.33490783651\r\n";

// A 4th order band filter has twice the poles of a low or high pass, hence four biquads against
// two above. With a1 = 0 and a2 = -a0 the numerator is zero at 0 Hz and at half the sampling rate.
const char* const kChbBpf = "C1\r\n"
                            "Chebychev BPF\r\n"
                            "Sampling Frequency =   22050.0\r\n"
                            "cutoff1 =   2000.00\r\n"
                            "cutoff2 =   4000.00\r\n"
                            "Pass Band Ripple =0.100000\r\n"
                            "Order = 4th\r\n"
                            "Quantize Off\r\n"
                            "**** 1st biquad ****\r\n"
                            "a0 =   0.25303090518\r\n"
                            "a1 =   0.00000000000\r\n"
                            "a2 =  -0.25303090518\r\n"
                            "b1 =  -0.69400554938\r\n"
                            "b2 =   0.83579797187\r\n"
                            "**** 2nd biquad ****\r\n"
                            "a0 =   0.35340787590\r\n"
                            "a1 =   0.00000000000\r\n"
                            "a2 =  -0.35340787590\r\n"
                            "b1 =  -1.62875742970\r\n"
                            "b2 =   0.90461525554\r\n"
                            "**** 3rd biquad ****\r\n"
                            "a0 =   0.17786943583\r\n"
                            "a1 =   0.00000000000\r\n"
                            "a2 =  -0.17786943583\r\n"
                            "b1 =  -0.94139985272\r\n"
                            "b2 =   0.65713023448\r\n"
                            "**** 4rd biquad ****\r\n"
                            "a0 =   0.20936256348\r\n"
                            "a1 =   0.00000000000\r\n"
                            "a2 =  -0.20936256348\r\n"
                            "b1 =  -1.33366418642\r\n"
                            "b2 =   0.72495528797\r\n";

// a0 = a2 puts the zeros on the unit circle, at different frequencies in the stop band: in the 1st
// biquad cos w = -0.02236 / (2 x 0.11985) = -0.0933, about 5840 Hz, between the cutoffs of 2000
// and 6000 Hz.
const char* const kIchbBrf = "I1\r\n"
                             "Inverse Chebychev BRF\r\n"
                             "Sampling Frequency =   22050.0\r\n"
                             "cutoff1 =   2000.00\r\n"
                             "cutoff2 =   6000.00\r\n"
                             "Stop Band Ripple =60.000000\r\n"
                             "Order = 4th\r\n"
                             "Quantize Off\r\n"
                             "**** 1st biquad ****\r\n"
                             "a0 =   0.11984761331\r\n"
                             "a1 =   0.02235851601\r\n"
                             "a2 =   0.11984761331\r\n"
                             "b1 =   1.32429905974\r\n"
                             "b2 =   0.65669466091\r\n"
                             "**** 2nd biquad ****\r\n"
                             "a0 =   0.65615011078\r\n"
                             "a1 =  -1.08670476397\r\n"
                             "a2 =   0.65615011078\r\n"
                             "b1 =  -1.81132981360\r\n"
                             "b2 =   0.85771763885\r\n"
                             "**** 3rd biquad ****\r\n"
                             "a0 =   0.18046316346\r\n"
                             "a1 =  -0.09360500185\r\n"
                             "a2 =   0.18046316346\r\n"
                             "b1 =   0.96694591677\r\n"
                             "b2 =   0.26414101656\r\n"
                             "**** 4rd biquad ****\r\n"
                             "a0 =   1.47447885999\r\n"
                             "a1 =  -1.99567681771\r\n"
                             "a2 =   1.47447885999\r\n"
                             "b1 =  -1.59210811734\r\n"
                             "b2 =   0.64093889591\r\n";

// Common to the four number formats below, which change the coefficient lines alone.
const char* const kChbHpfHead = "C2\r\n"
                                "Chebychev HPF\r\n"
                                "Sampling Frequency =   22050.0\r\n"
                                "cutoff1 =   5000.00\r\n"
                                "Pass Band Ripple =0.100000\r\n"
                                "Order = 4th\r\n"
                                "Quantized by 16 [bits]\r\n";

// Reals after quantisation: 17112 / 32768 = 0.522216796875, shown rounded to eleven decimals.
const char* const kChbHpfReal16 = "**** 1st biquad ****\r\n"
                                  "a0 =   0.52221679688\r\n"
                                  "a1 =  -1.04443359375\r\n"
                                  "a2 =   0.52221679688\r\n"
                                  "b1 =  -0.46130371094\r\n"
                                  "b2 =   0.63958740234\r\n"
                                  "**** 2nd biquad ****\r\n"
                                  "a0 =   0.25070190430\r\n"
                                  "a1 =  -0.50140380859\r\n"
                                  "a2 =   0.25070190430\r\n"
                                  "b1 =   0.09957885742\r\n"
                                  "b2 =   0.10818481445\r\n";

// Thirty-two binary digits even at 16 bits, with negatives in two's complement; the space before
// the line end belongs to the format.
const char* const kChbHpfBin16 = "**** 1st biquad ****\r\n"
                                 "a0 = 00000000000000000100001011011000 \r\n"
                                 "a1 = 11111111111111110111101001010000 \r\n"
                                 "a2 = 00000000000000000100001011011000 \r\n"
                                 "b1 = 11111111111111111100010011110100 \r\n"
                                 "b2 = 00000000000000000101000111011110 \r\n"
                                 "**** 2nd biquad ****\r\n"
                                 "a0 = 00000000000000000010000000010111 \r\n"
                                 "a1 = 11111111111111111011111111010010 \r\n"
                                 "a2 = 00000000000000000010000000010111 \r\n"
                                 "b1 = 00000000000000000000110010111111 \r\n"
                                 "b2 = 00000000000000000000110111011001 \r\n";

// The bits set the scale of 2^15, not the range: a1 = -34224 lies outside a 16-bit integer and is
// reported as it is.
const char* const kChbHpfDec16 = "**** 1st biquad ****\r\n"
                                 "a0 =        17112\r\n"
                                 "a1 =       -34224\r\n"
                                 "a2 =        17112\r\n"
                                 "b1 =       -15116\r\n"
                                 "b2 =        20958\r\n"
                                 "**** 2nd biquad ****\r\n"
                                 "a0 =         8215\r\n"
                                 "a1 =       -16430\r\n"
                                 "a2 =         8215\r\n"
                                 "b1 =         3263\r\n"
                                 "b2 =         3545\r\n";

// The same integers as eight hex digits: -34224 is 2^32 - 34224, or FFFF7A50.
const char* const kChbHpfHex16 = "**** 1st biquad ****\r\n"
                                 "a0 = 000042D8 \r\n"
                                 "a1 = FFFF7A50 \r\n"
                                 "a2 = 000042D8 \r\n"
                                 "b1 = FFFFC4F4 \r\n"
                                 "b2 = 000051DE \r\n"
                                 "**** 2nd biquad ****\r\n"
                                 "a0 = 00002017 \r\n"
                                 "a1 = FFFFBFD2 \r\n"
                                 "a2 = 00002017 \r\n"
                                 "b1 = 00000CBF \r\n"
                                 "b2 = 00000DD9 \r\n";

TEST_F(DesignedMonitorTest, SaveCoefficientsWritesTheReportOfTheRecordsDesign) {
    const fs::path dir = Dir();
    // String 13 picks the number format of quantised coefficients: 0 real, 1 binary, 2 decimal, 3
    // hexadecimal.
    const struct {
        const char* keyword;
        const char* partsNo;
        Strings strings;
        std::string report;
    } cases[] = {
        {"BTWHPF", "B1", {}, kBtwHpf},
        {"CHBBPF", "C1", {}, kChbBpf},
        {"ICHBBRF", "I1", {}, kIchbBrf},
        {"CHBHPF", "C2", {{12, "16"}, {13, "0"}}, std::string(kChbHpfHead) + kChbHpfReal16},
        {"CHBHPF", "C2", {{12, "16"}, {13, "1"}}, std::string(kChbHpfHead) + kChbHpfBin16},
        {"CHBHPF", "C2", {{12, "16"}, {13, "2"}}, std::string(kChbHpfHead) + kChbHpfDec16},
        {"CHBHPF", "C2", {{12, "16"}, {13, "3"}}, std::string(kChbHpfHead) + kChbHpfHex16},
    };
    int n = 0;
    for (const auto& c : cases) {
        SetStrings(c.keyword, c.partsNo, c.strings);
        CIirDesignView* v = MonitorOf(c.keyword, c.partsNo);
        // A new name for each case, so a command that wrote nothing cannot pass on an earlier
        // report.
        const fs::path file = dir / ("report" + std::to_string(n++) + ".txt");
        // Must be queued before the command, which asks for the file name while it runs.
        fw::QueueFileDialogAnswer(file.string());
        Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
        EXPECT_EQ(ReadBytes(file), c.report) << c.keyword << " " << c.strings.size();
        EXPECT_TRUE(Boxes().empty());
    }
    fs::remove_all(dir);
}

TEST_F(DesignedMonitorTest, SaveCoefficientsOffersCoeff1AndWritesNothingItCannotStandBy) {
    const fs::path dir = Dir();
    const fs::path file = dir / "coeff1.txt";
    CIirDesignView* v = MonitorOf("BTWBPF", "F1");

    // The save dialog offers "coeff1.txt" (its name edit, 1152).
    std::string offered;
    // A handler in place of a queued answer, since the offered name has to be read while the
    // dialog is open.
    OnDialog([&](CDialog& d) {
        CString name;
        d.GetDlgItemText(1152, name);
        offered = name.str();
        fw::DlgSetText(&d, "1152", file.string());
        fw::DlgPress(&d, "OK");
    });
    Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
    EXPECT_EQ(offered, "coeff1.txt");
    EXPECT_TRUE(fs::exists(file));
    // Removed so that the checks further down prove that nothing was written again.
    fs::remove(file);
    // The handler goes, as the saves that follow are answered from the queue.
    OnDialog(nullptr);

    // Cancelled: no file, no box.
    fw::QueueFileDialogAnswer("");
    Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(Boxes().empty());

    // A refused design or an overflow is told, and no file is asked for.
    Str("BTWBPF", "F1", 4) = "900";
    // Bait for both commands below: a save that asked for a file would take this answer from the
    // queue.
    fw::QueueFileDialogAnswer(file.string());
    Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Fc2 needs to be bigger than Fc1!!" + kChange});
    Str("BTWBPF", "F1", 4) = "3000";
    Str("BTWBPF", "F1", 12) = "32";
    Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
    ASSERT_EQ(Boxes().size(), 1u);
    // Still there after two commands, so neither got as far as the file dialog.
    EXPECT_EQ(fw::QueuedFileDialogAnswers(), 1u);
    EXPECT_FALSE(fs::exists(file));
    // The unused answer would otherwise be taken by the next save in place of the folder that does
    // not exist.
    fw::ClearFileDialogAnswers();

    // A folder that does not exist: told, nothing written.
    Str("BTWBPF", "F1", 12) = "0";
    // Dir creates its own folder but not "missing" below it; the save is expected to report that,
    // not to create it.
    const fs::path nowhere = dir / "missing" / "coeff1.txt";
    fw::QueueFileDialogAnswer(nowhere.string());
    Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("The coefficients could not be written to", 0), 0u) << boxes[0];
    EXPECT_FALSE(fs::exists(nowhere));
    fs::remove_all(dir);
}

} // namespace
