// The arithmetic block parts: ADDER (O1 = g1 I1 + g2 I2), SUBTR (the same
// with g2 = -1 by default), MULTIP (O1 = k I1) and MULTI2 (O1 = (g1 I1)
// (g2 I2)).  Each has a monitor view that explains it with its equation and
// a block sketch (not printable), the accessors of its table, and a
// parameter dialog; the routines are those of BlockRoutines.h.
#pragma once

#include "sim/blocks/BlockRoutines.h"
#include "sim/blocks/BlockView.h"

class CAdderView : public CMonitorView {
    DECLARE_DYNCREATE(CAdderView)
    BLOCK_VIEW_ACCESSORS("ADDER")
  public:
    CAdderView() = default;
    void OnDraw(CDC* pDC) override;
};

class CSubtrView : public CMonitorView {
    DECLARE_DYNCREATE(CSubtrView)
    BLOCK_VIEW_ACCESSORS("SUBTR")
  public:
    CSubtrView() = default;
    void OnDraw(CDC* pDC) override;
    // out[i] = x[i] a + y[i]; the ADDER and SUBTR sums.
    static void ScaleAdd(double a, const double* x, double* out, const double* y, int n) {
        ::ScaleAdd(a, x, out, y, n);
    }
};

class CMultipView : public CMonitorView {
    DECLARE_DYNCREATE(CMultipView)
    BLOCK_VIEW_ACCESSORS("MULTIP")
  public:
    CMultipView() = default;
    void OnDraw(CDC* pDC) override;
    // y[i] = x[i] k.
    static void Scale(double k, const double* x, double* y, int n) { ::Scale(k, x, y, n); }
};

class CMulti2View : public CMonitorView {
    DECLARE_DYNCREATE(CMulti2View)
    BLOCK_VIEW_ACCESSORS("MULTI2")
  public:
    CMulti2View() = default;
    void OnDraw(CDC* pDC) override;
    // out[i] = (x[i] k) y[i].
    static void MultiplySignals(double k, const double* x, double* out, const double* y, int n) {
        ::MultiplySignals(k, x, out, y, n);
    }
};

// Dialog 321: an information box; its hidden boxes carry the two gains
// (1100 g1, string 9; 1101 g2, string 8), which OK stores back.
class CAdderPara : public CBlockPara {
    DECLARE_DYNAMIC(CAdderPara)
  public:
    explicit CAdderPara(CWnd* pParent = nullptr);
};

// Dialog 106: as ADDER, for MULTI2.
class CMulti2Para : public CBlockPara {
    DECLARE_DYNAMIC(CMulti2Para)
  public:
    explicit CMulti2Para(CWnd* pParent = nullptr);
};

// Dialog 323: the factor k (1100, string 9).
class CMultipPara : public CBlockPara {
    DECLARE_DYNAMIC(CMultipPara)
  public:
    explicit CMultipPara(CWnd* pParent = nullptr);
};

// Dialog 322: an information box with OK only; it changes nothing.
class CSubtrPara : public CDialog {
    DECLARE_DYNAMIC(CSubtrPara)
  public:
    explicit CSubtrPara(CWnd* pParent = nullptr);
};
