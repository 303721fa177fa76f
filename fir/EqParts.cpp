/*
 * Draws, saves and edits the two equalisers from numbered strings of an FirEqParams record: 2 the
 * rate, 3 the tap count, 4 to 7 the edges, 8 onwards the gains, 18 to 22 the plot scale, 23 and 24
 * the quantisation bits and report format. The views differ in the EqPartType they hand to
 * CEqView, whose draw and save handlers fetch the record and design from it afresh. EqLayout binds
 * the dialogs' controls to the same strings, so a changed number has to change in both places.
 * Inside a dialog the gain edits hold the value and the sliders mirror it.
 */
#include "fir/EqParts.h"

#include "fw/core/crt.h"
#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/RangeControls.h"
#include "fir/QtzCoeffs.h"
#include "iir/coeff/CoeffViews.h"
#include "res/FirDialogs.h"
#include "res/resource.h"

namespace {

constexpr FilterScaleStrings kEqScale{18, 19, 20, 21, 22};

// CEqView keeps a reference to its entry, not a copy, so the entries need static storage to
// outlive the views.
const EqPartType kGraEq{"GRAEQ",
                        "Parts Name:GRAEQ(Graphic Equalizer), Parts Number:", firdsp::kGraphicBands,
                        &DesignGraphicEqPart};
const EqPartType kParaEq{"PARAEQ", "Parts Name:PARAEQ(Parametric Equalizer), Parts Number:",
                         firdsp::kParametricBands, &DesignParametricEqPart};

// A slider's position for a gain edit's text: 20 - the gain's integer part
// (the control keeps it within its range 0 to 100).
int SliderPosition(const CString& gain) {
    // The ends of the two ranges meet: a gain of 20 gives position 0 and -80 gives 100. The
    // fraction is lost on the way, so -12.5 puts the slider at 32, the same place as -12.
    return 20 - VAtoi(gain.Left(8));
}

// Band k's gain edit is bound to string 8 + k. Ten bands fill strings 8 to 17 and so end just
// below the plot scale at 18; an eleventh band would overwrite it.
FirParaLayout EqLayout(UINT idd, const char* keyword, int bands, bool edges) {
    std::vector<ParaEdit> edits = {{1065, 2}, {1077, 3}};
    std::vector<ParaRange> ranges;
    for (int k = 0; k < bands; ++k) {
        edits.push_back({static_cast<int>(kEqGainEdits[k]), 8 + k});
        ranges.push_back({static_cast<int>(kEqGainEdits[k]), false, -80, 20});
    }
    if (edges)
        for (int i = 0; i < 4; ++i) {
            edits.push_back({1085 + i, 4 + i});
            ranges.push_back({1085 + i, false, 0, 0.5});
        }
    ranges.push_back({1077, true, 4, 400});
    return FirParaLayout{idd,
                         keyword,
                         0,
                         std::move(edits),
                         std::move(ranges),
                         1065,
                         2,
                         kEqScale,
                         &RunQuantizeCoefficients<CQtzCoeffsEq>};
}

} // namespace

IMPLEMENT_DYNAMIC(CEqView, CFirMonitorView)

BEGIN_MESSAGE_MAP(CEqView, CFirMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
ON_COMMAND(ID_TOOLS_SAVE_COEFFICIENTS, OnSaveCoefficients)
END_MESSAGE_MAP()

void CEqView::OnDraw(CDC* pDC) {
    const FirEqParams rec = GetParams<FirEqParams>(m_type.keyword, "ViewTitle");
    // The design callback refers to the local record, so it has to run before OnDraw returns.
    DrawDesignedFilter(pDC,
                       {m_type.title + rec.str[0],
                        "Sampling Frequency:" + rec.str[2] + "[Hz]" + QuantizeLineText(rec.str[23]),
                        rec.str[0], rec.str[23], -1, FirFamily::Equalizer, rec.str, kEqScale,
                        VAtof(rec.str[2]), StoredTapCount(rec.str[3]),
                        [&] { return m_type.design(rec); }, nullptr});
}

void CEqView::OnScaleChange() {
    RunFilterScaleChange<FirEqParams>(*this, m_type.keyword, kEqScale);
}

void CEqView::OnSaveCoefficients() {
    const FirEqParams rec = GetParams<FirEqParams>(m_type.keyword, "ViewTitle");
    const double fs = VAtof(rec.str[2]);
    // Sized for the type with more bands. The loop fills just m_type.bands entries, so with five
    // bands the rest stay unset and must not be read.
    double gains[firdsp::kGraphicBands], edges[4];
    for (int k = 0; k < m_type.bands; ++k)
        gains[k] = VAtof(rec.str[8 + k]);
    for (int i = 0; i < 4; ++i)
        edges[i] = VAtof(rec.str[4 + i]);
    const int n = VAtoi(rec.str[3]), bits = VAtoi(rec.str[23]), format = VAtoi(rec.str[24]);
    // The band count decides which report is written, so a further type with the same count as the
    // graphic equaliser would get the graphic report, without its edges.
    SaveDesignedFilter(
        m_type.design(rec), FirFamily::Equalizer, rec.str[0], [&](const double* taps) {
            if (m_type.bands == firdsp::kGraphicBands)
                CGraEqView::WriteCoefficientFile(rec.str[0], fs, gains, n, taps, bits, format);
            else
                CParaEqView::WriteCoefficientFile(rec.str[0], fs, gains, edges, n, taps, bits,
                                                  format);
        });
}

IMPLEMENT_DYNCREATE(CGraEqView, CEqView)
IMPLEMENT_DYNCREATE(CParaEqView, CEqView)

CGraEqView::CGraEqView() : CEqView(kGraEq) {}
CParaEqView::CParaEqView() : CEqView(kParaEq) {}

void CGraEqView::WriteCoefficientFile(const CString& partsNo, double fs, const double* gainsDb,
                                      int ntaps, const double* taps, int bits, int format) {
    SaveCoefficientReport(
        firdsp::GraphicEqReport(partsNo.str(), fs, gainsDb, ntaps, taps, bits, format));
}

void CParaEqView::WriteCoefficientFile(const CString& partsNo, double fs, const double* gainsDb,
                                       const double* edges, int ntaps, const double* taps, int bits,
                                       int format) {
    SaveCoefficientReport(
        firdsp::ParametricEqReport(partsNo.str(), fs, gainsDb, edges, ntaps, taps, bits, format));
}

// --- parameter dialogs ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEqParaDialog, CFirParaDialog)
ON_CONTROL_RANGE(EN_CHANGE, 1081, 1116, OnChangeGainEdit)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CEqParaDialog::CEqParaDialog(FirParaLayout layout, int bands, CWnd* pParent)
    : CFirParaDialog(std::move(layout), pParent), m_bands(bands) {}

// The loop takes the gains from the edits' text and not from the record, so the base class has to
// run first and fill them.
BOOL CEqParaDialog::OnInitDialog() {
    CFirParaDialog::OnInitDialog();
    // Every slider starts at its stored gain.
    for (int k = 0; k < m_bands; ++k)
        OnChangeGainEdit(kEqGainEdits[k]);
    return TRUE;
}

// Handles change notices and is also called directly by OnInitDialog. The mapped id range is wider
// than the gain edits; an id that belongs to no band in use, such as an edge edit's, matches
// nothing and is ignored.
void CEqParaDialog::OnChangeGainEdit(UINT id) {
    for (int k = 0; k < m_bands; ++k)
        if (kEqGainEdits[k] == id)
            if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kEqGainSliders[k])))
                slider->SetPos(SliderPosition(Text(id)));
}

// The written gain survives the trip back through OnChangeGainEdit: position 32 writes -12, and 20
// - (-12) sets 32 again.
void CEqParaDialog::OnVScroll(UINT nSBCode, UINT, CScrollBar* pScrollBar) {
    // Only a slider let go with the mouse writes its gain: the end of a
    // drag, or a click beside the thumb; the keyboard moves it alone.
    const bool mouse =
        nSBCode == TB_THUMBPOSITION ||
        ((nSBCode == TB_PAGEUP || nSBCode == TB_PAGEDOWN) && (GetKeyState(VK_LBUTTON) & 0x8000));
    // The scroll bar pointer of this message is really the slider. It is used just for comparison
    // until it equals one of the dialog's own sliders, so a scroll from another control writes
    // nothing.
    auto* slider = reinterpret_cast<CSliderCtrl*>(pScrollBar);
    if (!mouse || !slider) return;
    for (int k = 0; k < m_bands; ++k)
        if (static_cast<CWnd*>(slider) == GetDlgItem(kEqGainSliders[k]))
            SetDlgItemText(kEqGainEdits[k], VFormatInt(20 - slider->GetPos()));
}

// The band count goes to the layout, which binds that many edits, and to the base class, which
// links that many to sliders; the two have to agree.
CGraEqPara::CGraEqPara(CWnd* pParent)
    : CEqParaDialog(EqLayout(IDD_GRAEQPARA, "GRAEQ", firdsp::kGraphicBands, false),
                    firdsp::kGraphicBands, pParent) {}
CParaEqPara::CParaEqPara(CWnd* pParent)
    : CEqParaDialog(EqLayout(IDD_PARAEQPARA, "PARAEQ", firdsp::kParametricBands, true),
                    firdsp::kParametricBands, pParent) {}
