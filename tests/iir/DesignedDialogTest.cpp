// The parameter dialogs of the designed IIR filters, opened as Change
// Parameters opens them for the selected part: what each shows, what OK
// stores (and nothing more), the plot range reset, the order list, Cancel
// and the Quantize Coefficients button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/core/crt.h"
#include "iir/QuantizeDialogs.h"
#include "tests/iir/IirPartFixture.h"

namespace {

// Drives a parameter dialog from inside its modal run: Open selects the part, hands a callback to
// OnDialog, and RunParameterDialog returns once the callback has ended the dialog. Expectations on
// controls therefore stand in the callback, and those on the record after Open.
class DesignedDialogTest : public iir_test::IirPartFixture {
  protected:
    void TearDown() override {
        // The installed handler is not part of the fixture object, and a test's handler may
        // capture its locals by reference; the empty one put here keeps it from being called after
        // they are gone.
        SetQuantizeDialog(QuantizeDialog::Iir, {});
        iir_test::IirPartFixture::TearDown();
    }
    static CString Text(CDialog& d, int id) {
        CString s;
        d.GetDlgItemText(id, s);
        return s;
    }
    // DlgSetText takes the control id as decimal text and answers with an empty string on success;
    // anything else fails the test but lets it go on.
    static void Set(CDialog& d, int id, const std::string& text) {
        EXPECT_EQ(fw::DlgSetText(&d, std::to_string(id), text), "");
    }
    // The selected entry of the order list.
    static std::string Order(CDialog& d) {
        // The cast gives null for a missing control as well as for one that is no combo box, and
        // GetCurSel is negative without a selection; both end in a text no order has, so the
        // comparison fails readably.
        auto* list = dynamic_cast<CComboBox*>(d.GetDlgItem(IDC_IIR_ORDER));
        if (!list || list->GetCurSel() < 0) return "(none)";
        CString s;
        list->GetLBText(list->GetCurSel(), s);
        return s.str();
    }
    // Opens the keyword's dialog for the part "F1"; drive acts on it.
    void Open(const char* keyword, std::function<void(CDialog&)> drive) {
        Select(keyword, "F1");
        bool shown = false;
        OnDialog([&](CDialog& d) {
            // Set before drive runs: an ASSERT inside drive returns from drive alone, and the
            // dialog still counts as shown.
            shown = true;
            drive(d);
            // A drive that just reads leaves the dialog open; cancelling ends the modal run
            // without storing anything.
            if (!d.IsEnded()) d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(RunParameterDialog(keyword), ParameterDialogResult::Ran) << keyword;
        EXPECT_TRUE(shown) << keyword;
    }
};

TEST_F(DesignedDialogTest, EachDialogShowsItsRecordsStrings) {
    const struct {
        const char* keyword;
        const char* caption;
        UINT picture;
        bool band, ripple;
    } cases[] = {
        {"BTWLPF", "Butterworth LPF Parameters", IDB_BTWLPF, false, false},
        {"BTWHPF", "Butterworth HPF Parameters", IDB_BTWHPF, false, false},
        {"BTWBPF", "Butterworth BPF Parameters", IDB_BTWBPF, true, false},
        {"BTWBRF", "Butterworth BRF Parameters", IDB_BTWBRF, true, false},
        {"CHBLPF", "Chebychev LPF Parameters", IDB_CHVLPF, false, true},
        {"CHBHPF", "Chebychev HPF Parameters", IDB_CHVHPF, false, true},
        {"CHBBPF", "Chebychev BPF Parameters", IDB_CHVBPF, true, true},
        {"CHBBRF", "Chebychev BRF Parameters", IDB_CHVBRF, true, true},
        {"ICHBLPF", "Inverse Chebychev LPF Parameters", IDB_ICHVLPF, false, true},
        {"ICHBHPF", "Inverse Chebychev HPF Parameters", IDB_ICHVHPF, false, true},
        {"ICHBBPF", "Inverse Chebychev BPF Parameters", IDB_ICHVBPF, true, true},
        {"ICHBBRF", "Inverse Chebychev BRF Parameters", IDB_ICHVBRF, true, true},
    };
    for (const auto& c : cases) {
        // Five different texts, so a control filled from the wrong string shows up.
        Str(c.keyword, "F1", 2) = "11111";
        Str(c.keyword, "F1", 3) = "333";
        Str(c.keyword, "F1", 4) = "444";
        Str(c.keyword, "F1", 5) = "5.5";
        Str(c.keyword, "F1", 6) = "3rd";
        Open(c.keyword, [&](CDialog& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, c.caption);
            EXPECT_EQ(Text(d, IDC_IIR_FS), "11111");
            EXPECT_EQ(Text(d, IDC_IIR_FC1), "333");
            // Compared both ways: a low or high pass must lack the second cutoff, not just leave
            // it empty.
            EXPECT_EQ(d.GetDlgItem(IDC_IIR_FC2) != nullptr, c.band) << c.keyword;
            if (c.band) {
                EXPECT_EQ(Text(d, IDC_IIR_FC2), "444");
            }
            EXPECT_EQ(d.GetDlgItem(IDC_IIR_RIPPLE) != nullptr, c.ripple) << c.keyword;
            if (c.ripple) {
                EXPECT_EQ(Text(d, IDC_IIR_RIPPLE), "5.5");
            }
            EXPECT_EQ(Order(d), "3rd");
            auto* list = dynamic_cast<CComboBox*>(d.GetDlgItem(IDC_IIR_ORDER));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->GetCount(), 8);
            EXPECT_NE(d.GetDlgItem(c.picture), nullptr) << c.keyword << ": its picture";
            EXPECT_NE(IirBitmap(c.picture), nullptr);
        });
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DesignedDialogTest, OkStoresTheEditedTextsAndClearsTheValidFlag) {
    IirDesignParams& rec = Record("CHBBPF", "F1");
    rec.bCoeffsValid = 1;
    // Marks in the filter state and the cascade, which OK must leave alone; the old coefficients
    // stay in place behind the cleared flag.
    rec.stateL[4] = 2.5;
    rec.cascade.b1[0] = -0.25;
    // Strings outside the dialog, each given its own value (string 9 becomes "109"), so an
    // overwrite or a shift by one is noticed below.
    for (int i : {1, 9, 10, 11, 12, 13})
        rec.str[i] = VFormatInt(100 + i);
    const std::string longText(40, '7');
    Open("CHBBPF", [&](CDialog& d) {
        Set(d, IDC_IIR_FS, "48000");
        Set(d, IDC_IIR_FC1, longText);
        Set(d, IDC_IIR_FC2, "5000");
        Set(d, IDC_IIR_RIPPLE, "0.5");
        EXPECT_EQ(fw::DlgSelect(&d, "1070", "6th"), "");
        EXPECT_EQ(fw::DlgPress(&d, "OK"), "");
    });
    EXPECT_EQ(rec.str[2], "48000");
    EXPECT_EQ(rec.str[3], std::string(29, '7')) << "29 bytes at most";
    EXPECT_EQ(rec.str[4], "5000");
    EXPECT_EQ(rec.str[5], "0.5");
    EXPECT_EQ(rec.str[6], "6th");
    // A new sampling frequency: the plot spans 0 .. fs/2.
    EXPECT_EQ(rec.str[7], "0");
    // 48000 / 2, written with six decimals, while the lower end is the plain "0".
    EXPECT_EQ(rec.str[8], "24000.000000");
    for (int i : {1, 9, 10, 11, 12, 13})
        EXPECT_EQ(rec.str[i], VFormatInt(100 + i)) << "string " << i;
    EXPECT_EQ(rec.bCoeffsValid, 0);
    EXPECT_EQ(rec.stateL[4], 2.5);
    EXPECT_EQ(rec.cascade.b1[0], -0.25);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_bParamsOnlyModified, 1);
}

TEST_F(DesignedDialogTest, TheSameSamplingFrequencyKeepsThePlotRangeAndAnUnknownOrderShows8th) {
    IirDesignParams& rec = Record("BTWLPF", "F1");
    // Differs from the list's "4th" in case alone, which is enough to be unknown; OK then stores
    // the entry shown, replacing the text by "8th".
    rec.str[6] = "4TH";
    rec.str[7] = "100";
    rec.str[8] = "5000";
    Open("BTWLPF", [&](CDialog& d) {
        EXPECT_EQ(Order(d), "8th");
        // The frequencies are compared as numbers, yet the new text is stored: string 2 becomes
        // "22050.0" and the range 100 .. 5000 stays.
        Set(d, IDC_IIR_FS, "22050.0"); // the same number
        fw::DlgPress(&d, "OK");
    });
    EXPECT_EQ(rec.str[2], "22050.0");
    EXPECT_EQ(rec.str[6], "8th");
    EXPECT_EQ(rec.str[7], "100");
    EXPECT_EQ(rec.str[8], "5000");
    // The LPF dialog has no Fc2 and no ripple: strings 4 and 5 stay.
    EXPECT_EQ(rec.str[4], "");
}

TEST_F(DesignedDialogTest, CancelStoresNothing) {
    IirDesignParams& rec = Record("ICHBHPF", "F1");
    // Raised so that a Cancel that cleared it would be seen; 22050 and 60 below are the type's
    // defaults.
    rec.bCoeffsValid = 1;
    Open("ICHBHPF", [&](CDialog& d) {
        Set(d, IDC_IIR_FS, "8000");
        Set(d, IDC_IIR_RIPPLE, "30");
        fw::DlgPress(&d, "Cancel");
    });
    EXPECT_EQ(rec.str[2], "22050");
    EXPECT_EQ(rec.str[5], "60");
    EXPECT_EQ(rec.bCoeffsValid, 1);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DesignedDialogTest, QuantizeCoefficientsOpensTheInstalledDialogOrSaysItIsMissing) {
    Open("BTWBRF", [&](CDialog& d) { fw::DlgPress(&d, "1113"); });
    // Reading the boxes also empties the list, so the later check sees those of the second dialog
    // alone.
    EXPECT_EQ(Boxes(), std::vector<std::string>{kQuantizeDialogMissing});

    // What the quantisation dialog stores stays when this dialog is cancelled.
    int runs = 0;
    // Writes straight into the record, past the parameter dialog's own controls, which is why
    // Cancel has nothing to take back.
    SetQuantizeDialog(QuantizeDialog::Iir, [&] {
        ++runs;
        Str("BTWBRF", "F1", 12) = "12";
    });
    Open("BTWBRF", [&](CDialog& d) {
        fw::DlgPress(&d, "1113");
        EXPECT_FALSE(d.IsEnded());
        fw::DlgPress(&d, "Cancel");
    });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Str("BTWBRF", "F1", 12), "12");
}

} // namespace
