/*
 * Draws the delay line monitor and checks the m typed in the dialog. Both work on record string 9:
 * the dialog's single binding ties it to the edit box, Check decides whether CBlockPara stores it,
 * and OnDraw prints the stored text under the sketch.
 */
#include "sim/blocks/DelayBlock.h"

#include "fw/core/crt.h"
#include "fw/dlg/MessageBox.h"
#include "fw/gdi/CDC.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CDelayView, CMonitorView)

void CDelayView::OnDraw(CDC* pDC) {
    const BlockParams rec = GetParams("ViewTitle");
    pDC->TextOut(30, 15, "Parts Name:DELAY(Delay Line), Parts Number:" + rec.str[0]);
    pDC->TextOut(110, 50, "m sample Delay Line");
    pDC->TextOut(50, 95, "I1");
    for (int left : {90, 130, 170, 240})
        pDC->Rectangle(left, 90, left + 25, 115);
    // The connections, and a dashed run between the third and fourth box.
    static const int kRuns[][2] = {{70, 90},   {115, 130}, {155, 170}, {265, 280}, {195, 200},
                                   {205, 210}, {215, 220}, {225, 230}, {235, 240}};
    for (const auto& run : kRuns)
        sketch::Path(pDC, {{run[0], 103}, {run[1], 103}});
    pDC->TextOut(290, 95, "O1");
    pDC->Arc(100, 113, 260, 143, 110, 133, 260, 133);
    pDC->TextOut(150, 150, "m = " + rec.str[9]);
    // Check keeps a negative m out of the record, so this warns of one that came in by another way
    // than the dialog.
    if (VAtoi(rec.str[9]) < 0) {
        pDC->SetTextColor(RGB(255, 0, 0));
        pDC->TextOut(150, 170, "m should not be a negative value!!");
        pDC->SetTextColor(RGB(0, 0, 0));
    }
}

IMPLEMENT_DYNAMIC(CDelayPara, CBlockPara)

CDelayPara::CDelayPara(CWnd* pParent)
    : CBlockPara(IDD_DELAYPARA, pParent, std::make_unique<CDelayView>(), CDelayView::kKeyword,
                 {{1100, 9}}) {}

CBlockPara::Verdict CDelayPara::Check(const std::vector<CString>& texts) {
    const int m = VAtoi(texts[0]);
    if (m < 0) {
        AfxMessageBox("m should not be a negative value!!  ", MB_OK | MB_ICONEXCLAMATION);
        return Verdict::Close;
    }
    // ApplyDelay reads line[m] and the entries run from 0 to 399, so 399 is the longest delay and
    // 400 would index past the end.
    if (m >= kDelayLineSize) {
        AfxMessageBox("m should be less than 400!!  ", MB_OK | MB_ICONEXCLAMATION);
        return Verdict::Close;
    }
    return Verdict::Store;
}
