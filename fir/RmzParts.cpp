/*
 * Sets up the four Remez FIR parts on two shared base classes: each view hands a constant
 * description of its band to CFirDesignView, and each parameter dialog hands a layout to
 * CFirParaDialog. The views and the dialogs do not call each other here; what ties a pair together
 * is the part keyword. Only the tap count estimate and the coefficient report have code of their
 * own. The estimate works on the dialog's edit texts, while the report is built by firdsp and then
 * passed on for saving.
 */
#include "fir/RmzParts.h"

#include "fw/core/crt.h"
#include "fw/dlg/DlgMessageMap.h"
#include "fir/QtzCoeffs.h"
#include "iir/coeff/CoeffViews.h"
#include "res/FirDialogs.h"

using firdsp::FilterBand;

namespace {

// The keyword is spelled out again in the header's FIR_VIEW_ACCESSORS and in the dialog
// constructor below, so all three must change together. The same holds for the other bands.
const FirDesignPartType kRmzLpf{"RMZLPF",
                                FirFamily::Remez,
                                FilterBand::Lpf,
                                "LPF",
                                "Parts Name:RMZLPF(FIR type LPF by Remez Algorithm), Parts Number:",
                                8};
const FirDesignPartType kRmzHpf{"RMZHPF",
                                FirFamily::Remez,
                                FilterBand::Hpf,
                                "HPF",
                                "Parts Name:RMZHPF(FIR type HPF by Remez Algorithm), Parts Number:",
                                9};
const FirDesignPartType kRmzBpf{"RMZBPF",
                                FirFamily::Remez,
                                FilterBand::Bpf,
                                "BPF",
                                "Parts Name:RMZBPF(FIR type BPF by Remez Algorithm), Parts Number:",
                                10};
const FirDesignPartType kRmzBrf{"RMZBRF",
                                FirFamily::Remez,
                                FilterBand::Brf,
                                "BRF",
                                "Parts Name:RMZBRF(FIR type BRF by Remez Algorithm), Parts Number:",
                                11};

// Control 1069 holds the ripple in the two-edge dialogs but the fourth edge in the four-edge ones,
// where the ripple moves to 1070. The layout and the estimate both ask here, so they agree on the
// control.
int RippleControl(bool fourEdges) {
    return fourEdges ? 1070 : 1069;
}

// Pairs each edit control with a setting number: 2 is Fs, 3 to 6 the edges, 7 the tap count, 9 the
// attenuation and 10 the ripple. The numbers do not shift between bands; a low-pass layout just
// has no 5 and 6.
FirParaLayout RmzLayout(UINT idd, const char* keyword, UINT bitmap, bool fourEdges) {
    std::vector<ParaEdit> edits = {{1065, 2}, {1078, 3}, {1067, 4},
                                   {1077, 7}, {1088, 9}, {RippleControl(fourEdges), 10}};
    if (fourEdges) {
        edits.push_back({1079, 5});
        edits.push_back({1069, 6});
    }
    // The limits go by control, so the ripple limit needs RippleControl too: with a fixed 1069, a
    // band-pass dialog would hold its fourth edge to 0.00001 to 10.
    return FirParaLayout{idd,
                         keyword,
                         bitmap,
                         std::move(edits),
                         {{1088, false, -200, -10},
                          {RippleControl(fourEdges), false, 0.00001, 10},
                          {1077, true, 4, 400}},
                         1065,
                         2,
                         kFirDesignScale,
                         &RunQuantizeCoefficients<CQtzCoeffs>};
}

} // namespace

// Runtime creation uses the default constructor, so each view takes no argument and binds its own
// part constant.
IMPLEMENT_DYNCREATE(CRmzLpfView, CFirDesignView)
IMPLEMENT_DYNCREATE(CRmzHpfView, CFirDesignView)
IMPLEMENT_DYNCREATE(CRmzBpfView, CFirDesignView)
IMPLEMENT_DYNCREATE(CRmzBrfView, CFirDesignView)

CRmzLpfView::CRmzLpfView() : CFirDesignView(kRmzLpf) {}
CRmzHpfView::CRmzHpfView() : CFirDesignView(kRmzHpf) {}
CRmzBpfView::CRmzBpfView() : CFirDesignView(kRmzBpf) {}
CRmzBrfView::CRmzBrfView() : CFirDesignView(kRmzBrf) {}

void CRmzLpfView::WriteCoefficientFile(const CString& partsNo, const char* designName,
                                       const char* band, double fs, double fc1, double fc2,
                                       double fc3, double fc4, int ntaps, double att, double rp,
                                       const double* taps, int bits, int format) {
    SaveCoefficientReport(firdsp::RemezReport(partsNo.str(), designName, band, fs, fc1, fc2, fc3,
                                              fc4, ntaps, att, rp, taps, bits, format));
}

// --- parameter dialogs ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRmzParaDialog, CFirParaDialog)
ON_BN_CLICKED(1089, OnTapCountEstimation)
END_MESSAGE_MAP()

CRmzParaDialog::CRmzParaDialog(UINT idd, const char* keyword, UINT bitmap, bool fourEdges,
                               CWnd* pParent)
    : CFirParaDialog(RmzLayout(idd, keyword, bitmap, fourEdges), pParent), m_fourEdges(fourEdges) {}

// Reads the edits as they stand, so typing not yet confirmed counts. For BPF and BRF the third and
// fourth edges do not enter the estimate.
void CRmzParaDialog::OnTapCountEstimation() {
    const int n =
        firdsp::EstimateRemezTapCount(VAtof(Text(1065)), VAtof(Text(1078)), VAtof(Text(1067)),
                                      VAtof(Text(1088)), VAtof(Text(RippleControl(m_fourEdges))));
    SetDlgItemText(1077, VFormatInt(n));
}

CRmzLpfPara::CRmzLpfPara(CWnd* pParent)
    : CRmzParaDialog(IDD_RMZLPFPARA, "RMZLPF", IDB_RMZLPF, false, pParent) {}
CRmzHpfPara::CRmzHpfPara(CWnd* pParent)
    : CRmzParaDialog(IDD_RMZHPFPARA, "RMZHPF", IDB_RMZHPF, false, pParent) {}
// True must go with a template that has controls 1079 and 1070.
CRmzBpfPara::CRmzBpfPara(CWnd* pParent)
    : CRmzParaDialog(IDD_RMZBPFPARA, "RMZBPF", IDB_RMZBPF, true, pParent) {}
CRmzBrfPara::CRmzBrfPara(CWnd* pParent)
    : CRmzParaDialog(IDD_RMZBRFPARA, "RMZBRF", IDB_RMZBRF, true, pParent) {}
