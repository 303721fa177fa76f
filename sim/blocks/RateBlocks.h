// The rate-change block parts: DECIM keeps every M-th sample from offset C
// (the rate divided by M), INTPL puts M - 1 zeros after every sample (the
// rate times M).  Each has a printable monitor that explains the operation
// with a fixed sample sketch, the accessors of its table, and a parameter
// dialog; the routines are those of BlockRoutines.h.
#pragma once

#include "sim/blocks/BlockRoutines.h"
#include "sim/blocks/BlockView.h"

class CDecimView : public CPrintableMonitorView {
    DECLARE_DYNCREATE(CDecimView)
    BLOCK_VIEW_ACCESSORS("DECIM")
  public:
    CDecimView() = default;
    void OnDraw(CDC* pDC) override;
    // y[k] = x[C + k M] for the n output samples.
    static void Decimate(int M, int C, const double* x, double* y, int n) {
        ::Decimate(M, C, x, y, n);
    }
};

class CIntplView : public CPrintableMonitorView {
    DECLARE_DYNCREATE(CIntplView)
    BLOCK_VIEW_ACCESSORS("INTPL")
  public:
    CIntplView() = default;
    void OnDraw(CDC* pDC) override;
    // y[j M] = x[j], zeros between, for the n output samples.
    static void Interpolate(int M, const double* x, double* y, int n) { ::Interpolate(M, x, y, n); }
};

// Dialog 319: M (1112, string 9) and C (1113, string 8), stored as typed.
class CDecimPara : public CBlockPara {
    DECLARE_DYNAMIC(CDecimPara)
  public:
    explicit CDecimPara(CWnd* pParent = nullptr);
};

// Dialog 320: M (1112, string 9), stored as typed.
class CIntplPara : public CBlockPara {
    DECLARE_DYNAMIC(CIntplPara)
  public:
    explicit CIntplPara(CWnd* pParent = nullptr);
};
