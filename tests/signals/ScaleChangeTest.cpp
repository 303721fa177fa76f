// The Scale Change dialog of the time-domain plot and the command that runs
// it on a monitor's record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/dlg/dlg.h"
#include "res/SignalSourcesDialogs.h"
#include "signals/plot/PartRecord.h"
#include "signals/plot/ScaleChange.h"
#include "signals/plot/WavScale.h"
#include "tests/signals/MonitorFixture.h"

namespace {

// `id` has to belong to a control of `d`, as the pointer from GetDlgItem is used directly.
CString Text(CDialog& d, int id) {
    CString s;
    d.GetDlgItem(id)->GetWindowText(s);
    return s;
}

// A time-domain monitor of TXTIN parts whose automatic scale is 1.5 s and 42.
class CScaleTestView : public CMonitorView {
    // CreateView makes the view from its runtime class, so the class needs dynamic creation: this
    // macro and IMPLEMENT_DYNCREATE after the class.
    DECLARE_DYNCREATE(CScaleTestView)
  public:
    void OnDraw(CDC*) override {}
    // Runs the shared command on this view. The callback supplies the automatic scale, which the
    // dialog opens on while the record's manual flag is 0. `paramsOnly` is passed on and decides
    // whether a clean document is marked as changed in its parameters only.
    void ScaleChange(bool paramsOnly = true) {
        RunTimeScaleChange<SampleFileParams>(
            *this, "TXTIN", kSampleFileScale,
            [](const SampleFileParams&, TimeScale& s) {
                // Sets the ranges and leaves the offsets as they come in. 1.5 differs from the
                // record's initial "1.0", so a test can tell which of the two a dialog opened on.
                s.xRange = 1.5;
                s.yRange = 42;
            },
            paramsOnly);
    }
};
IMPLEMENT_DYNCREATE(CScaleTestView, CMonitorView)

using ScaleChange = sigtest::MonitorFixture;

// Each case spoils one range and leaves the other at its valid 2 or 3, so the prompt and the focus
// can only concern the field typed into.
TEST_F(ScaleChange, DialogRefusesZeroAndNegativeRanges) {
    struct Case {
        const char* field;
        const char* text;
        int id;
        const char* prompt;
    };
    const Case cases[] = {
        {"1063", "0", IDC_WAVSCALE_YRANGE, kYRangePrompt},
        {"1063", "-3.5", IDC_WAVSCALE_YRANGE, kYRangePrompt},
        {"1067", "0", IDC_WAVSCALE_XRANGE, kXRangePrompt},
        {"1067", "-1e-9", IDC_WAVSCALE_XRANGE, kXRangePrompt},
    };
    for (const Case& c : cases) {
        CWavScale dlg;
        dlg.m_dXRange = 2;
        dlg.m_dYRange = 3;
        bool stayedOpen = false;
        int focused = 0;
        CDialog::SetModalHook([&](CDialog& d) {
            fw::DlgSetText(&d, c.field, c.text);
            fw::DlgPress(&d, "OK");
            // Read between the two presses: Cancel ends the dialog too, after which a refused OK
            // could not be told from an accepted one.
            stayedOpen = !d.IsEnded();
            focused = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
            fw::DlgPress(&d, "Cancel");
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.text;
        EXPECT_TRUE(stayedOpen) << c.text;
        EXPECT_EQ(focused, c.id) << c.text;
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.prompt}) << c.text;
        EXPECT_EQ(dlg.m_dXRange, 2) << c.text;
        EXPECT_EQ(dlg.m_dYRange, 3) << c.text;
    }
}

// The four values differ, so a control tied to the wrong member shows up. The ids in the loop run
// vertical range, vertical offset, horizontal range, horizontal offset.
TEST_F(ScaleChange, DialogShowsAndReadsTheFourValues) {
    CWavScale dlg;
    dlg.m_dXRange = 0.5;
    dlg.m_dXOffset = -0.25;
    dlg.m_dYRange = 40000;
    dlg.m_dYOffset = 12.5;
    std::vector<CString> shown;
    CDialog::SetModalHook([&](CDialog& d) {
        for (int id : {1063, 1066, 1067, 1068})
            shown.push_back(Text(d, id));
        // Exponent form is read as a number, 2.5e3 coming back as 2500, and a negative offset
        // passes where a negative range is refused.
        fw::DlgSetText(&d, "1063", "2.5e3");
        fw::DlgSetText(&d, "1066", "-7");
        fw::DlgSetText(&d, "1067", "0.001");
        fw::DlgSetText(&d, "1068", "3");
        fw::DlgPress(&d, "OK");
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<CString>{"40000", "12.5", "0.5", "-0.25"}));
    EXPECT_EQ(dlg.m_dYRange, 2500);
    EXPECT_EQ(dlg.m_dYOffset, -7);
    EXPECT_EQ(dlg.m_dXRange, 0.001);
    EXPECT_EQ(dlg.m_dXOffset, 3);
    EXPECT_TRUE(Boxes().empty());
}

// The record of T1 with the given manual-scale flag.
SampleFileParams& Claim(CPelkDoc& doc, int flag) {
    // Called for its effect: T1 gets a record, which FindRecord then locates. Tests hold the
    // returned reference across the dialog, which relies on the store not moving its records.
    doc.m_params.GetParams<SampleFileParams>("TXTIN", "T1");
    const int r = doc.m_params.FindRecord("TXTIN", "T1");
    SampleFileParams& rec = doc.m_params.Records<SampleFileParams>("TXTIN")[r];
    rec.bScaleSet = flag;
    rec.str[2] = "kept.txt";
    return rec;
}

TEST_F(ScaleChange, OkStoresTheValuesAndTheManualFlag) {
    SampleFileParams& rec = Claim(*doc, 0);
    auto* view = Open<CScaleTestView>(RUNTIME_CLASS(CScaleTestView), "T1");
    std::vector<CString> shown;
    CDialog::SetModalHook([&](CDialog& d) {
        for (int id : {1063, 1066, 1067, 1068})
            shown.push_back(Text(d, id));
        // Only the horizontal range is typed; the 42 stored below is the automatic value, taken
        // over because OK stores what the dialog shows.
        fw::DlgSetText(&d, "1067", "0.5");
        fw::DlgPress(&d, "OK");
    });
    view->ScaleChange();
    // The automatic scale opens the dialog; the offsets come from the record.
    EXPECT_EQ(shown, (std::vector<CString>{"42", "0", "1.5", "0"}));
    // Strings 4 to 7 hold horizontal range, vertical range, horizontal offset and vertical offset,
    // written with six decimals: "0.5" becomes "0.500000".
    EXPECT_EQ(rec.str[4], "0.500000");
    EXPECT_EQ(rec.str[5], "42.000000");
    EXPECT_EQ(rec.str[6], "0.000000");
    EXPECT_EQ(rec.str[7], "0.000000");
    EXPECT_EQ(rec.bScaleSet, 1);
    EXPECT_EQ(rec.str[2], "kept.txt");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_bParamsOnlyModified, 1);

    // With the manual flag set the dialog opens on the stored values.
    shown.clear();
    CDialog::SetModalHook([&](CDialog& d) {
        for (int id : {1063, 1066, 1067, 1068})
            shown.push_back(Text(d, id));
        fw::DlgPress(&d, "Cancel");
    });
    view->ScaleChange();
    // The horizontal range decides here: 0.5 is the stored value, 1.5 would be the automatic one.
    // 42 is the same in both.
    EXPECT_EQ(shown, (std::vector<CString>{"42", "0", "0.5", "0"}));
}

TEST_F(ScaleChange, CancelChangesNothingButRedraws) {
    SampleFileParams& rec = Claim(*doc, 0);
    auto* view = Open<CScaleTestView>(RUNTIME_CLASS(CScaleTestView), "T1");
    // Lets pending painting finish, so that the update region found at the end comes from the
    // cancelled command.
    fw::automation::RunUntilIdle();
    CDialog::SetModalHook([&](CDialog& d) {
        fw::DlgSetText(&d, "1067", "9");
        fw::DlgPress(&d, "Cancel");
    });
    view->ScaleChange();
    EXPECT_EQ(rec.str[4], "1.0");
    EXPECT_EQ(rec.bScaleSet, 0);
    EXPECT_FALSE(doc->IsModified());
    CRect update;
    EXPECT_TRUE(view->GetUpdateRect(&update));
}

// The dialog is accepted twice by the same hook: first on a document with a schematic edit, whose
// mark must not be weakened to parameters only, then on a clean one with `paramsOnly` false.
TEST_F(ScaleChange, DrawingChangesStayMarkedAsSuch) {
    Claim(*doc, 1);
    auto* view = Open<CScaleTestView>(RUNTIME_CLASS(CScaleTestView), "T1");
    doc->SetModifiedFlag(TRUE); // an unsaved edit of the schematic
    doc->m_bParamsOnlyModified = 0;
    CDialog::SetModalHook([](CDialog& d) { fw::DlgPress(&d, "OK"); });
    view->ScaleChange();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_bParamsOnlyModified, 0);
    // A change that is not a parameter change only (TXTOUT's) leaves the
    // flag alone.
    doc->SetModifiedFlag(FALSE);
    view->ScaleChange(false);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_bParamsOnlyModified, 0);
}

TEST_F(ScaleChange, APartWithoutARecordIsToldSoAndGetsNoDialog) {
    // Ten other parts fill the table, so T11 finds no free record.
    for (int i = 0; i < 10; ++i)
        doc->m_params.GetParams<SampleFileParams>("TXTIN", CString("X") + VFormatInt(i));
    bool opened = false;
    CDialog::SetModalHook([&](CDialog&) { opened = true; });
    Open<CScaleTestView>(RUNTIME_CLASS(CScaleTestView), "")->ScaleChange();
    EXPECT_EQ(Boxes(), std::vector<std::string>{kNoPartsNumberPrompt});
    Open<CScaleTestView>(RUNTIME_CLASS(CScaleTestView), "T11")->ScaleChange();
    EXPECT_EQ(Boxes(), std::vector<std::string>{NoFreeRecordPrompt("T11").str()});
    EXPECT_FALSE(opened);
    // Covers the filling of the table as well: claiming records does not mark the document.
    EXPECT_FALSE(doc->IsModified());
}

} // namespace
