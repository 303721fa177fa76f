// The FFT monitor's dialogs: the parameter dialog as Change Parameters opens
// it for the selected part (what it shows, what OK stores and what it leaves
// alone, the 29-byte limit, the document's parameters-only mark) and the
// scale dialog's frequency edits following the axis choice.
#include <gtest/gtest.h>

#include "fw/dlg/Buttons.h"
#include "fw/dlg/ListBox.h"
#include "schematic/PartDispatch.h"
#include "signals/fft/FftPara.h"
#include "signals/fft/FftScale.h"
#include "signals/plot/PartRecord.h"
#include "tests/signals/FftTestSupport.h"

namespace {

using namespace fft_test;

class FftDialog : public FftFixture {
  protected:
    // An FFTMON part with the number, the document's single selection.
    void Select(const char* partsNo) {
        doc->FinishEdit();
        auto* part = new CPelkPart;
        part->m_pszPartName = "FFTMON";
        part->m_pszPartNumber = partsNo;
        part->SetPosition(CPoint(200, 200));
        ASSERT_EQ(doc->AddNewObject(part), 1);
        doc->SetModifiedFlag(FALSE);
        doc->m_bParamsOnlyModified = 0;
    }
    static CString Text(CDialog& d, UINT id) {
        CString s;
        d.GetDlgItemText(static_cast<int>(id), s);
        return s;
    }
    static bool Checked(CDialog& d, UINT id) { return d.IsDlgButtonChecked(static_cast<int>(id)); }
    static bool IsEnabled(CDialog& d, UINT id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    // The ids of the checked radios among the window and mode radios.
    static std::vector<UINT> CheckedRadios(CDialog& d) {
        std::vector<UINT> out;
        for (UINT id : {CFftPara::kRect, CFftPara::kHanning, CFftPara::kHamming,
                        CFftPara::kBlackman, CFftPara::kBlackmanHarris, CFftPara::kBartlett,
                        CFftPara::kNormal, CFftPara::kPinPoint, CFftPara::kSpectrogram})
            if (Checked(d, id)) out.push_back(id);
        return out;
    }
    void RunParameters(std::function<void(CDialog&)> act) {
        bool shown = false;
        OnDialog([&](CDialog& d) {
            shown = true;
            act(d);
        });
        EXPECT_EQ(RunParameterDialog("FFTMON"), ParameterDialogResult::Ran);
        EXPECT_TRUE(shown);
    }
};

TEST_F(FftDialog, ShowsTheSelectedPartsRecord) {
    Part("FFTMON", "FT1", {{2, "48000"}, {3, "4096"}, {4, "black"}, {5, "0.25"}, {7, "pin"}});
    Select("FT1");
    RunParameters([&](CDialog& d) {
        EXPECT_EQ(CheckedRadios(d), (std::vector<UINT>{CFftPara::kBlackman, CFftPara::kPinPoint}));
        EXPECT_EQ(Text(d, CFftPara::kSamplingFreq), "48000");
        EXPECT_TRUE(d.GetDlgItem(CFftPara::kSamplingFreq)->GetStyle() & ES_READONLY);
        EXPECT_EQ(Text(d, CFftPara::kStartPoint), "0.25");
        EXPECT_TRUE(IsEnabled(d, CFftPara::kStartPoint)) << "Pin Point takes a start point";
        auto* list = dynamic_cast<CComboBox*>(d.GetDlgItem(CFftPara::kPoints));
        ASSERT_NE(list, nullptr);
        std::vector<std::string> items;
        for (int i = 0; i < list->GetCount(); ++i) {
            CString s;
            list->GetLBText(i, s);
            items.push_back(s.str());
        }
        EXPECT_EQ(items, (std::vector<std::string>{"64", "128", "256", "512", "1024", "2048",
                                                   "4096", "8192"}));
        EXPECT_EQ(list->GetCurSel(), 6);
        EXPECT_FALSE(d.GetDlgItem(CFftPara::kSpectrogram)->IsWindowVisible());
        EXPECT_EQ(fw::DlgPress(&d, "Cancel"), "");
    });

    // Values the dialog does not offer: no window checked, no mode checked,
    // 8192 chosen.
    Part("FFTMON", "FT1", {{3, "100"}, {4, "kaiser"}, {7, ""}});
    RunParameters([&](CDialog& d) {
        EXPECT_TRUE(CheckedRadios(d).empty());
        EXPECT_EQ(dynamic_cast<CComboBox*>(d.GetDlgItem(CFftPara::kPoints))->GetCurSel(), 7);
        EXPECT_EQ(fw::DlgPress(&d, "Cancel"), "");
    });
}

TEST_F(FftDialog, OkStoresWhatTheDialogEditsAndNothingElse) {
    Part("FFTMON", "FT1",
         {{1, "SG1"}, {2, "22050"}, {3, "256"}, {4, "rect"}, {7, "pin"}, {8, "100"}, {9, "5000"}});
    Select("FT1");
    const SigGenFftParams before = Record("FT1");
    RunParameters([&](CDialog& d) {
        EXPECT_EQ(fw::DlgCheck(&d, "1093", true), ""); // Hanning
        EXPECT_EQ(CheckedRadios(d), (std::vector<UINT>{CFftPara::kHanning, CFftPara::kPinPoint}));
        EXPECT_EQ(fw::DlgSelect(&d, "1070", "1024"), "");
        // 40 characters: 29 are kept, the width of a slot of the schematic file.
        EXPECT_EQ(fw::DlgSetText(&d, "1106", "0.1234567890123456789012345678901234567"), "");
        // A repaint of the monitor may have followed a new rate meanwhile:
        // the read-only rate is not written back.
        Str("FFTMON", "FT1", 2) = "48000.000000";
        EXPECT_EQ(fw::DlgCheck(&d, "1103", true), ""); // Normal
        EXPECT_FALSE(IsEnabled(d, CFftPara::kStartPoint));
        EXPECT_EQ(fw::DlgPress(&d, "OK"), "");
    });
    const SigGenFftParams& after = Record("FT1");
    EXPECT_EQ(after.str[3], "1024");
    EXPECT_EQ(after.str[4], "han");
    EXPECT_EQ(after.str[5], "0.123456789012345678901234567");
    EXPECT_EQ(after.str[7], "norm");
    EXPECT_EQ(after.str[2], "48000.000000");
    for (int i : {0, 1, 6, 8, 9, 10, 11, 12})
        EXPECT_EQ(after.str[i], before.str[i]) << "string " << i;
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_bParamsOnlyModified, 1);

    // OK without a change leaves the document as it was; with no window
    // checked the name stored is empty (the rectangular window).
    doc->SetModifiedFlag(FALSE);
    RunParameters([&](CDialog& d) { EXPECT_EQ(fw::DlgPress(&d, "OK"), ""); });
    EXPECT_FALSE(doc->IsModified());
    Record("FT1").str[4] = "none";
    RunParameters([&](CDialog& d) { EXPECT_EQ(fw::DlgPress(&d, "OK"), ""); });
    EXPECT_EQ(Record("FT1").str[4], "");

    // A parameter change does not hide a drawing change: the saved netlist no
    // longer matches the drawing.
    doc->SetModifiedFlag(TRUE);
    doc->m_bParamsOnlyModified = 0;
    RunParameters([&](CDialog& d) {
        EXPECT_EQ(fw::DlgCheck(&d, "1097", true), "");
        EXPECT_EQ(fw::DlgPress(&d, "OK"), "");
    });
    EXPECT_EQ(Record("FT1").str[4], "bart");
    EXPECT_EQ(doc->m_bParamsOnlyModified, 0);
}

TEST_F(FftDialog, APartWithoutARecordGetsABoxInsteadOfTheDialog) {
    for (int i = 0; i < 10; ++i)
        Part("FFTMON", ("FT" + std::to_string(i)).c_str());
    const struct {
        const char* partsNo;
        std::string box;
    } cases[] = {
        {"", kNoPartsNumberPrompt},
        {"FT10", NoFreeRecordPrompt("FT10").str()}, // all ten records taken
    };
    for (const auto& c : cases) {
        Select(c.partsNo);
        bool shown = false;
        OnDialog([&](CDialog&) { shown = true; });
        RunParameterDialog("FFTMON");
        EXPECT_FALSE(shown) << c.partsNo;
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << c.partsNo;
        EXPECT_FALSE(doc->IsModified());
    }
    // The monitor of the eleventh part: no scale dialog either.
    CFftView* v = Monitor("FT10");
    Boxes();
    bool shown = false;
    OnDialog([&](CDialog&) { shown = true; });
    v->OnScaleChange();
    EXPECT_FALSE(shown);
    EXPECT_EQ(Boxes(), std::vector<std::string>{NoFreeRecordPrompt("FT10").str()});
}

TEST_F(FftDialog, ScaleFrequenciesAreEditableOnTheLinearAxisOnly) {
    CFftScale scale;
    scale.m_nXAxis = 1;
    scale.m_dStartFreq = 100;
    scale.m_dEndFreq = 5000;
    scale.m_dTopDb = 20;
    scale.m_dBottomDb = -80;
    OnDialog([&](CDialog& d) {
        EXPECT_TRUE(Checked(d, CFftScale::kLog));
        EXPECT_FALSE(IsEnabled(d, CFftScale::kStartFreq));
        EXPECT_FALSE(IsEnabled(d, CFftScale::kEndFreq));
        EXPECT_EQ(Text(d, CFftScale::kStartFreq), "100");
        EXPECT_EQ(fw::DlgCheck(&d, "1071", true), "");
        EXPECT_TRUE(IsEnabled(d, CFftScale::kStartFreq));
        EXPECT_TRUE(IsEnabled(d, CFftScale::kEndFreq));
        EXPECT_EQ(fw::DlgSetText(&d, "1074", "0"), "");
        EXPECT_EQ(fw::DlgCheck(&d, "1072", true), "");
        EXPECT_FALSE(IsEnabled(d, CFftScale::kStartFreq));
        EXPECT_FALSE(d.GetDlgItem(1076)->IsWindowVisible());
        EXPECT_EQ(fw::DlgPress(&d, "OK"), "");
    });
    ASSERT_EQ(scale.DoModal(), IDOK);
    // The log axis runs from fs / N whatever the start: a start of zero or
    // below is no log of zero, and what the disabled edits hold still counts.
    EXPECT_EQ(scale.m_nXAxis, 1);
    EXPECT_DOUBLE_EQ(scale.m_dStartFreq, 0);
    EXPECT_DOUBLE_EQ(scale.m_dEndFreq, 5000);
    EXPECT_DOUBLE_EQ(scale.m_dTopDb, 20);
    EXPECT_DOUBLE_EQ(scale.m_dBottomDb, -80);
}

} // namespace
