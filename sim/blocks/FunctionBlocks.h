// The function block parts: FUNCABS (y = |x + c|) and FUNCPOLY (y = c5 x^5
// + c4 x^4 + c3 x^3 + c2 x^2 + c1 x + c0).  Each has a printable monitor that
// writes its equation and plots its curve over the X and Y ranges of the
// record (strings 10 to 13, changed with View > Scale Change and the dialog
// CFuncScale), the accessors of its table and a parameter dialog; the
// routines are those of BlockRoutines.h.
#pragma once

#include "sim/blocks/BlockRoutines.h"
#include "sim/blocks/BlockView.h"

class CFuncAbsView : public CPrintableMonitorView {
    DECLARE_DYNCREATE(CFuncAbsView)
    BLOCK_VIEW_ACCESSORS("FUNCABS")
  public:
    CFuncAbsView() = default;
    void OnDraw(CDC* pDC) override;
    static double AbsOfSum(double x, double c) { return ::AbsOfSum(x, c); }
    static void ApplyAbs(double c, const double* x, double* y, int n) { ::ApplyAbs(c, x, y, n); }
    // The plot of |x + c| with its top-left corner at (x0, y0).
    static void DrawPlot(CDC* pDC, int x0, int y0, double xMin, double xMax, double yMin,
                         double yMax, double c);
    void OnScaleChange();

  protected:
    DECLARE_MESSAGE_MAP()
};

class CFuncPolyView : public CPrintableMonitorView {
    DECLARE_DYNCREATE(CFuncPolyView)
    BLOCK_VIEW_ACCESSORS("FUNCPOLY")
  public:
    CFuncPolyView() = default;
    void OnDraw(CDC* pDC) override;
    static double Polynomial(double x, double c5, double c4, double c3, double c2, double c1,
                             double c0) {
        return ::Polynomial(x, c5, c4, c3, c2, c1, c0);
    }
    static void ApplyPolynomial(double c5, double c4, double c3, double c2, double c1, double c0,
                                const double* x, double* y, int n) {
        ::ApplyPolynomial(c5, c4, c3, c2, c1, c0, x, y, n);
    }
    static void DrawPlot(CDC* pDC, int x0, int y0, double xMin, double xMax, double yMin,
                         double yMax, double c5, double c4, double c3, double c2, double c1,
                         double c0);
    void OnScaleChange();

  protected:
    DECLARE_MESSAGE_MAP()
};

// Dialog 309: the plot ranges, exchanged as numbers (a box that holds no
// number is refused with the framework's message; no range check).
class CFuncScale : public CDialog {
    DECLARE_DYNAMIC(CFuncScale)
  public:
    explicit CFuncScale(CWnd* pParent = nullptr);
    double m_dXMin = 0.0;
    double m_dXMax = 0.0;
    double m_dYMin = 0.0;
    double m_dYMax = 0.0;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// Dialog 311: the constant c (1100, string 9), stored as typed.
class CFuncAbsPara : public CBlockPara {
    DECLARE_DYNAMIC(CFuncAbsPara)
  public:
    explicit CFuncAbsPara(CWnd* pParent = nullptr);
};

// Dialog 308: the six coefficients c5 .. c0 (strings 4 to 9), stored as typed.
class CFuncPolyPara : public CBlockPara {
    DECLARE_DYNAMIC(CFuncPolyPara)
  public:
    explicit CFuncPolyPara(CWnd* pParent = nullptr);
};

// A plot range as a record string: enough digits that the value survives,
// and short enough for the schematic file's 29-byte parameter slot.
CString FormatPlotRange(double v);
