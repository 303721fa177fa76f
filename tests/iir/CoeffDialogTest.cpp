// The parameter dialogs of BIQUAD, BIQUAD8, IIRFIL and the equalisers, as
// Change Parameters opens them for the selected part: what each shows, what
// OK stores (and nothing more), the plot range reset, the coefficients-valid
// flag, the shelves' slope warning, Change Coefficients, the format help and
// the Quantize Coefficients button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fw/core/crt.h"
#include "iir/QuantizeDialogs.h"
#include "iir/coeff/CoeffDialogs.h"
#include "iir/dsp/Biquad8CoefficientFile.h"
#include "iir/dsp/DirectFormCoefficientFile.h"
#include "tests/iir/CoeffPartFixture.h"

using namespace coeff_test;

namespace {

// Fixture for tests that run a parameter dialog to its end inside one call. Open installs a hook,
// starts the dialog for part P1 and lets the test's drive act on it while it is up; the tests then
// compare the record's strings, the document's flags and the message boxes with what they expect.
class CoeffDialogTest : public CoeffPartFixture {
  protected:
    // An empty function takes the place of whatever a test registered. Such handlers capture
    // locals of the test by reference, so one left behind would refer to variables that are gone.
    void TearDown() override {
        for (QuantizeDialog q :
             {QuantizeDialog::Biquad, QuantizeDialog::CoeffFile, QuantizeDialog::IirEq})
            SetQuantizeDialog(q, {});
        CoeffPartFixture::TearDown();
    }
    static CString Text(CDialog& d, int id) {
        CString s;
        d.GetDlgItemText(id, s);
        return s;
    }
    // Opens the keyword's dialog for the part "P1"; drive acts on it.
    void Open(const char* keyword, std::function<void(CDialog&)> drive) {
        Select(keyword, "P1");
        bool shown = false;
        // The hook is also called for dialogs opened from within the drive, so shown both marks
        // that the dialog came up and keeps the drive from running a second time.
        OnDialog([&](CDialog& d) {
            if (shown) return; // a dialog the drive opens runs its own way
            shown = true;
            drive(d);
            // A drive that only looks, or whose presses leave the dialog open, would otherwise
            // keep RunParameterDialog from returning. Cancel is used so that closing stores
            // nothing by itself.
            if (!d.IsEnded()) d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(RunParameterDialog(keyword), ParameterDialogResult::Ran) << keyword;
        // The hook holds references to shown and drive, so it has to go before Open returns.
        OnDialog(nullptr);
        // Without this check a dialog that did not open would let a test pass, because the
        // expectations inside the drive would not have run.
        EXPECT_TRUE(shown) << keyword;
    }
    // The flag sits in different structs for file parts and equalisers. Whatever is not of kind
    // CoeffFile is read as IirEqParams, so BIQUAD, whose record is neither, must not be passed;
    // the tests skip it. The same holds for SetValid.
    int Valid(const char* keyword) {
        if (FindPartType(keyword)->kind == RecordKind::CoeffFile)
            return RecordOf<CoeffFileParams>(keyword, "P1").bCoeffsValid;
        return RecordOf<IirEqParams>(keyword, "P1").bCoeffsValid;
    }
    void SetValid(const char* keyword) {
        if (FindPartType(keyword)->kind == RecordKind::CoeffFile)
            RecordOf<CoeffFileParams>(keyword, "P1").bCoeffsValid = 1;
        else
            RecordOf<IirEqParams>(keyword, "P1").bCoeffsValid = 1;
    }
};

struct Field {
    // Pairs the id of an edit control with the index of the record string behind it: {1066, 3}
    // means that edit 1066 shows and stores string 3.
    int control, string;
};

// The seven dialogs: caption, picture, the edits and the strings they show,
// where the record keeps fs and its plot range, and the quantisation dialog.
const struct DialogCase {
    const char* keyword;
    const char* caption;
    UINT picture;
    // The order and the length both matter. The tests type the sampling frequency separately and
    // loop over the rest from index 1, and a list of one entry marks the two file dialogs, BIQUAD8
    // and IIRFIL.
    std::vector<Field> fields; // fs first
    // The string two places after end is used as one the dialog must leave alone: 9 + 2 = 11 for
    // BIQUAD, 6 + 2 = 8 for the file parts, 7 + 2 = 9 for the equalisers.
    int start, end;            // the plot range strings
    QuantizeDialog quantize;
} kDialogs[] = {
    {"BIQUAD",
     "BIQUAD Parameteres",
     IDB_BIQUAD,
     {{1065, 2}, {1057, 3}, {1058, 4}, {1059, 5}, {1060, 6}, {1061, 7}},
     8,
     9,
     QuantizeDialog::Biquad},
    {"BIQUAD8", "BIQUAD8 Parameters", IDB_BIQUAD8, {{1065, 4}}, 5, 6, QuantizeDialog::CoeffFile},
    {"IIRFIL", "IIRFIL Parameters", IDB_IIRFIL, {{1065, 4}}, 5, 6, QuantizeDialog::CoeffFile},
    {"LOWSH",
     "Low Shelving Filter Parameters",
     IDB_LOWSH,
     {{1065, 2}, {1066, 3}, {1079, 4}, {1080, 5}},
     6,
     7,
     QuantizeDialog::IirEq},
    {"HIGHSH",
     "High Shelving Filter Parameters",
     IDB_HIGHSH,
     {{1065, 2}, {1066, 3}, {1079, 4}, {1080, 5}},
     6,
     7,
     QuantizeDialog::IirEq},
    {"PEAKING",
     "Peaking Filter Parameters",
     IDB_PEAKING,
     {{1065, 2}, {1066, 3}, {1079, 4}, {1101, 5}},
     6,
     7,
     QuantizeDialog::IirEq},
    {"NOTCH",
     "Notch Filter Parameters",
     IDB_NOTCH,
     {{1065, 2}, {1066, 3}, {1101, 5}},
     6,
     7,
     QuantizeDialog::IirEq},
};

TEST_F(CoeffDialogTest, EachDialogShowsItsRecordsStrings) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.keyword);
        // Each string gets a number made from its own index, string 5 becoming 105, so an edit
        // wired to the wrong string shows the wrong number.
        for (const Field& f : c.fields)
            Str(c.keyword, "P1", f.string) = VFormatInt(100 + f.string);
        // For a file part this sets the file name, which is not among its fields. For the other
        // types it writes again the 103 that the loop has just stored.
        Str(c.keyword, "P1", 3) = c.fields.size() == 1 ? "coeffs.txt" : "103";
        Open(c.keyword, [&](CDialog& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, c.caption);
            for (const Field& f : c.fields)
                EXPECT_EQ(Text(d, f.control), VFormatInt(100 + f.string)) << f.control;
            if (c.fields.size() == 1) {
                // In the file dialogs 1060 shows the file's name, while in BIQUAD the same id is a
                // coefficient edit.
                EXPECT_EQ(Text(d, 1060), "coeffs.txt");
            }
            // One id serves twice, as the picture control in the dialog and as the key of its
            // bitmap.
            EXPECT_NE(d.GetDlgItem(c.picture), nullptr) << "its picture";
            EXPECT_NE(IirCoefBitmap(c.picture), nullptr);
        });
    }
    // The pictures' sizes.
    for (auto [id, cx, cy] : {std::tuple{IDB_BIQUAD, 244, 165},
                              {IDB_BIQUAD8, 455, 173},
                              {IDB_LOWSH, 170, 140},
                              {IDB_NOTCH, 170, 140}}) {
        EXPECT_EQ(IirCoefBitmap(id)->Width(), cx);
        EXPECT_EQ(IirCoefBitmap(id)->Height(), cy);
    }
    // The shelves showed a slope of 105 and still raised no box, since Open closed them with
    // Cancel and the slope is checked on OK.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CoeffDialogTest, OkStoresTheEditedTextsAndClearsTheValidFlag) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.keyword);
        Str(c.keyword, "P1", 1) = "SG1";
        Str(c.keyword, "P1", c.end + 2) = "-33"; // gain top: not edited
        if (c.keyword != std::string("BIQUAD")) SetValid(c.keyword);
        // Both marks are cleared before the dialog opens, so that earlier changes to the record do
        // not count when they are checked after OK.
        doc->SetModifiedFlag(FALSE);
        doc->m_bParamsOnlyModified = 0;
        Open(c.keyword, [&](CDialog& d) {
            EXPECT_EQ(fw::DlgSetText(&d, "1065", "48000"), "");
            // Forty characters are more than a string keeps, so this loop also tests the cut to
            // 29.
            for (size_t i = 1; i < c.fields.size(); ++i)
                fw::DlgSetText(&d, std::to_string(c.fields[i].control), std::string(40, '7'));
            EXPECT_EQ(fw::DlgPress(&d, "OK"), "");
        });
        EXPECT_EQ(Str(c.keyword, "P1", c.fields[0].string), "48000");
        for (size_t i = 1; i < c.fields.size(); ++i)
            EXPECT_EQ(Str(c.keyword, "P1", c.fields[i].string), std::string(29, '7'))
                << "29 bytes at most";
        // A new sampling frequency: the plot spans 0 .. fs/2.
        EXPECT_EQ(Str(c.keyword, "P1", c.start), "0");
        // Half of the 48000 typed above, written with six decimals, whereas the start is a plain
        // 0.
        EXPECT_EQ(Str(c.keyword, "P1", c.end), "24000.000000");
        EXPECT_EQ(Str(c.keyword, "P1", c.end + 2), "-33");
        EXPECT_EQ(Str(c.keyword, "P1", 1), "SG1");
        if (c.keyword != std::string("BIQUAD")) {
            EXPECT_EQ(Valid(c.keyword), 0);
        }
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->m_bParamsOnlyModified, 1);
    }
    // A slope of 7777...: the two shelves warn, nothing else does.
    EXPECT_EQ(Boxes(), std::vector<std::string>(2, kSlopeWarning));
}

TEST_F(CoeffDialogTest, TheSameSamplingFrequencyKeepsThePlotRangeAndCancelStoresNothing) {
    // Neither value is one that a reset would give at 22050 (0 and 11025), so a reset would be
    // noticed.
    SetStrings("PEAKING", "P1", {{6, "100"}, {7, "5000"}});
    Open("PEAKING", [&](CDialog& d) {
        // The frequencies are compared as numbers, so the plot range stays, yet the text is stored
        // just as it was typed.
        fw::DlgSetText(&d, "1065", "22050.0"); // the same number
        fw::DlgPress(&d, "OK");
    });
    EXPECT_EQ(Str("PEAKING", "P1", 2), "22050.0");
    EXPECT_EQ(Str("PEAKING", "P1", 6), "100");
    EXPECT_EQ(Str("PEAKING", "P1", 7), "5000");

    // The flag is set first so that Cancel has something it could wrongly clear.
    SetValid("NOTCH");
    Open("NOTCH", [&](CDialog& d) {
        fw::DlgSetText(&d, "1066", "123");
        fw::DlgPress(&d, "Cancel");
    });
    EXPECT_EQ(Str("NOTCH", "P1", 3), "3000");
    EXPECT_EQ(Valid("NOTCH"), 1);
    // The notch's dialog never touches its gain string.
    Open("NOTCH", [&](CDialog& d) { fw::DlgPress(&d, "OK"); });
    // String 4 still holds its default after OK; the notch has no edit for it, which is why its
    // entry in kDialogs goes from string 3 to string 5.
    EXPECT_EQ(Str("NOTCH", "P1", 4), "15");
}

TEST_F(CoeffDialogTest, TheShelvesWarnOfASlopeAboveOneAndStoreItAllTheSame) {
    const struct {
        const char* keyword;
        const char* slope;
        // The limit itself is allowed: 1.0 gives no warning, 1.01 does.
        bool warns;
    } cases[] = {{"LOWSH", "1.0", false},
                 {"LOWSH", "1.01", true},
                 {"HIGHSH", "3", true},
                 {"HIGHSH", "0.5", false},
                 {"PEAKING", "7", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.slope);
        // String 5 lies behind 1080 in the shelves but behind 1101 in PEAKING, where it is the Q
        // and may well be 7.
        const int control = std::string(c.keyword) == "PEAKING" ? 1101 : 1080;
        Open(c.keyword, [&](CDialog& d) {
            fw::DlgSetText(&d, std::to_string(control), c.slope);
            fw::DlgPress(&d, "OK");
        });
        // Taken once per case. The HIGHSH case expects a single warning although the LOWSH case
        // before it raised one, so this relies on the list starting afresh after it is read.
        const auto boxes = Boxes();
        EXPECT_EQ(boxes,
                  c.warns ? std::vector<std::string>{kSlopeWarning} : std::vector<std::string>{});
        EXPECT_EQ(Str(c.keyword, "P1", 5), c.slope);
    }
}

TEST_F(CoeffDialogTest, ChangeCoefficientsStoresTheFileAtOnceAndLeavesTheValidFlag) {
    for (const char* keyword : {"BIQUAD8", "IIRFIL"}) {
        SCOPED_TRACE(keyword);
        const std::string path = Write("new.txt", "1");
        SetValid(keyword);
        Open(keyword, [&](CDialog& d) {
            fw::QueueFileDialogAnswer("");
            fw::DlgPress(&d, "1058"); // cancelled: nothing changes
            EXPECT_EQ(Text(d, 1060), "");
            fw::QueueFileDialogAnswer(path);
            fw::DlgPress(&d, "1058");
            EXPECT_EQ(Text(d, 1060), "new.txt");
            // Leaving with Cancel shows that the button itself wrote the record: strings 2 (the
            // full path) and 3 (the bare name) keep the new file.
            fw::DlgPress(&d, "Cancel");
        });
        EXPECT_EQ(Str(keyword, "P1", 2), path.c_str());
        EXPECT_EQ(Str(keyword, "P1", 3), "new.txt");
        EXPECT_EQ(Valid(keyword), 1) << "the engine keeps what it read until OK";
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(CoeffDialogTest, HelpShowsAnExampleFileThatReadsBack) {
    std::string shown[2];
    int n = 0;
    for (const char* keyword : {"BIQUAD8", "IIRFIL"}) {
        Select(keyword, "P1");
        // Open is not used here because its hook ignores nested dialogs, and the help is one. This
        // hook serves both and tells them apart by the word Format in the caption.
        OnDialog([&](CDialog& d) {
            CString caption;
            d.GetWindowText(caption);
            if (caption.Find("Format") < 0) {
                // This press opens the help and returns after it has closed. The hook runs for the
                // help in the meantime and fills shown[n]; then the parameter dialog is ended.
                fw::DlgPress(&d, "1059");
                d.EndDialog(IDCANCEL);
                return;
            }
            shown[n] = Text(d, 1100).str();
            d.EndDialog(IDOK);
        });
        RunParameterDialog(keyword);
        OnDialog(nullptr);
        ++n;
    }
    // Forty numbers, one a line, every line ended by CR LF.
    EXPECT_EQ(shown[0].substr(0, 26), "0.045031871\r\n0.090063742\r\n");
    // The last 13 characters are 11 of the number plus CR LF.
    EXPECT_EQ(shown[0].substr(shown[0].size() - 13), "0.895965535\r\n");
    const iirdsp::Biquad8File b8 = iirdsp::ReadBiquad8CoefficientFile(shown[0]);
    EXPECT_TRUE(b8.verdict.ok());
    EXPECT_EQ(b8.count, 40);
    // With five numbers to a section, b1 of the eighth section is the 39th number: 7 x 5 + 4.
    EXPECT_EQ(b8.cascade.b1[7], -1.891366248);
    // Nineteen lines joined by CR LF.
    EXPECT_EQ(shown[1].substr(0, 13), "a0 = 0.1234\r\n");
    // Unlike the other example, this one has no line end after its last line.
    EXPECT_EQ(shown[1].substr(shown[1].size() - 8), "\r\nb9 = 0");
    const iirdsp::DirectFormFile df = iirdsp::ReadDirectFormCoefficientFile(shown[1]);
    EXPECT_TRUE(df.verdict.ok());
    EXPECT_EQ(df.coefficients.a[3], -0.22);
    EXPECT_EQ(df.coefficients.b[2], 3.21e-3);
}

TEST_F(CoeffDialogTest, QuantizeCoefficientsOpensTheDialogOfThePartsKind) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.keyword);
        int runs = 0;
        // Only the slot of this part's kind is filled, so the count reaches 1 only if the button
        // picks that kind.
        SetQuantizeDialog(c.quantize, [&] { ++runs; });
        Open(c.keyword, [&](CDialog& d) {
            fw::DlgPress(&d, "1113");
            // The parameter dialog stays open behind the quantisation dialog.
            EXPECT_FALSE(d.IsEnded());
        });
        EXPECT_EQ(runs, 1);
        // The handler refers to this round's runs, and BIQUAD8 and IIRFIL share a slot, so it is
        // emptied before the next round.
        SetQuantizeDialog(c.quantize, {});
    }
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
