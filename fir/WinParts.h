// The window-method FIR parts WINLPF, WINHPF, WINBPF and WINBRF: a Kaiser
// window over the inverse DFT of the band's ideal response on the 400-point
// grid.  Each type has a monitor C<Type>View (design at every repaint from
// the record, checks, quantisation, gain and phase; View > Scale Change,
// Tools > Save Coefficients) and a parameter dialog C<Type>Para.
#pragma once

#include "fir/FirDesignView.h"
#include "fir/FirParaDialog.h"

class CWinLpfView : public CFirDesignView {
    DECLARE_DYNCREATE(CWinLpfView)
    FIR_VIEW_ACCESSORS(FirDesignParams, "WINLPF")
  public:
    CWinLpfView();
    // The window-method coefficient report, chosen in a Save As dialog.
    static void WriteCoefficientFile(const CString& partsNo, const char* designName,
                                     const char* band, double fs, double fc1, double fc2, int ntaps,
                                     double alpha, const double* taps, int bits, int format);
};

class CWinHpfView : public CFirDesignView {
    DECLARE_DYNCREATE(CWinHpfView)
    FIR_VIEW_ACCESSORS(FirDesignParams, "WINHPF")
  public:
    CWinHpfView();
};

class CWinBpfView : public CFirDesignView {
    DECLARE_DYNCREATE(CWinBpfView)
    FIR_VIEW_ACCESSORS(FirDesignParams, "WINBPF")
  public:
    CWinBpfView();
};

class CWinBrfView : public CFirDesignView {
    DECLARE_DYNCREATE(CWinBrfView)
    FIR_VIEW_ACCESSORS(FirDesignParams, "WINBRF")
  public:
    CWinBrfView();
};

// The parameter dialogs: Fs, the cut-off (LPF, HPF) or Fc1 and Fc2 (BPF,
// BRF), the tap count (4 to 400) and the Kaiser constant.
class CWinLpfPara : public CFirParaDialog {
  public:
    explicit CWinLpfPara(CWnd* pParent = nullptr);
};
class CWinHpfPara : public CFirParaDialog {
  public:
    explicit CWinHpfPara(CWnd* pParent = nullptr);
};
class CWinBpfPara : public CFirParaDialog {
  public:
    explicit CWinBpfPara(CWnd* pParent = nullptr);
};
class CWinBrfPara : public CFirParaDialog {
  public:
    explicit CWinBrfPara(CWnd* pParent = nullptr);
};
