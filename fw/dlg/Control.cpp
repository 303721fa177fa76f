/*
 * Gives dialog controls their shared painting, message handling and reports to the parent. A
 * WM_PAINT goes through PaintWindow, which works out the visible part in screen coordinates and
 * hands the control's own Draw a clipped DC. Changes of text, focus or enabled state mark the
 * window invalid and leave the drawing to that path. Reports travel the other way, as messages
 * sent to the parent and handled before the call returns.
 */
#include "fw/dlg/Control.h"

#include "fw/wnd/Host.h"

namespace fw {

void PaintWindow(CWnd* wnd, const std::function<void(CDC&)>& draw) {
    CRect client;
    wnd->GetClientRect(&client);
    CRect screen = client;
    wnd->ClientToScreen(&screen);
    // What of the window shows: its client area inside every ancestor's.
    CRect visible = screen;
    for (CWnd* p = wnd->GetParent(); p; p = p->GetParent()) {
        CRect pc;
        p->GetClientRect(&pc);
        p->ClientToScreen(&pc);
        if (!visible.IntersectRect(visible, pc)) break;
    }
    Surface& surface = GetHost().Screen();
    CRect whole(0, 0, surface.Width(), surface.Height());
    if (!visible.IntersectRect(visible, whole) || !wnd->IsWindowVisible()) {
        // A window with nothing to show is validated too, or it would stay marked as needing a
        // paint.
        wnd->ValidateRect(nullptr);
        return;
    }
    CDC dc;
    dc.Attach(&surface, screen);
    // The DC's origin is the client's top left. A client at (100,50)-(200,70) whose parent ends at
    // x = 150 shows (100,50)-(150,70), so the clip is (0,0)-(50,20).
    CRect clip = visible - screen.TopLeft();
    dc.IntersectClipRect(clip);
    draw(dc);
    dc.Detach();
    wnd->ValidateRect(nullptr);
}

void DrawControlText(CDC& dc, const CString& text, CRect r, UINT format, COLORREF colour,
                     CFont* font) {
    // Font, mode and colour are put back because the caller may go on drawing with the same DC. A
    // null font leaves the DC's current one in place.
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    int oldMode = dc.SetBkMode(TRANSPARENT);
    COLORREF oldColour = dc.SetTextColor(colour);
    dc.DrawText(text, &r, format);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    if (old) dc.SelectObject(old);
}

} // namespace fw

IMPLEMENT_DYNAMIC(CControlWnd, CWnd)

BOOL CControlWnd::CreateControl(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent,
                                UINT id) {
    m_createStyle = style;
    return Create(nullptr, text, style | WS_CHILD, rect, parent, id);
}

// The pointer is kept as given, so the font must outlive its use here.
void CControlWnd::SetFont(CFont* font, BOOL redraw) {
    m_pFont = font;
    if (redraw && m_hWnd) Invalidate();
}

CFont* CControlWnd::GetFont() const {
    return m_pFont;
}

void CControlWnd::NotifyParent(UINT code) {
    CWnd* parent = GetParent();
    if (!parent) return;
    parent->SendMessage(WM_COMMAND,
                        MAKELONG(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(code)),
                        reinterpret_cast<LPARAM>(this));
}

// Returns the parent's answer, or 0 when there is no parent.
LRESULT CControlWnd::NotifyParent(NMHDR& hdr) {
    CWnd* parent = GetParent();
    if (!parent) return 0;
    hdr.hwndFrom = this;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                               reinterpret_cast<LPARAM>(&hdr));
}

LRESULT CControlWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        fw::PaintWindow(this, [this](CDC& dc) { Draw(dc); });
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // Draw paints every pixel
    case WM_GETDLGCODE:
        return static_cast<LRESULT>(OnGetDlgCode());
    case WM_SETFONT:
        SetFont(reinterpret_cast<CFont*>(wParam), static_cast<BOOL>(lParam));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_pFont);
    case WM_SETTEXT:
        CWnd::SetWindowText(reinterpret_cast<LPCTSTR>(lParam));
        // Runs after the new text is set, so an override reads the new text.
        OnTextChanged();
        Invalidate();
        return TRUE;
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The base handles the change first, so the repaint shows the new state.
        LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        Invalidate();
        return r;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
