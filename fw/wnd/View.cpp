// CView: drawing through OnDraw, activation, print hooks; CScrollView:
// MM_TEXT scrolling with page and line sizes.
#include <algorithm>

#include "fw/wnd/App.h"
#include "fw/wnd/DocView.h"
#include "fw/wnd/Frame.h"
#include "fw/wnd/WndDC.h"

// Views draw through OnDraw and take part in activation, printing and command routing; the
// scrolling variant adds a document larger than its client area. A paint prepares the DC first and
// draws second, so the scroll offset lives in the DC and OnDraw can work in document coordinates.
// Scroll messages, the wheel and bar codes end in OnScrollBy, which limits the move and writes the
// new position to the bars. The bars kept by CWnd are the sole store of that position. Printing
// and its preparation go out through two process-wide hooks, which have to be set before the
// commands have any effect.
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_SETFOCUS()
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

namespace fw {
namespace {
// The hook is a local static, built at the first call, so it can be set even while other files'
// globals are still being constructed. Until one is set it tests false, which the print commands
// check before calling it.
PrintHook& ThePrintHook() {
    static PrintHook h;
    return h;
}
std::function<bool(CPrintInfo*)>& PrepareHook() {
    static std::function<bool(CPrintInfo*)> h;
    return h;
}
} // namespace
void SetPrintHook(PrintHook hook) {
    ThePrintHook() = std::move(hook);
}
// The hook answers whether printing may go ahead. A later call replaces the earlier hook, and an
// empty function brings back the rule in DoPreparePrinting.
void SetPreparePrintingHook(std::function<bool(CPrintInfo* info)> hook) {
    PrepareHook() = std::move(hook);
}
} // namespace fw

CView::CView() = default;

CView::~CView() {
    if (m_pDocument) {
        CDocument* d = m_pDocument;
        // A windowless view is only known to its document when added.
        if (d->m_viewList.Find(this)) d->RemoveView(this);
    }
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

// lpCreateParams is cast without a check, so whoever creates a view must pass a CCreateContext or
// null there. The base handler runs first, and its -1 makes CreateEx destroy the window before the
// document has been given the view.
int CView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    auto* ctx = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (ctx && ctx->m_pCurrentDoc) ctx->m_pCurrentDoc->AddView(this);
    return 0;
}

// The frame must let go of the view while the window still exists, or it would keep an active view
// without a window. The FALSE keeps the frame from being handed a replacement or a notification
// request in the same call.
void CView::OnDestroy() {
    if (CFrameWnd* f = GetParentFrame())
        if (f->GetActiveView() == this) f->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

// OnPrepareDC has to come before OnDraw: CScrollView moves the origin there, and without it the
// document would be painted as if scrolled to the top left.
void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnSetFocus(CWnd*) {}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    if (m_hWnd) Invalidate(TRUE);
}

// Focus is taken when this view is the one being activated; a call that reports its deactivation,
// or names another view, changes nothing.
void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
    if (bActivate && pActivateView == this && m_hWnd) SetFocus();
}

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    (void)pDC;
    // A document whose length the view did not give prints one page; one of
    // known length prints up to its last page.
    if (!pInfo) return;
    // 0xFFFF as the last page means the length is unknown. With a last page of 3, pages 1 to 3
    // continue and page 4 stops; with 0xFFFF page 1 continues and page 2 stops.
    const bool known = pInfo->GetMaxPage() != 0xFFFF;
    const bool more = known ? pInfo->m_nCurPage <= pInfo->GetMaxPage() : pInfo->m_nCurPage == 1;
    pInfo->m_bContinuePrinting = more ? TRUE : FALSE;
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// A set hook decides alone. Without one, a direct print goes ahead and anything else is refused,
// as is a null pInfo.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    if (fw::PrepareHook()) return fw::PrepareHook()(pInfo) ? TRUE : FALSE;
    return pInfo && pInfo->m_bDirect ? TRUE : FALSE;
}

void CView::OnFilePrint() {
    if (fw::ThePrintHook()) {
        // Both print commands share this handler, so the command ID is read back from the message
        // being dispatched. That works because SendMessage records the current message; with none
        // recorded the print counts as not direct.
        const MSG* m = GetCurrentMessage();
        bool direct = m && LOWORD(m->wParam) == ID_FILE_PRINT_DIRECT;
        fw::ThePrintHook()(this, false, direct);
    }
}

void CView::OnFilePrintPreview() {
    if (fw::ThePrintHook()) fw::ThePrintHook()(this, true, false);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The view first, then its document.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------------------

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CScrollView::CScrollView() = default;

// Page and line sizes left at 0 are derived: a total height of 2000 gives a page of 200 and a line
// of 20. The page must be settled before the line, which is a tenth of it. Before the window
// exists the values are just stored, and the WM_SIZE sent during creation brings the bars up to
// date.
void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage,
                                 const SIZE& sizeLine) {
    // Only MM_TEXT is used: logical units are pixels.
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = CSize(std::max<LONG>(0, sizeTotal.cx), std::max<LONG>(0, sizeTotal.cy));
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage,
                                       SIZE& sizeLine) const {
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const {
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const {
    return GetDeviceScrollPosition();
}

// SetScrollPos limits the position to the bar's range, so the result is read back and compared. A
// point past the end that leaves the view where it was causes no repaint.
void CScrollView::ScrollToPosition(POINT pt) {
    CPoint old = GetDeviceScrollPosition();
    SetScrollPos(SB_HORZ, pt.x);
    SetScrollPos(SB_VERT, pt.y);
    if (GetDeviceScrollPosition() != old) Invalidate(TRUE);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    if (pDC && !pDC->IsPrinting()) {
        pDC->SetMapMode(MM_TEXT);
        CPoint pos = GetDeviceScrollPosition();
        pDC->SetViewportOrg(-pos.x, -pos.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::UpdateBars() {
    // SetScrollInfo can show or hide a bar, which sends WM_SIZE and comes back here through
    // OnSize. The flag ends that inner call, and it must be cleared on the way out or the bars
    // would stay frozen.
    if (m_insideUpdate || !m_hWnd) return;
    m_insideUpdate = true;
    // The client size without bars decides which bars are needed; a bar
    // takes room from the other direction.
    CRect client;
    GetClientRect(&client);
    CSize avail = client.Size();
    // Bars already shown are added back to get the room without them. The 16 must agree with the
    // kScrollBar that CWnd takes off the client area.
    if (GetStyle() & WS_VSCROLL) avail.cx += 16;
    if (GetStyle() & WS_HSCROLL) avail.cy += 16;
    bool needH = m_totalDev.cx > avail.cx;
    bool needV = m_totalDev.cy > avail.cy;
    // One bar can make the other necessary. With 200 by 100 available and a document of 190 by
    // 150, the height needs a vertical bar; that leaves 184 across, less than 190, so a horizontal
    // bar is needed too.
    if (needH && !needV) needV = m_totalDev.cy > avail.cy - 16;
    if (needV && !needH) needH = m_totalDev.cx > avail.cx - 16;
    CSize view(avail.cx - (needV ? 16 : 0), avail.cy - (needH ? 16 : 0));
    CPoint pos = GetDeviceScrollPosition();
    SCROLLINFO si;
    si.fMask = SIF_PAGE | SIF_RANGE | SIF_POS;
    si.nMin = 0;
    // The range includes its last value, hence the -1: a total of 500 with a page of 200 gives 0
    // to 499 and a last position of 300. A bar that is not needed gets an empty range, which hides
    // it.
    si.nMax = needH ? m_totalDev.cx - 1 : 0;
    si.nPage = needH ? static_cast<UINT>(std::max<LONG>(0, view.cx)) : 0;
    si.nPos = needH ? pos.x : 0;
    SetScrollInfo(SB_HORZ, &si, TRUE);
    si.nMax = needV ? m_totalDev.cy - 1 : 0;
    si.nPage = needV ? static_cast<UINT>(std::max<LONG>(0, view.cy)) : 0;
    si.nPos = needV ? pos.y : 0;
    SetScrollInfo(SB_VERT, &si, TRUE);
    // A larger window or a smaller document can pull the position back, and then the old contents
    // are in the wrong place.
    if (GetDeviceScrollPosition() != pos) Invalidate(TRUE);
    m_insideUpdate = false;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    // A map mode of 0 leaves the bars alone; SetScrollSizes stores a nonzero one with MM_TEXT.
    if (m_nMapMode != 0) UpdateBars();
}

// The scroll code is a word: the horizontal code in the low byte, the
// vertical one in the high byte, 0xFF for none.
void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    OnScroll((nSBCode & 0xFF) | 0xFF00, nPos);
}
void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    // SB_LINEDOWN, which is 1, becomes 0x01FF here: line down vertically, nothing horizontally.
    OnScroll(0xFF | ((nSBCode & 0xFF) << 8), nPos);
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
    CPoint pos = GetDeviceScrollPosition();
    CSize by(0, 0);
    // Turns a scroll code into a signed distance from the current position, so that all codes
    // share the limits in OnScrollBy. Codes without a movement, such as SB_ENDSCROLL, give 0.
    auto delta = [&](BYTE code, int cur, int page, int line, int maxPos) -> int {
        switch (code) {
        case SB_TOP:
            return -cur;
        case SB_BOTTOM:
            return maxPos - cur;
        case SB_LINEUP:
            return -line;
        case SB_LINEDOWN:
            return line;
        case SB_PAGEUP:
            return -page;
        case SB_PAGEDOWN:
            return page;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            return static_cast<int>(nPos) - cur;
        default:
            return 0;
        }
    };
    BYTE hCode = static_cast<BYTE>(nScrollCode & 0xFF);
    BYTE vCode = static_cast<BYTE>((nScrollCode >> 8) & 0xFF);
    if (hCode != 0xFF)
        by.cx = delta(hCode, pos.x, m_pageDev.cx, m_lineDev.cx, GetScrollLimit(SB_HORZ));
    if (vCode != 0xFF)
        by.cy = delta(vCode, pos.y, m_pageDev.cy, m_lineDev.cy, GetScrollLimit(SB_VERT));
    return OnScrollBy(by, bDoScroll);
}

// Returns whether the position changes, and with bDoScroll FALSE it answers that without
// scrolling. A direction whose bar is not shown is ignored. At position 290 with a limit of 300, a
// line of 20 moves by 10, and the next one returns FALSE.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    CPoint pos = GetDeviceScrollPosition();
    int x = pos.x, y = pos.y;
    if (!(GetStyle() & WS_HSCROLL)) sizeScroll.cx = 0;
    if (!(GetStyle() & WS_VSCROLL)) sizeScroll.cy = 0;
    x = std::clamp(x + static_cast<int>(sizeScroll.cx), 0, GetScrollLimit(SB_HORZ));
    y = std::clamp(y + static_cast<int>(sizeScroll.cy), 0, GetScrollLimit(SB_VERT));
    if (x == pos.x && y == pos.y) return FALSE;
    if (bDoScroll) {
        SetScrollPos(SB_HORZ, x);
        SetScrollPos(SB_VERT, y);
        ScrollWindow(pos.x - x, pos.y - y);
    }
    return TRUE;
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint) {
    // Three lines per notch, vertical when there is a vertical bar.
    int notches = zDelta / WHEEL_DELTA;
    // A turn smaller than one notch divides to 0 and is not saved up for the next message.
    if (notches == 0) return FALSE;
    bool vert = (GetStyle() & WS_VSCROLL) != 0;
    int line = vert ? m_lineDev.cy : m_lineDev.cx;
    // A positive delta scrolls towards the start, hence the minus: 240 is two notches, and with a
    // line of 20 moves by -120.
    CSize by = vert ? CSize(0, -notches * 3 * line) : CSize(-notches * 3 * line, 0);
    return OnScrollBy(by, TRUE);
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush) {
    CRect client;
    GetClientRect(&client);
    CPoint pos = GetDeviceScrollPosition();
    CRect right(m_totalDev.cx - pos.x, 0, client.right, client.bottom);
    CRect bottom(0, m_totalDev.cy - pos.y, client.right, client.bottom);
    // The DC is in scrolled coordinates.
    right.OffsetRect(pos);
    // The rectangles were worked out in client coordinates, so they are shifted by the position to
    // match the DC that OnPrepareDC set up. Where the document covers the client area a rectangle
    // turns out empty and is not filled.
    bottom.OffsetRect(pos);
    if (!right.IsRectEmpty()) pDC->FillRect(right, pBrush);
    if (!bottom.IsRectEmpty()) pDC->FillRect(bottom, pBrush);
}
