// Tools > Save Coefficients of the designed FIR monitors: the report each
// writes from its part's record, byte for byte with CR LF line ends, without
// quantisation and quantised in every form; the tap count stored (not the
// odd count designed); a file replaced through a temporary file; Cancel and
// a refused design writing nothing.
//
// The header lines are written out here as the report format gives them.
// The tap lines are formatted here from the taps the numerics design (their
// values are checked against independent goldens with the numerics), and
// one tap per report is checked against a value worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "fir/EqParts.h"
#include "fir/RmzParts.h"
#include "fir/WinParts.h"
#include "fir/dsp/FirDsp.h"
#include "fw/core/crt.h"
#include "res/resource.h"
#include "tests/fir/FirTestSupport.h"

namespace {

using namespace fir_test;
using firdsp::FilterBand;

// One tap line: the fixed-point forms with bits 4 to 32 and a form 0 to 3,
// else the unquantised value.
std::string TapLine(double h, int bits, int form) {
    char buf[64];
    // Either setting out of range turns quantising off for the line, so bits 12 with form 7 prints
    // the plain value although TapLines still heads the list with 12 bits.
    if (bits < 4 || bits > 32 || form < 0 || form > 3) {
        std::snprintf(buf, sizeof buf, "%15.11f", h);
        return std::string(buf) + "\r\n";
    }
    // Truncated toward zero; beyond 32 bits the integer stops at the end of
    // the range.
    const double scale = std::ldexp(1.0, bits - 1);
    // The scale is 2 to the power bits - 1, leaving one bit for the sign. At 16 bits a tap of 0.09
    // gives 0.09 * 32768 = 2949.12, cut to 2949; at 4 bits it gives 0.72, which becomes 0.
    const double p = std::trunc(h * scale);
    // The limits are those of int32_t, not of the chosen width. They matter at 32 bits, where a
    // tap of 1.0 scales to 2147483648, one past the largest value, and converting that would be
    // undefined behaviour.
    const auto q = static_cast<std::int32_t>(std::clamp(p, -2147483648.0, 2147483647.0));
    // The unsigned copy holds the same value modulo 2^32, so -1 becomes FFFFFFFF and the bit and
    // hex forms show negative taps sign-extended to 32 bits.
    const auto u = static_cast<std::uint32_t>(q);
    std::string s;
    switch (form) {
    case 0:
        std::snprintf(buf, sizeof buf, "%15.11f", q / scale);
        s = buf;
        break;
    case 1:
        // The highest bit comes first and 32 digits are written whatever the width chosen. This
        // form and the hex form end with a space before the line end; the other two don't.
        for (int b = 31; b >= 0; --b)
            s += (u >> b) & 1 ? '1' : '0';
        s += ' ';
        break;
    case 2:
        std::snprintf(buf, sizeof buf, "%12d", q);
        s = buf;
        break;
    case 3:
        std::snprintf(buf, sizeof buf, "%08X ", u);
        s = buf;
        break;
    }
    return s + "\r\n";
}

// Formats the report below its header: the quantisation line, then n tap lines. The heading looks
// at bits alone, while TapLine looks at the form too. n is the stored count, so a trailing zero
// tap is listed as well.
std::string TapLines(const double* taps, int n, int bits, int form) {
    std::string out = bits >= 4 && bits <= 32
                          ? "Quantized by " + std::to_string(bits) + " [bits]\r\n"
                          : std::string("Quantize Off\r\n");
    for (int i = 0; i < n; ++i)
        out += TapLine(taps[i], bits, form);
    return out;
}

// The quantisation settings of a row, and what the report's lines show.
struct Quantize {
    const char* bits;
    const char* form;
};
// Bits 0 and 3 are both off, 3 being just under the smallest width. 16 bits runs through the four
// forms, 32 and 4 are the ends of the range, and form 7 is out of range with valid bits.
const Quantize kQuantizations[] = {
    {"0", "0"},  {"3", "2"},  {"16", "0"}, {"16", "1"}, {"16", "2"},
    {"16", "3"}, {"32", "3"}, {"4", "2"},  {"12", "7"},
};

class SaveCoefficientsTest : public FirFixture {
  protected:
    // Saves the monitor's report into a new file and returns its bytes.
    std::string Save(CWnd* v, const std::string& name) {
        const auto path = dir / name;
        // The answer must be queued before the command, which takes it while it runs. The name has
        // to be new in dir, as an existing file brings up an overwrite prompt that Save doesn't
        // answer.
        fw::QueueFileDialogAnswer(path.string());
        Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
        // An empty queue shows that the command did ask for a file; a leftover answer would be
        // picked up by the next save.
        EXPECT_EQ(fw::QueuedFileDialogAnswers(), 0u);
        return ReadBytes(path);
    }
};

TEST_F(SaveCoefficientsTest, WindowReportListsTheStoredTapCountWithTheLastTapZero) {
    CWinLpfView* v = Monitor<CWinLpfView>("WL1");
    Str("WINLPF", "WL1", 0);
    double h[400];
    ASSERT_TRUE(firdsp::DesignWindowFir(FilterBand::Lpf, 22050, 1000, 0, 100, 7, h).ok());
    const std::string header = "WL1\r\n"
                               "Window Function Algorithm LPF\r\n"
                               "Sampling Frequency =   22050.0\r\n"
                               "cutoff1 =    1000.00\r\n"
                               "Tap Count =100\r\n"
                               "Kaiser Constant =  7.000000\r\n";
    for (const Quantize& q : kQuantizations) {
        Str("WINLPF", "WL1", 16) = q.bits;
        Str("WINLPF", "WL1", 17) = q.form;
        const std::string got = Save(v, std::string("win_") + q.bits + "_" + q.form + ".txt");
        EXPECT_EQ(got, header + TapLines(h, 100, VAtoi(q.bits), VAtoi(q.form)))
            << q.bits << "/" << q.form;
    }
    // The centre tap of 99 is the mean of the ideal response: 36 grid points
    // pass (1), 364 stop (1e-10), the window is 1 there.  16 bits: 2949.
    Str("WINLPF", "WL1", 16) = "0";
    // (36 + 364e-10) / 400 is 0.0900000000091, printed to 11 places. The line ends on both sides
    // of the search text make it match a whole line.
    std::string lines = Save(v, "centre.txt");
    EXPECT_NE(lines.find("\r\n  0.09000000009\r\n"), std::string::npos);
    // The last 19 characters are the line end before, 15 for the number and its own line end. A
    // tap of minus zero would print a sign and fail.
    EXPECT_EQ(lines.substr(lines.size() - 19), "\r\n  0.00000000000\r\n") << "tap 100 is 0";
    for (auto [form, text] : {std::pair{"0", "  0.08999633789"},
                              {"1", "00000000000000000000101110000101 "},
                              {"2", "        2949"},
                              {"3", "00000B85 "}}) {
        Str("WINLPF", "WL1", 16) = "16";
        Str("WINLPF", "WL1", 17) = form;
        lines = Save(v, std::string("centre_") + form + ".txt");
        EXPECT_NE(lines.find(std::string("\r\n") + text + "\r\n"), std::string::npos) << form;
    }
}

TEST_F(SaveCoefficientsTest, EveryVariantWritesItsHeaderFromTheRecord) {
    // Each case holds the strings to change, the header they must lead to and a design call with
    // the same numbers typed in again, so the expected taps don't depend on how the part reads its
    // record.
    struct Case {
        const char* keyword;
        std::function<CWnd*()> open;
        std::vector<std::pair<int, const char*>> strings;
        std::string header;
        std::function<void(double*)> design;
        int lines;
    } cases[] = {
        {"WINBRF",
         [&] { return Monitor<CWinBrfView>("WB1"); },
         {{2, "44100"}, {3, "3000"}, {4, "5000.3"}, {7, "51"}, {8, "4.5"}},
         "WB1\r\nWindow Function Algorithm BRF\r\nSampling Frequency =   44100.0\r\n"
         "cutoff1 =    3000.00\r\ncutoff2 =    5000.30\r\nTap Count =51\r\n"
         "Kaiser Constant =  4.500000\r\n",
         [](double* h) {
             ASSERT_TRUE(
                 firdsp::DesignWindowFir(FilterBand::Brf, 44100, 3000, 5000.3, 51, 4.5, h).ok());
         },
         51},
        {"RMZLPF",
         [&] { return Monitor<CRmzLpfView>("RL1"); },
         {},
         "RL1\r\nRemez Algorithm LPF\r\nSampling Frequency =    22050.0\r\n"
         "cutoff1 =     1000.00\r\ncutoff2 =     2000.00\r\nTap Count = 100\r\n"
         "attenuate =  -100.00\r\nripple factor =    0.1000000\r\n",
         [](double* h) {
             const double fc[4] = {1000, 2000, 0, 0};
             ASSERT_TRUE(firdsp::DesignRemezFilter(FilterBand::Lpf, 22050, fc, 100, -100, 0.1, h)
                             .status.ok());
         },
         100},
        {"RMZHPF",
         [&] { return Monitor<CRmzHpfView>("RH1"); },
         {{3, "4000"}, {4, "5000"}, {9, "-60"}, {10, "0.5"}},
         "RH1\r\nRemez Algorithm HPF\r\nSampling Frequency =    22050.0\r\n"
         "cutoff1 =     4000.00\r\ncutoff2 =     5000.00\r\nTap Count = 100\r\n"
         "attenuate =   -60.00\r\nripple factor =    0.5000000\r\n",
         [](double* h) {
             const double fc[4] = {4000, 5000, 0, 0};
             ASSERT_TRUE(firdsp::DesignRemezFilter(FilterBand::Hpf, 22050, fc, 100, -60, 0.5, h)
                             .status.ok());
         },
         100},
        {"RMZBPF",
         [&] { return Monitor<CRmzBpfView>("RP1"); },
         {{7, "120"}},
         "RP1\r\nRemez Algorithm BPF\r\nSampling Frequency =    22050.0\r\n"
         "cutoff1 =     1000.00\r\ncutoff2 =     2000.00\r\ncutoff3 =     4000.00\r\n"
         "cutoff4 =     5000.00\r\nTap Count = 120\r\nattenuate =  -100.00\r\n"
         "ripple factor =    0.1000000\r\n",
         [](double* h) {
             const double fc[4] = {1000, 2000, 4000, 5000};
             ASSERT_TRUE(firdsp::DesignRemezFilter(FilterBand::Bpf, 22050, fc, 120, -100, 0.1, h)
                             .status.ok());
         },
         120},
        {"GRAEQ",
         [&] { return Monitor<CGraEqView>("GE1"); },
         {{11, "-6"}, {17, "2.5"}},
         "GE1\r\nGraphic Equalizer\r\nSampling Frequency =   22050.0\r\n"
         "gain0 =     0.000\r\ngain1 =     0.000\r\ngain2 =     0.000\r\ngain3 =    -6.000\r\n"
         "gain4 =     0.000\r\ngain5 =     0.000\r\ngain6 =     0.000\r\ngain7 =     0.000\r\n"
         "gain8 =     0.000\r\ngain9 =     2.500\r\nTap Count =200\r\n",
         [](double* h) {
             // Gain k is string 8 + k of the record: string 11 sets gain 3 and string 17 sets gain
             // 9.
             const double g[10] = {0, 0, 0, -6, 0, 0, 0, 0, 0, 2.5};
             double re[400], im[400];
             ASSERT_TRUE(firdsp::GraphicEqTarget(g, re, im).ok());
             ASSERT_TRUE(firdsp::DesignFromTarget(re, im, 200, h).ok());
         },
         200},
        {"PARAEQ",
         [&] { return Monitor<CParaEqView>("PE1"); },
         {{8, "-12"}, {10, "6"}},
         "PE1\r\nParametric Equalizer\r\nSampling Frequency =   22050.0\r\n"
         "fc0 =          0.000 [Hz]\r\nfc1 =       2205.000 [Hz]\r\nfc2 =       4410.000 [Hz]\r\n"
         "fc3 =       6615.000 [Hz]\r\nfc4 =       8820.000 [Hz]\r\n"
         "gain0 =   -12.000\r\ngain1 =     0.000\r\ngain2 =     6.000\r\ngain3 =     0.000\r\n"
         "gain4 =     0.000\r\nTap Count =100\r\n",
         [](double* h) {
             // Strings 8 and 10 are gains 0 and 2. The edges are fractions of the sampling
             // frequency, so 0.1 shows in the header as 0.1 * 22050 = 2205 Hz.
             const double g[5] = {-12, 0, 6, 0, 0}, e[4] = {0.1, 0.2, 0.3, 0.4};
             double re[400], im[400];
             ASSERT_TRUE(firdsp::ParametricEqTarget(g, e, re, im).ok());
             ASSERT_TRUE(firdsp::DesignFromTarget(re, im, 100, h).ok());
         },
         100},
    };
    for (const Case& c : cases) {
        CWnd* v = c.open();
        CString title;
        v->GetParentFrame()->GetWindowText(title);
        for (auto [i, text] : c.strings)
            Str(c.keyword, title, i) = text;
        const bool eq = std::string(c.keyword).find("EQ") != std::string::npos;
        // The equalisers keep bits and form in strings 23 and 24, the other filters in 16 and 17.
        const int bitsString = eq ? 23 : 16;
        double h[400];
        c.design(h);
        for (const Quantize& q : kQuantizations) {
            Str(c.keyword, title, bitsString) = q.bits;
            Str(c.keyword, title, bitsString + 1) = q.form;
            const std::string got =
                Save(v, std::string(c.keyword) + "_" + q.bits + "_" + q.form + ".txt");
            EXPECT_EQ(got, c.header + TapLines(h, c.lines, VAtoi(q.bits), VAtoi(q.form)))
                << c.keyword << " " << q.bits << "/" << q.form;
        }
    }
    // No box at all means no design was refused and no save met an existing file, which the
    // keyword, bits and form in the names prevent.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SaveCoefficientsTest, ReplacesAnOldReportAndWritesNothingOnCancelOrRefusal) {
    CRmzLpfView* v = Monitor<CRmzLpfView>("RL1");
    Str("RMZLPF", "RL1", 0);
    const auto path = dir / "coeff1.txt";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the command runs.
    std::ofstream(path, std::ios::binary) << "an older report, longer than nothing";
    fw::QueueFileDialogAnswer(path.string());
    fw::QueueMessageBoxAnswer(IDYES); // the overwrite prompt
    Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
    const std::string saved = ReadBytes(path);
    EXPECT_EQ(Boxes().size(), 1u) << "the overwrite prompt";
    EXPECT_EQ(saved.rfind("RL1\r\nRemez Algorithm LPF\r\n", 0), 0u);
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";

    fw::QueueFileDialogAnswer(""); // Cancel
    // With 8 bits a report would carry the line "Quantized by 8 [bits]", so a write in spite of
    // Cancel would show in the bytes compared below.
    Str("RMZLPF", "RL1", 16) = "8";
    Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
    EXPECT_EQ(ReadBytes(path), saved);

    // A design refused for its edges has no taps to report: it says why.
    Str("RMZLPF", "RL1", 4) = "900";
    // An upper edge of 900 Hz lies below the lower edge of 1000. This answer is queued in order to
    // stay unused: the refusal must come before the file dialog.
    fw::QueueFileDialogAnswer((dir / "refused.txt").string());
    Command(v, ID_TOOLS_SAVE_COEFFICIENTS);
    EXPECT_FALSE(std::filesystem::exists(dir / "refused.txt"));
    EXPECT_EQ(fw::QueuedFileDialogAnswers(), 1u) << "no file was asked for";
    // The overwrite prompt is no longer in the list, having been taken by the earlier Boxes()
    // call, and Cancel added nothing.
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Fc2 needs to be bigger than Fc1!!  \r\nChange parameters of RL1"});
}

} // namespace
