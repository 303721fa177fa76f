/*
 * Sets up the four window-method FIR parts in the same way as the Remez ones: a view per band
 * binds a constant description, and a dialog per band binds a layout made by one shared function.
 * Besides this binding, the only code is the coefficient report, which firdsp builds and
 * SaveCoefficientReport takes over.
 */
#include "fir/WinParts.h"

#include "fir/QtzCoeffs.h"
#include "iir/coeff/CoeffViews.h"
#include "res/FirDialogs.h"

using firdsp::FilterBand;

namespace {

const FirDesignPartType kWinLpf{
    "WINLPF",
    FirFamily::Window,
    FilterBand::Lpf,
    "LPF",
    "Parts Name:WINLPF(FIR type LPF by Window Function Algorithm), Parts Number:",
    12};
const FirDesignPartType kWinHpf{
    "WINHPF",
    FirFamily::Window,
    FilterBand::Hpf,
    "HPF",
    "Parts Name:WINHPF(FIR type HPF by Window Function Algorithm), Parts Number:",
    13};
const FirDesignPartType kWinBpf{
    "WINBPF",
    FirFamily::Window,
    FilterBand::Bpf,
    "BPF",
    "Parts Name:WINBPF(FIR type BPF by Window Function Algorithm), Parts Number:",
    14};
const FirDesignPartType kWinBrf{
    "WINBRF",
    FirFamily::Window,
    FilterBand::Brf,
    "BRF",
    "Parts Name:WINBRF(FIR type BRF by Window Function Algorithm), Parts Number:",
    15};

// Setting numbers 2, 3, 4 and 7 mean the same as in the Remez layout; 8, in control 1068, is the
// Kaiser constant.
FirParaLayout WinLayout(UINT idd, const char* keyword, UINT bitmap, bool twoEdges) {
    std::vector<ParaEdit> edits = {{1065, 2}, {1077, 7}, {1068, 8}};
    if (twoEdges) {
        edits.push_back({1078, 3});
        edits.push_back({1067, 4});
    } else {
        // The single cut-off uses setting 3, like the first edge of a band part, but has its own
        // control, 1066 instead of 1078.
        edits.push_back({1066, 3});
    }
    // Only the tap count gets a limit here. The quantisation dialog is the one the Remez parts
    // open as well.
    return FirParaLayout{idd,
                         keyword,
                         bitmap,
                         std::move(edits),
                         {{1077, true, 4, 400}},
                         1065,
                         2,
                         kFirDesignScale,
                         &RunQuantizeCoefficients<CQtzCoeffs>};
}

} // namespace

IMPLEMENT_DYNCREATE(CWinLpfView, CFirDesignView)
IMPLEMENT_DYNCREATE(CWinHpfView, CFirDesignView)
IMPLEMENT_DYNCREATE(CWinBpfView, CFirDesignView)
IMPLEMENT_DYNCREATE(CWinBrfView, CFirDesignView)

CWinLpfView::CWinLpfView() : CFirDesignView(kWinLpf) {}
CWinHpfView::CWinHpfView() : CFirDesignView(kWinHpf) {}
CWinBpfView::CWinBpfView() : CFirDesignView(kWinBpf) {}
CWinBrfView::CWinBrfView() : CFirDesignView(kWinBrf) {}

// Static, with design name and band passed in, so a caller needs no view object and is not tied to
// the low-pass part.
void CWinLpfView::WriteCoefficientFile(const CString& partsNo, const char* designName,
                                       const char* band, double fs, double fc1, double fc2,
                                       int ntaps, double alpha, const double* taps, int bits,
                                       int format) {
    SaveCoefficientReport(firdsp::WindowReport(partsNo.str(), designName, band, fs, fc1, fc2, ntaps,
                                               alpha, taps, bits, format));
}

CWinLpfPara::CWinLpfPara(CWnd* pParent)
    : CFirParaDialog(WinLayout(IDD_WINLPFPARA, "WINLPF", IDB_WINLPF, false), pParent) {}
CWinHpfPara::CWinHpfPara(CWnd* pParent)
    : CFirParaDialog(WinLayout(IDD_WINHPFPARA, "WINHPF", IDB_WINHPF, false), pParent) {}
// True selects the controls 1078 and 1067 in place of 1066, so it must match the dialog template.
CWinBpfPara::CWinBpfPara(CWnd* pParent)
    : CFirParaDialog(WinLayout(IDD_WINBPFPARA, "WINBPF", IDB_WINBPF, true), pParent) {}
CWinBrfPara::CWinBrfPara(CWnd* pParent)
    : CFirParaDialog(WinLayout(IDD_WINBRFPARA, "WINBRF", IDB_WINBRF, true), pParent) {}
