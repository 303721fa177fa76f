// The coefficient quantisation dialogs of every filter family, IIR
// included (those the IIR parameter dialogs open through the IIR folder's
// hook, which the FIR parts fill at start-up): how each opens from the selected part's bit count
// and format, what switching "Quantize by" shows, the bit-count check on OK, the two record strings
// OK writes (and nothing else), the document's parameters-only mark; and that the FIR monitors,
// reports and evaluators follow the new settings at once.
#include <gtest/gtest.h>

#include <cmath>

#include "fir/QtzCoeffs.h"
#include "iir/QuantizeDialogs.h"
#include "iir/coeff/CoeffViews.h"
#include "iir/designed/IirDesignViews.h"
#include "iir/iir.h"
#include "res/IirCoefDialogs.h"
#include "res/IirDialogs.h"
#include "fir/WinParts.h"
#include "fw/core/crt.h"
#include "res/resource.h"
#include "tests/fir/EngineSupport.h"
#include "tests/fir/FirTestSupport.h"

namespace {

using namespace fir_test;

// Describes one quantisation dialog by how it is opened, which part types it serves and where
// their records keep the two settings. The tests walk this description instead of repeating
// themselves for each dialog.
struct Family {
    void (*run)(); // what the parameter dialogs' button does
    const char* caption;
    std::vector<const char*> types;
    // These positions differ between families. Using those of another family would read or write
    // unrelated strings of the record.
    int bits, format;                  // record strings; format -1: none
    // Runs parallel to types and is read with the same index, so both lists need the same length
    // and order.
    std::vector<const char*> defaults; // the bits offered, per type
    // Separate from format being -1: a dialog may hold the radios hidden and still store the
    // format, as the file family does.
    bool formatShown;
};

// Tests pick entries 0 and 2 by position, so a new family belongs at the end. The lambdas capture
// nothing, which is what lets them convert to the plain function pointer in run. The file family's
// default differs by type: 16 for FIRFIL, 15 for the two others.
const Family kFamilies[] = {
    {&RunQuantizeCoefficients<CQtzCoeffs>,
     "Quantize Coefficients (FIR)",
     {"WINLPF", "WINHPF", "WINBPF", "WINBRF", "RMZLPF", "RMZHPF", "RMZBPF", "RMZBRF"},
     16,
     17,
     {"16", "16", "16", "16", "16", "16", "16", "16"},
     true},
    {&RunQuantizeCoefficients<CQtzCoeffsEq>,
     "Quantize Coefficients (FIREQ)",
     {"GRAEQ", "PARAEQ"},
     23,
     24,
     {"16", "16"},
     true},
    {[] { RunQuantizeDialog(QuantizeDialog::CoeffFile); },
     "Quantize Coefficients (FILE)",
     {"FIRFIL", "IIRFIL", "BIQUAD8"},
     10,
     11,
     {"16", "15", "15"},
     false},
    {[] { RunQuantizeDialog(QuantizeDialog::Iir); },
     "Quantize Coefficients (IIR)",
     {"BTWLPF", "BTWHPF", "BTWBPF", "BTWBRF", "CHBLPF", "CHBHPF", "CHBBPF", "CHBBRF", "ICHBLPF",
      "ICHBHPF", "ICHBBPF", "ICHBBRF"},
     12,
     13,
     std::vector<const char*>(12, "15"),
     true},
    {[] { RunQuantizeDialog(QuantizeDialog::Biquad); },
     "Quantize Coefficients (BIQ)",
     {"BIQUAD"},
     13,
     -1,
     {"15"},
     false},
    {[] { RunQuantizeDialog(QuantizeDialog::IirEq); },
     "Quantize Coefficients (IEQ)",
     {"LOWSH", "HIGHSH", "PEAKING", "NOTCH"},
     11,
     12,
     {"15", "15", "15", "15"},
     true},
};

class QuantizeDialogTest : public FirFixture {
  protected:
    // Runs the family's dialog for the selected part; `drive` acts on it.
    void Run(const Family& f, std::function<void(CDialog&)> drive) {
        // The checks live inside the handler and would pass unnoticed if no dialog opened. This
        // flag turns that into a failure.
        bool shown = false;
        OnDialog([&](CDialog& d) {
            shown = true;
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, f.caption);
            drive(d);
            // A refused OK leaves the dialog open, and so does an action that never ends it.
            // Cancelling lets run() return without storing anything.
            if (!d.IsEnded()) d.EndDialog(IDCANCEL);
        });
        f.run();
        EXPECT_TRUE(shown) << f.caption;
    }
    static bool Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; }
    static bool Enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    // The format radio that is set, 0 Real to 3 Hex (-1: none).
    static int Format(CDialog& d) {
        // The four radios have consecutive ids from 1115 to 1118, so the offset is the value
        // stored in the record.
        for (int i = 0; i < 4; ++i)
            if (Checked(d, 1115 + i)) return i;
        return -1;
    }
    // Every string of the record, to see what a dialog changed.
    std::vector<CString> Strings(const char* keyword, const char* partsNo) {
        // The vector holds its own strings, so it serves as a snapshot that later writes to the
        // record do not change.
        std::vector<CString> out;
        for (int i = 0; i < FindPartType(keyword)->stringCount; ++i)
            out.push_back(Str(keyword, partsNo, i));
        return out;
    }
};

TEST_F(QuantizeDialogTest, EveryFamilyOpensFromTheStoredSettingsAndWritesOnlyThem) {
    for (const Family& f : kFamilies) {
        for (size_t t = 0; t < f.types.size(); ++t) {
            const char* keyword = f.types[t];
            Select(keyword, "Q1");
            // The seeds 12 and 2 differ from the " 8x" and 3 entered below, so a setting that was
            // not written cannot pass for one that was.
            Str(keyword, "Q1", f.bits) = "12";
            if (f.format >= 0) Str(keyword, "Q1", f.format) = "2";
            std::vector<CString> before = Strings(keyword, "Q1");
            Run(f, [&](CDialog& d) {
                EXPECT_TRUE(Checked(d, 1114)) << keyword;
                EXPECT_EQ(Text(d, 1100), "12") << keyword;
                EXPECT_TRUE(Enabled(d, 1100)) << keyword;
                if (f.format >= 0) {
                    EXPECT_EQ(Format(d), 2) << keyword << ": Dec";
                    // In the file family the radios exist but are hidden. Pressing one still works
                    // and its value is still stored, as the comparison after the dialog expects.
                    EXPECT_EQ(d.GetDlgItem(1115)->IsWindowVisible() != FALSE, f.formatShown);
                    Press(d, "1118");
                } else {
                    // BIQUAD has no format string, and its dialog has no radio at all rather than
                    // a hidden one.
                    EXPECT_EQ(d.GetDlgItem(1115), nullptr) << keyword;
                }
                // The check goes by the number, 8, while the record receives the text as typed,
                // blank and letter included.
                Set(d, 1100, " 8x");
                Press(d, "OK");
                EXPECT_TRUE(d.IsEnded()) << keyword;
            });
            // The snapshot is edited to what OK should have produced. Comparing the whole record
            // then shows that no other string was touched.
            before[f.bits] = " 8x";
            if (f.format >= 0) before[f.format] = "3";
            EXPECT_EQ(Strings(keyword, "Q1"), before) << keyword;
            EXPECT_TRUE(Marked()) << keyword;

            // Off: the edit empties and is disabled; switching on offers the
            // stored count, or the family's default for one that is off.
            Str(keyword, "Q1", f.bits) = "40";
            // Cleared so that the mark checked below can come from this dialog alone.
            doc->SetModifiedFlag(FALSE);
            Run(f, [&](CDialog& d) {
                EXPECT_FALSE(Checked(d, 1114)) << keyword;
                EXPECT_EQ(Text(d, 1100), "") << keyword;
                EXPECT_FALSE(Enabled(d, 1100)) << keyword;
                if (f.format >= 0) {
                    EXPECT_FALSE(Enabled(d, 1115)) << keyword;
                }
                // The stored 40 is out of range and so cannot be offered again, which leaves the
                // default for the type.
                Press(d, "1114");
                EXPECT_EQ(Text(d, 1100), f.defaults[t]) << keyword;
                EXPECT_TRUE(Enabled(d, 1100)) << keyword;
                Press(d, "1114");
                EXPECT_EQ(Text(d, 1100), "") << keyword;
                Press(d, "OK");
            });
            EXPECT_EQ(Str(keyword, "Q1", f.bits), "0") << keyword;
            // The part was off before and is off after, yet the stored text changed from "40" to
            // "0", and that counts as a change.
            EXPECT_TRUE(Marked()) << keyword << ": 40 became 0";
            // Nothing changed: nothing marked.
            doc->SetModifiedFlag(FALSE);
            // The record already holds "0" and the same format, so OK has nothing new to store.
            Run(f, [&](CDialog& d) { Press(d, "OK"); });
            EXPECT_FALSE(doc->IsModified()) << keyword;
        }
    }
}

TEST_F(QuantizeDialogTest, BitsOutsideFourToThirtyTwoAreRefusedAndMended) {
    const Family& f = kFamilies[0];
    Select("RMZBPF", "R1");
    Str("RMZBPF", "R1", 16) = "10";
    // A number out of range moves to the nearer limit, 3 to 4 and 33 to 32. An empty or
    // non-numeric text goes to the lower one.
    for (auto [typed, mended] : {std::pair{"3", "4"}, {"33", "32"}, {"", "4"}, {"x", "4"}}) {
        Run(f, [&](CDialog& d) {
            Set(d, 1100, typed);
            Press(d, "OK");
            // The mended value is offered but not accepted: the dialog waits for another OK. Run
            // then cancels it, so the record keeps its 10.
            EXPECT_FALSE(d.IsEnded()) << typed;
            EXPECT_EQ(Text(d, 1100), mended) << typed;
        });
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Bits should be 4 to 32."}) << typed;
        EXPECT_EQ(Str("RMZBPF", "R1", 16), "10") << typed;
    }
    // Both limits are themselves valid. The last round leaves 32 in the record, and the step after
    // this loop relies on it.
    for (const char* typed : {"4", "32"}) {
        Run(f, [&](CDialog& d) {
            Set(d, 1100, typed);
            Press(d, "OK");
        });
        EXPECT_EQ(Str("RMZBPF", "R1", 16), typed);
    }
    // Switching off and on again discards what was typed and chosen.
    Str("RMZBPF", "R1", 17) = "1";
    Run(f, [&](CDialog& d) {
        Set(d, 1100, "20");
        // Chooses Dec, value 2, against the stored 1, so that the return to the stored format can
        // be seen.
        Press(d, "1117");
        Press(d, "1114");
        Press(d, "1114");
        EXPECT_EQ(Text(d, 1100), "32");
        EXPECT_EQ(Format(d), 1);
        // Cleared, OK stores 0 without a check and still stores the format.
        Press(d, "1114");
        // With quantisation off the edit's text is ignored, so 999 raises no box and does not
        // reach the record.
        Set(d, 1100, "999");
        Press(d, "OK");
    });
    EXPECT_EQ(Str("RMZBPF", "R1", 16), "0");
    EXPECT_EQ(Str("RMZBPF", "R1", 17), "1");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(QuantizeDialogTest, AFormatOtherThanRealBinOrDecShowsAsHex) {
    Select("FIRFIL", "FF1");
    Str("FIRFIL", "FF1", 10) = "16";
    // An empty and an unknown format come first, then the regular 3. OK writes 3 for all of them,
    // so opening and confirming replaces an unknown value.
    for (const char* stored : {"", "7", "3"}) {
        Str("FIRFIL", "FF1", 11) = stored;
        Run(kFamilies[2], [&](CDialog& d) {
            EXPECT_EQ(Format(d), 3) << stored;
            Press(d, "OK");
        });
        EXPECT_EQ(Str("FIRFIL", "FF1", 11), "3") << stored;
    }
}

// An equaliser keeps its bit count in string 23, while this dialog works on 16 and 17. Writing
// there would damage other settings of the equaliser, so OK has to leave the record alone.
TEST_F(QuantizeDialogTest, APartTheDialogDoesNotServeIsShownOffAndNotWritten) {
    Select("GRAEQ", "G1");
    Str("GRAEQ", "G1", 23) = "12";
    const std::vector<CString> before = Strings("GRAEQ", "G1");
    Run(kFamilies[0], [&](CDialog& d) {
        EXPECT_FALSE(Checked(d, 1114));
        EXPECT_EQ(Format(d), 3);
        // Switched on first, so that OK has a setting it could have written.
        Press(d, "1114");
        Press(d, "OK");
    });
    EXPECT_EQ(Strings("GRAEQ", "G1"), before);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(QuantizeDialogTest, TheParameterDialogsButtonOpensItAndItsOkKeepsTheSettings) {
    Select("WINLPF", "W1");
    std::vector<std::string> captions;
    // One handler answers both dialogs, which are told apart by caption. The outer one pushes its
    // caption before its button opens the inner one, and that order is what the check below
    // expects.
    OnDialog([&](CDialog& d) {
        CString c;
        d.GetWindowText(c);
        captions.push_back(c.str());
        if (c == "Quantize Coefficients (FIR)") {
            Press(d, "1114");
            Set(d, 1100, "12");
            Press(d, "1117");
            Press(d, "OK");
            return;
        }
        // Returns after the inner dialog has closed. The outer dialog then changes the tap count
        // and is confirmed, and its OK must not put back the bit count and format it had when it
        // was opened.
        Press(d, "1113");
        Set(d, 1077, "55");
        Press(d, "OK");
    });
    RunParameterDialog("WINLPF");
    EXPECT_EQ(captions, (std::vector<std::string>{"FIR LPF(Window Function Algorithm)",
                                                  "Quantize Coefficients (FIR)"}));
    EXPECT_EQ(Str("WINLPF", "W1", 16), "12");
    EXPECT_EQ(Str("WINLPF", "W1", 17), "2");
    EXPECT_EQ(Str("WINLPF", "W1", 7), "55");
}

TEST_F(QuantizeDialogTest, MonitorReportAndEngineFollowTheNewSettings) {
    fir_engine::EngineParts parts(*doc);
    parts.Source(300, 22050, 1);
    parts.Filter("WINLPF", "W1");
    CWinLpfView* monitor = Monitor<CWinLpfView>("W1");
    // The first run designs the taps and leaves them in the record. The copy taken below needs
    // them there.
    ASSERT_TRUE(parts.Evaluate("W1").desc.IsValid());
    FirDesignParams& rec = parts.Record<FirDesignParams>("WINLPF", "W1");
    double h[400];
    // Kept unquantised, as the base for the expected output and to show later that the record was
    // not altered.
    std::copy(rec.taps, rec.taps + 400, h);

    Select("WINLPF", "W1");
    Run(kFamilies[0], [&](CDialog& d) {
        Press(d, "1114");
        Set(d, 1100, "6");
        Press(d, "1117");
        Press(d, "OK");
    });
    const std::string line = Draw(monitor)->At(10, 35);
    // The bit count is the last item, so the text from the last comma on is enough.
    EXPECT_EQ(line.substr(line.rfind(", ")), ", Quantize:6[bits]");
    // The answer has to be waiting before the command is sent, because saving asks for the file
    // name at once.
    fw::QueueFileDialogAnswer((dir / "q.txt").string());
    Command(monitor, ID_TOOLS_SAVE_COEFFICIENTS);
    const std::string report = ReadBytes(dir / "q.txt");
    EXPECT_NE(report.find("Kaiser Constant =  7.000000\r\nQuantized by 6 [bits]\r\n"),
              std::string::npos);
    // The centre tap 0.09 with 5 fraction bits is 2 (Dec).
    EXPECT_NE(report.find("\r\n           2\r\n"), std::string::npos);
    // The engine quantises the taps it keeps, without designing again.
    EXPECT_EQ(rec.bCoeffsValid, 1);
    double q[400];
    for (int k = 0; k < 400; ++k)
        q[k] = std::trunc(h[k] * 32) / 32;
    // 99 taps are filtered, so the centre one is number 49, the tap compared with its unquantised
    // value afterwards.
    fir_engine::ExpectFiltered(parts.Evaluate("W1"), q, 99, 300, 1, "6 bits");
    EXPECT_EQ(rec.taps[49], h[49]);
}

TEST_F(QuantizeDialogTest, TheIirPartsButtonsOpenTheirDialogsAndTheirMonitorsAndReportsFollow) {
    // The fixture sets up the FIR side. The IIR dialogs and parts have to be in place before one
    // of their keywords is selected.
    RegisterIirDialogs();
    RegisterIirCoefDialogs();
    InstallIirParts();
    const struct {
        const char* keyword;
        const char* dialog;
        int bits, format; // record strings; format -1: none
        // Left empty for a part whose monitor is not tested. The loop checks for that before it
        // calls.
        std::function<CView*()> monitor;
        bool report; // the monitor saves a coefficient report
    } cases[] = {
        {"BTWLPF", "Quantize Coefficients (IIR)", 12, 13,
         [&] { return Monitor<CBtwLpfView>("Q1"); }, true},
        {"PEAKING", "Quantize Coefficients (IEQ)", 11, 12,
         [&] { return Monitor<CPeakingView>("Q1"); }, true},
        {"BIQUAD", "Quantize Coefficients (BIQ)", 13, -1,
         [&] { return Monitor<CBiquadView>("Q1"); }, false},
        {"BIQUAD8", "Quantize Coefficients (FILE)", 10, 11, nullptr, false},
    };
    for (const auto& c : cases) {
        Select(c.keyword, "Q1");
        std::vector<std::string> captions;
        OnDialog([&](CDialog& d) {
            CString caption;
            d.GetWindowText(caption);
            captions.push_back(caption.str());
            if (caption == c.dialog) {
                Press(d, "1114");
                // Switching on an untouched record offers 15, the default of these types, before
                // 12 is typed over it.
                EXPECT_EQ(Text(d, 1100), "15") << c.keyword;
                Set(d, 1100, "12");
                if (c.format >= 0) Press(d, "1118");
                Press(d, "OK");
                return;
            }
            Press(d, "1113");
            // The inner dialog writes straight to the record, so cancelling the outer one does not
            // take its settings back.
            Press(d, "Cancel"); // what the quantisation dialog wrote stays
        });
        RunParameterDialog(c.keyword);
        // An assertion that ends the test, because the next line reads the second caption, which
        // exists only if the inner dialog opened.
        ASSERT_EQ(captions.size(), 2u) << c.keyword;
        EXPECT_EQ(captions[1], c.dialog);
        EXPECT_EQ(Str(c.keyword, "Q1", c.bits), "12") << c.keyword;
        if (c.format >= 0) {
            EXPECT_EQ(Str(c.keyword, "Q1", c.format), "3") << c.keyword;
        }
        EXPECT_TRUE(Marked()) << c.keyword;
        // BIQUAD8 ends here. BIQUAD goes on to the parameter line but stops before the report.
        if (!c.monitor) continue;

        CView* monitor = c.monitor();
        const std::string line = Draw(monitor)->At(10, 35);
        EXPECT_EQ(line.substr(line.rfind(", ")), ", Quantize:12[bits]") << c.keyword;
        if (!c.report) continue;
        const auto path = dir / (std::string(c.keyword) + ".txt");
        fw::QueueFileDialogAnswer(path.string());
        Command(monitor, ID_TOOLS_SAVE_COEFFICIENTS);
        const std::string report = ReadBytes(path);
        EXPECT_NE(report.find("Quantized by 12 [bits]\r\n"), std::string::npos) << report;
    }
}

} // namespace
