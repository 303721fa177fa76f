// The FIR parts' parameter dialogs, opened as Change Parameters opens them
// for the selected part: what each shows and stores, the range checks that
// keep it open, the plot range a new sampling frequency resets, the
// coefficients-valid flag every OK clears, the document's parameters-only
// mark, Tap Count Estimation, the equalisers' sliders and FIRFIL's file
// choice and format help.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "fir/FirFilView.h"
#include "fw/core/crt.h"
#include "fw/dlg/RangeControls.h"
#include "fw/dlg/dlg.h"
#include "tests/fir/FirTestSupport.h"

namespace {

using namespace fir_test;

// Adds to the shared fixture two things these tests need: one way to reach the coefficients-valid
// flag across three record layouts, and a way to drive a parameter dialog from a callback while it
// runs.
class FirDialogTest : public FirFixture {
  protected:
    CString Caption(CDialog& d) {
        CString c;
        d.GetWindowText(c);
        return c;
    }
    // Returns a reference, so a test can set the flag before a dialog runs and read it back
    // afterwards. The keyword picks the record type; one that is neither FIRFIL nor contains "EQ"
    // is read as FirDesignParams, so a part with another record type needs its own branch.
    int& Valid(const char* keyword, const char* partsNo) {
        const std::string k = keyword;
        if (k == "FIRFIL") return Record<CoeffFileParams>(keyword, partsNo).bCoeffsValid;
        if (k.find("EQ") != std::string::npos)
            return Record<FirEqParams>(keyword, partsNo).bCoeffsValid;
        return Record<FirDesignParams>(keyword, partsNo).bCoeffsValid;
    }
    // Runs the selected part's dialog; `drive` acts on it (and on any dialog
    // it opens) as it shows.
    void Run(const char* keyword, std::function<void(CDialog&)> drive) {
        // The callback must be in place before the dialog starts, because it acts while
        // RunParameterDialog is still running. Ran is expected after Cancel as well as after OK.
        OnDialog(std::move(drive));
        EXPECT_EQ(RunParameterDialog(keyword), ParameterDialogResult::Ran) << keyword;
    }
};

// One dialog's expectations. `edits` and `typed` are matched by index and must be equally long,
// and the first edit must be control 1065, because the Cancel check types there and then compares
// the first string.
struct DialogCase {
    const char* keyword;
    const char* caption;
    std::vector<std::pair<int, int>> edits; // control, record string
    std::vector<const char*> typed;         // one valid text per edit
};

// The same control can belong to different strings: 1069 is string 10 in RMZLPF but string 6 in
// RMZBPF, where 1070 takes string 10. Several typed values sit exactly on a limit and must be
// accepted, such as 4 and 400 taps, -200 and -10, or the gains -80 and 20.
const DialogCase kDialogs[] = {
    {"WINLPF",
     "FIR LPF(Window Function Algorithm)",
     {{1065, 2}, {1066, 3}, {1077, 7}, {1068, 8}},
     {"44100", "3000", "51", "5.5"}},
    {"WINHPF",
     "FIR HPF(Window Function Algorithm)",
     {{1065, 2}, {1066, 3}, {1077, 7}, {1068, 8}},
     {"44100", "3000", "51", "5.5"}},
    {"WINBPF",
     "FIR BPF(Window Function Algorithm)",
     {{1065, 2}, {1078, 3}, {1067, 4}, {1077, 7}, {1068, 8}},
     {"44100", "3000", "8000", "4", "0"}},
    {"WINBRF",
     "FIR BRF(Windows Function Algorithm)",
     {{1065, 2}, {1078, 3}, {1067, 4}, {1077, 7}, {1068, 8}},
     {"44100", "3000", "8000", "400", "9"}},
    {"RMZLPF",
     "FIR type LPF (Remez Algorithm)",
     {{1065, 2}, {1078, 3}, {1067, 4}, {1077, 7}, {1088, 9}, {1069, 10}},
     {"44100", "500", "900", "88", "-200", "10"}},
    {"RMZHPF",
     "FIR type HPF (Remez Algorithm)",
     {{1065, 2}, {1078, 3}, {1067, 4}, {1077, 7}, {1088, 9}, {1069, 10}},
     {"44100", "500", "900", "88", "-10", "0.00001"}},
    {"RMZBPF",
     "FIR type BPF (Remez Algorithm)",
     {{1065, 2}, {1078, 3}, {1067, 4}, {1079, 5}, {1069, 6}, {1077, 7}, {1088, 9}, {1070, 10}},
     {"44100", "500", "900", "1500", "1900", "88", "-80", "0.3"}},
    {"RMZBRF",
     "FIR type BRF (Remez Algorithm)",
     {{1065, 2}, {1078, 3}, {1067, 4}, {1079, 5}, {1069, 6}, {1077, 7}, {1088, 9}, {1070, 10}},
     {"44100", "500", "900", "1500", "1900", "88", "-80", "0.3"}},
    {"GRAEQ",
     "GRAEQ(Graphic Equalizer) Parameters",
     {{1065, 2},
      {1077, 3},
      {1081, 8},
      {1100, 9},
      {1102, 10},
      {1104, 11},
      {1106, 12},
      {1108, 13},
      {1110, 14},
      {1112, 15},
      {1114, 16},
      {1116, 17}},
     {"48000", "301", "-80", "-1", "-2", "-3.5", "0", "1", "2", "3", "4", "20"}},
    {"PARAEQ",
     "PARAEQ(Parametric Equalizer) Parameters",
     {{1065, 2},
      {1077, 3},
      {1081, 8},
      {1100, 9},
      {1102, 10},
      {1104, 11},
      {1106, 12},
      {1085, 4},
      {1086, 5},
      {1087, 6},
      {1088, 7}},
     {"48000", "301", "-6", "-1", "2", "3", "20", "0", "0.15", "0.25", "0.5"}},
    {"FIRFIL", "FIRFIL Parameters", {{1065, 4}}, {"8000"}},
};

TEST_F(FirDialogTest, EachDialogShowsItsStringsAndStoresWhatIsTyped) {
    for (const DialogCase& c : kDialogs) {
        Select(c.keyword, "P1");
        // Each string gets its own number, so an edit wired to the wrong string shows up: string 7
        // must appear as 17. These seeds need not pass the range checks, since all of them are
        // overtyped before OK.
        for (auto [id, s] : c.edits)
            Str(c.keyword, "P1", s) = VFormatInt(10 + s);
        Valid(c.keyword, "P1") = 1;
        Run(c.keyword, [&](CDialog& d) {
            EXPECT_EQ(Caption(d), c.caption);
            for (size_t i = 0; i < c.edits.size(); ++i) {
                EXPECT_EQ(Text(d, c.edits[i].first), VFormatInt(10 + c.edits[i].second))
                    << c.keyword << " edit " << c.edits[i].first;
                Set(d, c.edits[i].first, c.typed[i]);
            }
            Press(d, "OK");
            EXPECT_TRUE(d.IsEnded()) << c.keyword;
        });
        // Compared as text: what was typed is stored unchanged, so "0.00001" is not rewritten as
        // 1e-05.
        for (size_t i = 0; i < c.edits.size(); ++i)
            EXPECT_EQ(Str(c.keyword, "P1", c.edits[i].second), c.typed[i]) << c.keyword;
        EXPECT_EQ(Valid(c.keyword, "P1"), 0) << c.keyword << ": designed again";
        EXPECT_TRUE(Marked()) << c.keyword;

        // OK without a change still clears the flag, and marks nothing.
        doc->SetModifiedFlag(FALSE);
        Valid(c.keyword, "P1") = 1;
        // This OK passes the range checks because the record still holds the valid texts from the
        // first run.
        Run(c.keyword, [](CDialog& d) { Press(d, "OK"); });
        EXPECT_EQ(Valid(c.keyword, "P1"), 0) << c.keyword;
        EXPECT_FALSE(doc->IsModified()) << c.keyword;
        // Cancel stores nothing.
        Run(c.keyword, [&](CDialog& d) {
            // 12345 differs from every case's first typed value, so a Cancel that stored it would
            // be noticed.
            Set(d, 1065, "12345");
            Press(d, "Cancel");
        });
        EXPECT_EQ(Str(c.keyword, "P1", c.edits[0].second), c.typed[0]) << c.keyword;
    }
}

// Covers two kinds of refusal: text that is not an integer where one is required ("abc", "3.5"),
// and a number outside the limits, whose prompt names them.
TEST_F(FirDialogTest, ARefusedValueKeepsTheDialogOpenAndStoresNothing) {
    const struct {
        const char* keyword;
        int control;
        const char* text;
        const char* prompt;
    } cases[] = {
        {"WINLPF", 1077, "401", "4 から 400 までの整数を入力してください。"},
        {"WINBPF", 1077, "3", "4 から 400 までの整数を入力してください。"},
        {"WINHPF", 1077, "abc", "整数を入力してください。"},
        {"RMZLPF", 1088, "-5", "-200 から -10 までの数字を入力してください。"},
        {"RMZHPF", 1069, "0", "1e-05 から 10 までの数字を入力してください。"},
        {"RMZBPF", 1070, "11", "1e-05 から 10 までの数字を入力してください。"},
        {"RMZBRF", 1077, "1000", "4 から 400 までの整数を入力してください。"},
        {"GRAEQ", 1116, "25", "-80 から 20 までの数字を入力してください。"},
        {"GRAEQ", 1077, "3.5", "整数を入力してください。"},
        {"PARAEQ", 1087, "0.6", "0 から 0.5 までの数字を入力してください。"},
        {"PARAEQ", 1085, "-0.1", "0 から 0.5 までの数字を入力してください。"},
    };
    for (const auto& c : cases) {
        Select(c.keyword, "P1");
        Valid(c.keyword, "P1") = 1;
        Run(c.keyword, [&](CDialog& d) {
            // A valid change goes in beside the bad one. If OK stored fields as it checked them,
            // 8000 would replace 22050 even though the dialog stayed open.
            Set(d, 1065, "8000");
            Set(d, c.control, c.text);
            Press(d, "OK");
            EXPECT_FALSE(d.IsEnded()) << c.keyword << " " << c.text;
            EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(c.control)) << c.keyword;
            // The refused OK leaves the dialog running, so it is closed here to let Run return.
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.prompt}) << c.keyword << " " << c.text;
        EXPECT_EQ(Str(c.keyword, "P1", 2), "22050") << c.keyword;
        EXPECT_EQ(Valid(c.keyword, "P1"), 1) << c.keyword;
        EXPECT_FALSE(doc->IsModified());
    }
}

// The frequency is compared by value, not by text. Going from "11025" to "11025.0" keeps the range
// 100 to 5000, while 22050 resets it to 0 and half the new rate, 11025.000000.
TEST_F(FirDialogTest, ANewSamplingFrequencyResetsThePlotRange) {
    const struct {
        const char* keyword;
        int fs, start, end;
    } kinds[] = {{"WINLPF", 2, 11, 12}, {"GRAEQ", 2, 18, 19}, {"FIRFIL", 4, 5, 6}};
    for (const auto& k : kinds) {
        Select(k.keyword, "P1");
        Str(k.keyword, "P1", k.fs) = "11025";
        Str(k.keyword, "P1", k.start) = "100";
        Str(k.keyword, "P1", k.end) = "5000";
        // The order matters: the second entry starts from the frequency and the untouched range
        // that the first one left in the record.
        for (auto [typed, start, end] :
             {std::tuple{"11025.0", "100", "5000"}, {"22050", "0", "11025.000000"}}) {
            Run(k.keyword, [&](CDialog& d) {
                Set(d, 1065, typed);
                Press(d, "OK");
            });
            EXPECT_EQ(Str(k.keyword, "P1", k.fs), typed) << k.keyword;
            EXPECT_EQ(Str(k.keyword, "P1", k.start), start) << k.keyword << " " << typed;
            EXPECT_EQ(Str(k.keyword, "P1", k.end), end) << k.keyword << " " << typed;
        }
    }
}

TEST_F(FirDialogTest, TapCountEstimationProposesACountAndStoresNothing) {
    const struct {
        const char* keyword;
        const char* fc2;
        const char* ripple;
        // 1070 for the band types, because their 1069 edit holds the fourth band edge.
        int rippleControl;
        // The fraction is dropped toward zero: 93.6 shows as 93 and -935.8 as -935.
        const char* estimate;
    } cases[] = {
        // (-10 log10(dp ds) - 13) / (14 (Fc2 - Fc1) / Fs): dp = (1 - 10^-0.005) / 2,
        // ds = 1e-5 give 72.41 dB; 59.41 / 0.6349 = 93.6.
        {"RMZLPF", "2000", "0.1", 1069, "93"},
        {"RMZBRF", "2000", "0.1", 1070, "93"},
        {"RMZHPF", "1100", "0.1", 1069, "400"}, // 935.8, limited
        {"RMZBPF", "900", "0.1", 1070, "-935"},
    };
    for (const auto& c : cases) {
        Select(c.keyword, "P1");
        Run(c.keyword, [&](CDialog& d) {
            // The sampling frequency is left at the record's 22050, which the estimates depend on:
            // 14 * 1000 / 22050 = 0.6349.
            Set(d, 1078, "1000");
            Set(d, 1067, c.fc2);
            Set(d, 1088, "-100");
            Set(d, c.rippleControl, c.ripple);
            Press(d, "1089");
            EXPECT_EQ(Text(d, 1077), c.estimate) << c.keyword;
            Press(d, "Cancel");
        });
        // The estimate goes only into the tap count edit; after Cancel the record still has its
        // 100.
        EXPECT_EQ(Str(c.keyword, "P1", 7), "100") << c.keyword;
    }
}

// A slider's position is 20 minus the gain, within 0 to 100, so +20 dB is at 0 and -80 dB at 100.
// Each slider's id is one below that of its gain edit.
TEST_F(FirDialogTest, GainEditsMoveTheSlidersAndASliderLetGoWritesItsGain) {
    Select("GRAEQ", "G1");
    Str("GRAEQ", "G1", 12) = "-30";
    Run("GRAEQ", [&](CDialog& d) {
        auto slider = [&](int id) { return dynamic_cast<CSliderCtrl*>(d.GetDlgItem(id)); };
        ASSERT_NE(slider(1105), nullptr);
        EXPECT_EQ(slider(1105)->GetPos(), 50) << "set from the stored gain";
        EXPECT_EQ(slider(1080)->GetPos(), 20);
        Set(d, 1104, "-3.5");
        // 20 + 3.5 is 23.5, and the position keeps only the whole part.
        EXPECT_EQ(slider(1103)->GetPos(), 23);
        Set(d, 1116, "-95");
        // -95 would give 115, which the slider holds at 100.
        EXPECT_EQ(slider(1115)->GetPos(), 100) << "the control keeps its range";
        // Let go after a drag: the gain follows.
        slider(1101)->SetPos(70);
        d.SendMessage(WM_VSCROLL, MAKELONG(TB_THUMBPOSITION, 70),
                      reinterpret_cast<LPARAM>(slider(1101)));
        EXPECT_EQ(Text(d, 1102), "-50");
        // The keyboard moves the slider alone.
        slider(1101)->SetPos(71);
        // Position 71 would be a gain of -51, so an unchanged -50 shows that these notifications
        // do not write to the edit.
        d.SendMessage(WM_VSCROLL, MAKELONG(TB_LINEDOWN, 0), reinterpret_cast<LPARAM>(slider(1101)));
        d.SendMessage(WM_VSCROLL, MAKELONG(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider(1101)));
        EXPECT_EQ(Text(d, 1102), "-50");
        // Replaces the -95 typed above, which is below the -80 limit and would make OK refuse.
        Set(d, 1116, "-80");
        Press(d, "OK");
    });
    EXPECT_EQ(Str("GRAEQ", "G1", 11), "-3.5");
    // The gain written by the slider is stored on OK just like a typed one.
    EXPECT_EQ(Str("GRAEQ", "G1", 10), "-50");
}

TEST_F(FirDialogTest, FirFilChoosesItsFileAtOnceAndShowsTheFormat) {
    Select("FIRFIL", "FF1");
    Str("FIRFIL", "FF1", 3) = "old.txt";
    Valid("FIRFIL", "FF1") = 1;
    const auto file = dir / "new.txt";
    std::ofstream(file) << "1\n";
    // Records each dialog's caption as it opens. Without it, the format dialog's checks would be
    // skipped unnoticed if that dialog never appeared.
    std::vector<std::string> shown;
    Run("FIRFIL", [&](CDialog& d) {
        shown.push_back(Caption(d).str());
        // The callback is entered again for the format dialog while the outer call is still inside
        // Press(d, "1059"), so the caption tells which dialog it has been given.
        if (Caption(d) == "FIRFIL Coefficients File Format") {
            EXPECT_EQ(Text(d, 1100), CFirFilFmt::Example());
            EXPECT_EQ(Text(d, 1100).Left(8), "0.1234\r\n");
            Press(d, "OK");
            return;
        }
        if (Caption(d) != "FIRFIL Parameters") return;
        EXPECT_EQ(Text(d, 1060), "old.txt");
        Press(d, "1059");
        // The answer has to be queued before 1058 is pressed, since the file choice takes place
        // during that press.
        fw::QueueFileDialogAnswer(file.string());
        Press(d, "1058");
        EXPECT_EQ(Text(d, 1060), "new.txt");
        // Stored at once, even if the dialog is left with Cancel.
        Press(d, "Cancel");
    });
    EXPECT_EQ(shown.front(), "FIRFIL Parameters");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "FIRFIL Coefficients File Format"),
              shown.end());
    // String 2 keeps the full path and string 3 only the file name, which is what control 1060
    // shows.
    EXPECT_EQ(Str("FIRFIL", "FF1", 2), file.string().c_str());
    EXPECT_EQ(Str("FIRFIL", "FF1", 3), "new.txt");
    EXPECT_EQ(Valid("FIRFIL", "FF1"), 0) << "taps of the old file are not used again";
    EXPECT_TRUE(Marked());
}

} // namespace
