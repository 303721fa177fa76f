// The DELAY block part: O1[i] = I1[i - m], m from 0 to 399 samples, through
// delay lines kept in the part's record (they run on from block to block in
// the real-time output).  Its monitor (not printable) sketches a delay line;
// its dialog takes m.
#pragma once

#include "sim/blocks/BlockRoutines.h"
#include "sim/blocks/BlockView.h"

class CDelayView : public CMonitorView {
    DECLARE_DYNCREATE(CDelayView)
    BLOCK_VIEW_ACCESSORS("DELAY")
  public:
    CDelayView() = default;
    void OnDraw(CDC* pDC) override;
    // Delays n samples of x by m through the 400-entry line (the caller
    // clears the line to start from silence).
    static void ApplyDelay(double* line, int m, const double* x, double* y, int n) {
        ::ApplyDelay(line, m, x, y, n);
    }
};

// Dialog 324: m (1100, string 9).  A negative m or one of 400 or more is
// refused with a message; the dialog closes either way and a refused text
// is not stored.
class CDelayPara : public CBlockPara {
    DECLARE_DYNAMIC(CDelayPara)
  public:
    explicit CDelayPara(CWnd* pParent = nullptr);

  protected:
    Verdict Check(const std::vector<CString>& texts) override;
};
