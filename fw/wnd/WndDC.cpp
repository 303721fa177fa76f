#include "fw/wnd/WndDC.h"

#include "fw/wnd/WndState.h"

namespace {

// Attaches dc to the screen with device (0, 0) at origin, clipped to the
// visible part of the window (and, while the loop repaints, to what it
// repaints); returns the screen area that may change.
CRect AttachTo(CDC& dc, CWnd* w, CRect area) {
    fw::Surface& screen = fw::GetHost().Screen();
    dc.Attach(&screen, area);
    CRect vis = fw::detail::VisibleWindowRect(w);
    CRect clip;
    clip.IntersectRect(vis, area);
    const CRect& paint = fw::detail::State().paintClip;
    if (fw::detail::State().inPaintPass) clip.IntersectRect(clip, paint);
    clip.IntersectRect(clip, CRect(0, 0, screen.Width(), screen.Height()));
    CRect local = clip - area.TopLeft();
    if (local.IsRectEmpty()) local = CRect(0, 0, 0, 0);
    dc.IntersectClipRect(local);
    return clip;
}

} // namespace

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd) {
    CRect client;
    pWnd->GetClientRect(&client);
    pWnd->ClientToScreen(&client);
    m_screenArea = AttachTo(*this, pWnd, client);
}

CClientDC::~CClientDC() {
    fw::detail::AddPresent(m_screenArea);
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_pWnd(pWnd) {
    CRect r;
    pWnd->GetWindowRect(&r);
    m_screenArea = AttachTo(*this, pWnd, r);
}

CWindowDC::~CWindowDC() {
    fw::detail::AddPresent(m_screenArea);
}

CPaintDC::CPaintDC(CWnd* pWnd) : CClientDC(pWnd) {
    m_ps.hdc = this;
    m_ps.fErase = pWnd->m_erasePending ? TRUE : FALSE;
    m_ps.rcPaint = pWnd->m_updateRect;
    if (!fw::detail::State().inPaintPass) {
        // Outside the loop's repaint (a direct WM_PAINT) the whole client
        // area is painted.
        CRect client;
        pWnd->GetClientRect(&client);
        m_ps.rcPaint = client;
    }
    IntersectClipRect(m_ps.rcPaint);
}

CPaintDC::~CPaintDC() {
    m_pWnd->m_updateRect.SetRectEmpty();
}
