// The Parks-McClellan FIR parts RMZLPF, RMZHPF, RMZBPF and RMZBRF: an
// equiripple design by the Remez exchange from band edges, a tap count, a
// stop-band attenuation and a pass-band ripple.  Each type has a monitor
// C<Type>View (design at every repaint, checks, the design's failure lines,
// quantisation, gain and phase; View > Scale Change, Tools > Save
// Coefficients) and a parameter dialog C<Type>Para with Tap Count
// Estimation.
#pragma once

#include "fir/FirDesignView.h"
#include "fir/FirParaDialog.h"

class CRmzLpfView : public CFirDesignView {
    DECLARE_DYNCREATE(CRmzLpfView)
    FIR_VIEW_ACCESSORS(FirDesignParams, "RMZLPF")
  public:
    CRmzLpfView();
    // The Remez coefficient report, chosen in a Save As dialog.
    static void WriteCoefficientFile(const CString& partsNo, const char* designName,
                                     const char* band, double fs, double fc1, double fc2,
                                     double fc3, double fc4, int ntaps, double att, double rp,
                                     const double* taps, int bits, int format);
};

class CRmzHpfView : public CFirDesignView {
    DECLARE_DYNCREATE(CRmzHpfView)
    FIR_VIEW_ACCESSORS(FirDesignParams, "RMZHPF")
  public:
    CRmzHpfView();
};

class CRmzBpfView : public CFirDesignView {
    DECLARE_DYNCREATE(CRmzBpfView)
    FIR_VIEW_ACCESSORS(FirDesignParams, "RMZBPF")
  public:
    CRmzBpfView();
};

class CRmzBrfView : public CFirDesignView {
    DECLARE_DYNCREATE(CRmzBrfView)
    FIR_VIEW_ACCESSORS(FirDesignParams, "RMZBRF")
  public:
    CRmzBrfView();
};

// The parameter dialogs: Fs, Fc1 and Fc2 (BPF, BRF: to Fc4), the tap count
// (4 to 400), the attenuation (-200 to -10 dB) and the ripple factor
// (0.00001 to 10); Tap Count Estimation proposes a count from the first
// transition band.
class CRmzParaDialog : public CFirParaDialog {
  public:
    CRmzParaDialog(UINT idd, const char* keyword, UINT bitmap, bool fourEdges, CWnd* pParent);

  protected:
    void OnTapCountEstimation();
    DECLARE_MESSAGE_MAP()

  private:
    bool m_fourEdges;
};

class CRmzLpfPara : public CRmzParaDialog {
  public:
    explicit CRmzLpfPara(CWnd* pParent = nullptr);
};
class CRmzHpfPara : public CRmzParaDialog {
  public:
    explicit CRmzHpfPara(CWnd* pParent = nullptr);
};
class CRmzBpfPara : public CRmzParaDialog {
  public:
    explicit CRmzBpfPara(CWnd* pParent = nullptr);
};
class CRmzBrfPara : public CRmzParaDialog {
  public:
    explicit CRmzBrfPara(CWnd* pParent = nullptr);
};
