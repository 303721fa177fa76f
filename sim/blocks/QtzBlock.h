// The QTZ block part: an N-bit fixed-point quantiser of full-scale amplitude
// drng (truncation toward zero), which also reports inputs beyond +-drng.
// Its monitor (not printable) shows the parameters and a picture of the
// quantiser; its dialog takes drng and N.
#pragma once

#include "sim/blocks/BlockRoutines.h"
#include "sim/blocks/BlockView.h"

class CQtzView : public CMonitorView {
    DECLARE_DYNCREATE(CQtzView)
    BLOCK_VIEW_ACCESSORS("QTZ")
  public:
    CQtzView() = default;
    void OnDraw(CDC* pDC) override;
    // Quantises n samples; TRUE when some |x[i]| exceeds drng.
    static BOOL Quantize(double drng, int N, const CString& mode, const double* x, double* y,
                         int n) {
        return ::Quantize(drng, N, mode, x, y, n) ? TRUE : FALSE;
    }
};

// Dialog 331: drng (1116, string 9) and N (1117, string 8), each checked
// (drng > 0, N > 0, N a whole number) with a message for every check that
// fails; the dialog stays open until all pass.  The hidden mode buttons
// keep the stored mode (string 7).
class CQtzPara : public CBlockPara {
    DECLARE_DYNAMIC(CQtzPara)
  public:
    explicit CQtzPara(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;

  protected:
    Verdict Check(const std::vector<CString>& texts) override;
    void AddEdits(std::vector<EditedString>& edits) override;
};
