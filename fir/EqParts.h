// The frequency-sampling equalisers GRAEQ (ten bands of 0.05 of the rate)
// and PARAEQ (five bands between four edges given as fractions of the
// rate): a target magnitude on the 400-point grid, its inverse DFT and a
// Kaiser window with the constant 7.0.  Each has a monitor C<Type>View and
// a parameter dialog C<Type>Para whose vertical sliders and gain edits move
// together (slider position p stands for 20 - p dB).
#pragma once

#include "fir/FirMonitorView.h"
#include "fir/FirParaDialog.h"

struct EqPartType {
    const char* keyword;
    const char* title;
    int bands;
    FirDesign (*design)(const FirEqParams& rec);
};

class CEqView : public CFirMonitorView {
    DECLARE_DYNAMIC(CEqView)
  public:
    void OnDraw(CDC* pDC) override;

  protected:
    explicit CEqView(const EqPartType& type) : m_type(type) {}
    void OnScaleChange();
    void OnSaveCoefficients();
    DECLARE_MESSAGE_MAP()

  private:
    const EqPartType& m_type;
};

class CGraEqView : public CEqView {
    DECLARE_DYNCREATE(CGraEqView)
    FIR_VIEW_ACCESSORS(FirEqParams, "GRAEQ")
  public:
    CGraEqView();
    // The graphic equaliser's coefficient report, chosen in a Save As dialog.
    static void WriteCoefficientFile(const CString& partsNo, double fs, const double* gainsDb,
                                     int ntaps, const double* taps, int bits, int format);
};

class CParaEqView : public CEqView {
    DECLARE_DYNCREATE(CParaEqView)
    FIR_VIEW_ACCESSORS(FirEqParams, "PARAEQ")
  public:
    CParaEqView();
    // The parametric equaliser's report; edges as fractions of fs.
    static void WriteCoefficientFile(const CString& partsNo, double fs, const double* gainsDb,
                                     const double* edges, int ntaps, const double* taps, int bits,
                                     int format);
};

// The dialogs: Fs, the tap count (4 to 400), the gains (-80 to 20 dB) and,
// for PARAEQ, the four edges (0 to 0.5).  A gain edit moves its slider; a
// slider let go with the mouse writes its gain into the edit.
class CEqParaDialog : public CFirParaDialog {
  public:
    CEqParaDialog(FirParaLayout layout, int bands, CWnd* pParent);
    BOOL OnInitDialog() override;

  protected:
    void OnChangeGainEdit(UINT id);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

  private:
    int m_bands;
};

class CGraEqPara : public CEqParaDialog {
  public:
    explicit CGraEqPara(CWnd* pParent = nullptr);
};
class CParaEqPara : public CEqParaDialog {
  public:
    explicit CParaEqPara(CWnd* pParent = nullptr);
};
