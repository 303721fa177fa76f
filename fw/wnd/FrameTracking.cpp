/*
 * Maps a screen point to a part of a window's frame and turns a left press there into a move, a
 * resize, a button action, or a menu or scroll bar click. Rectangles are worked out afresh from
 * the style bits and m_rect, so hit testing, drawing and tracking agree on them.
 * NonClientButtonDown takes a hit code such as FrameHitTest returns; for drags and caption buttons
 * it runs a FrameTracker, which blocks in a modal loop until the gesture ends. The tracker tells
 * DrawCaptionButtons which button is down through two file-level variables. Minimising stores the
 * old rectangle and maximised state in the window itself, where restoring finds them.
 */
#include "fw/wnd/FrameTracking.h"

#include <algorithm>
#include <cstdlib>

#include "fw/gdi/GdiObjects.h"
#include "fw/wnd/Cursor.h"
#include "fw/wnd/Look.h"
#include "fw/wnd/WndDC.h"
#include "fw/wnd/WndState.h"

namespace fw {
namespace {

using namespace fw::look;
constexpr int kButtonW = 16, kButtonH = 14;
constexpr int kCorner = 16; // how far along an edge a corner reaches
constexpr int kIconicWidth = 160;
constexpr int kCascadeStep = kCaption + 4;

// A top-level window that is not a popup fills the host's window, whose
// frame and caption are the desktop's.
bool HostFramed(const CWnd* w) {
    return !w->GetParent() && !(w->GetStyle() & WS_POPUP);
}

int FrameWidth(const CWnd* w) {
    DWORD s = w->GetStyle();
    if (HostFramed(w)) return 0;
    return (s & WS_THICKFRAME) ? kThickFrame : (s & (WS_BORDER | WS_DLGFRAME)) ? kBorder : 0;
}

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a plain bit test would
// take a merely bordered window for a captioned one.
bool HasCaption(const CWnd* w) {
    return (w->GetStyle() & WS_CAPTION) == WS_CAPTION && !HostFramed(w);
}

// With both box bits passed in, one of them being set is enough; CaptionButtonRect relies on this
// to ask whether there is any box at all.
bool HasMinMax(const CWnd* w, DWORD box) {
    DWORD s = w->GetStyle();
    return HasCaption(w) && (s & WS_SYSMENU) && !(s & WS_POPUP) && (s & box);
}

// The window whose caption button is held down, and which button.
const CWnd* g_pressedWnd = nullptr;
UINT g_pressedButton = 0;

// The last press on a caption, for double clicks.
struct CaptionPress {
    const CWnd* wnd = nullptr;
    DWORD time = 0;
    // In screen coordinates, so moving the window between two presses doesn't affect the
    // comparison.
    CPoint pt;
} g_lastCaptionPress;

// The area a window moves and sizes within: its parent's client area, or
// the screen (screen coordinates).
CRect Bounds(const CWnd* w) {
    if (CWnd* p = w->GetParent()) {
        CRect r;
        p->GetClientRect(&r);
        p->ClientToScreen(&r);
        return r;
    }
    return CRect(CPoint(0, 0), GetHost().ScreenSize());
}

// A minimised or maximised window is restored whatever boxes it has; only going to maximised needs
// the maximise box.
void ToggleMaximized(CWnd* w) {
    if (w->IsIconic() || w->IsZoomed())
        w->ShowWindow(SW_RESTORE);
    else if (HasMinMax(w, WS_MAXIMIZEBOX))
        w->ShowWindow(SW_SHOWMAXIMIZED);
}

void PressButton(CWnd* w, UINT hit) {
    switch (hit) {
    case HTCLOSE:
        // Posted rather than sent, so the close is handled later from the message queue and not
        // inside this call.
        w->PostMessage(WM_CLOSE);
        break;
    case HTMAXBUTTON:
        w->ShowWindow(w->IsZoomed() ? SW_RESTORE : SW_SHOWMAXIMIZED);
        break;
    case HTMINBUTTON:
        w->ShowWindow(w->IsIconic() ? SW_RESTORE : SW_MINIMIZE);
        break;
    default:
        break;
    }
}

// Holds the mouse while a window is moved, sized or a caption button is
// held: an invisible window at the screen's origin (its client coordinates
// are screen coordinates) with the capture and a modal loop.
class FrameTracker : public CWnd {
  public:
    FrameTracker(CWnd* target, UINT hit, CPoint start)
        : m_target(target), m_hit(hit), m_start(start), m_startRect(target->m_rect) {}

    // Returns only when the gesture is over. The button's action comes last, after capture, focus
    // and the helper window are given back, so whatever it opens or closes doesn't run under the
    // tracker's capture.
    void Run() {
        if (!CreateEx(0, nullptr, "frame", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0)) return;
        // Remembered before the tracker takes the focus, which it needs to receive Esc. The old
        // window may be destroyed during the loop, hence the IsWindow check before the focus goes
        // back.
        CWnd* oldFocus = CWnd::GetFocus();
        SetCapture();
        SetFocus();
        if (IsButton()) SetPressed(true);
        RunModalLoop();
        if (IsButton()) SetPressed(false);
        if (CWnd::GetCapture() == this) CWnd::ReleaseCapture();
        DestroyWindow();
        if (oldFocus && CWnd::IsWindow(oldFocus)) oldFocus->SetFocus();
        if (m_press && CWnd::IsWindow(m_target)) PressButton(m_target, m_hit);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The casts to short keep the sign: a low word of 0xFFFB is -5, a point left of the
        // origin, not 65531.
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // The target can be destroyed while the loop runs; the next message to arrive then ends
        // the loop before anything below uses the pointer.
        if (!CWnd::IsWindow(m_target) && IsInModalLoop()) {
            EndModalLoop(0);
            return 0;
        }
        switch (message) {
        case WM_MOUSEMOVE:
            ClientToScreen(&pt);
            Follow(pt);
            return 0;
        case WM_LBUTTONUP:
            ClientToScreen(&pt);
            // The release point alone decides: sliding off the button and back still counts as a
            // press. Esc and a lost capture leave m_press false, so nothing is triggered.
            if (IsButton()) m_press = CaptionButtonScreenRect().PtInRect(pt);
            if (IsInModalLoop()) EndModalLoop(0);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                if (!IsButton()) Apply(m_startRect);
                if (IsInModalLoop()) EndModalLoop(0);
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Another window taking the capture ends the gesture where it stands; unlike Esc, it
            // doesn't put the window back.
            if (reinterpret_cast<CWnd*>(lParam) != this && IsInModalLoop()) EndModalLoop(0);
            return 0;
        case WM_CHAR:
        case WM_KEYUP:
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

  private:
    bool IsButton() const {
        return m_hit == HTCLOSE || m_hit == HTMAXBUTTON || m_hit == HTMINBUTTON;
    }

    CRect CaptionButtonScreenRect() const {
        CRect r = CaptionButtonRect(m_target, m_hit);
        CRect wr;
        m_target->GetWindowRect(&wr);
        r.OffsetRect(wr.TopLeft());
        return r;
    }

    // Leaves early when nothing changes, so mouse moves mark the button for repainting only when
    // the pointer crosses its edge.
    void SetPressed(bool down) {
        const CWnd* w = down ? m_target : nullptr;
        if (g_pressedWnd == w && g_pressedButton == (down ? m_hit : 0)) return;
        g_pressedWnd = w;
        g_pressedButton = down ? m_hit : 0;
        detail::AddDirty(CaptionButtonScreenRect());
    }

    void Apply(const CRect& r) {
        m_target->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void Follow(CPoint pt) {
        if (IsButton()) {
            SetPressed(CaptionButtonScreenRect().PtInRect(pt));
            return;
        }
        // The pointer stays within the area the window lives in, so its
        // caption can always be reached again.
        CRect bounds = Bounds(m_target);
        // The right and bottom edges are exclusive, hence the -1. The inner max keeps the upper
        // limit from falling below the lower one when the area is empty, as std::clamp requires:
        // for 0 to 0 the limit is 0, not -1.
        pt.x = std::clamp<int>(pt.x, bounds.left, std::max(bounds.left, bounds.right - 1));
        pt.y = std::clamp<int>(pt.y, bounds.top, std::max(bounds.top, bounds.bottom - 1));
        // Measured from the original press and applied to the original rectangle, not to the last
        // position, so clamped moves don't add up to a drift between pointer and window.
        CSize d = pt - m_start;
        CRect r = m_startRect;
        if (m_hit == HTCAPTION) {
            r.OffsetRect(d);
            Apply(r);
            return;
        }
        MINMAXINFO mmi{};
        int b = FrameWidth(m_target);
        // Defaults that the target may change when it handles WM_GETMINMAXINFO. The width leaves
        // room for three buttons: 3 * 16 + 40 = 88, plus both borders.
        mmi.ptMinTrackSize = {3 * kButtonW + 2 * b + 40,
                              2 * b + (HasCaption(m_target) ? kCaption : 0) + 8};
        CSize screen = GetHost().ScreenSize();
        mmi.ptMaxTrackSize = {screen.cx * 2, screen.cy * 2};
        m_target->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        bool left = m_hit == HTLEFT || m_hit == HTTOPLEFT || m_hit == HTBOTTOMLEFT;
        bool right = m_hit == HTRIGHT || m_hit == HTTOPRIGHT || m_hit == HTBOTTOMRIGHT;
        bool top = m_hit == HTTOP || m_hit == HTTOPLEFT || m_hit == HTTOPRIGHT;
        bool bottom = m_hit == HTBOTTOM || m_hit == HTBOTTOMLEFT || m_hit == HTBOTTOMRIGHT;
        // If the window gives a maximum below its minimum, the minimum wins: limits of 100 and 50
        // always yield 100.
        auto clampSize = [](int v, LONG lo, LONG hi) {
            return std::clamp<int>(v, lo, std::max(lo, hi));
        };
        // The edge opposite the dragged one stays fixed. With a window from 100 to 300 and a
        // minimum width of 90, dragging left by 20 gives width 220 and left 80; dragging right by
        // 150 would give 50, so the width stops at 90 and left at 210.
        if (left)
            r.left =
                r.right - clampSize(r.Width() - d.cx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
        if (right)
            r.right =
                r.left + clampSize(r.Width() + d.cx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
        if (top)
            r.top =
                r.bottom - clampSize(r.Height() - d.cy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
        if (bottom)
            r.bottom =
                r.top + clampSize(r.Height() + d.cy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
        Apply(r);
    }

    CWnd* m_target;
    UINT m_hit;
    CPoint m_start;
    // In the coordinates of the target's m_rect (the parent's for a child). Only differences of
    // screen points are added to it, so the two systems never mix.
    CRect m_startRect;
    bool m_press = false;
};

// All four edges are drawn inside r; only the top one has a variable thickness, to suggest a
// caption.
void Outline(CDC& dc, const CRect& r, int topThickness) {
    const COLORREF ink = RGB(0, 0, 0);
    dc.FillSolidRect(CRect(r.left, r.top, r.right, r.top + topThickness), ink);
    dc.FillSolidRect(CRect(r.left, r.top, r.left + 1, r.bottom), ink);
    dc.FillSolidRect(CRect(r.left, r.bottom - 1, r.right, r.bottom), ink);
    dc.FillSolidRect(CRect(r.right - 1, r.top, r.right, r.bottom), ink);
}

} // namespace

// The order of tests matters. Buttons come before the caption because they lie inside it, and
// corners before plain edges because they overlap them. What no test claims is HTBORDER, including
// points outside the window.
UINT FrameHitTest(const CWnd* w, CPoint screen) {
    CRect wr;
    w->GetWindowRect(&wr);
    CPoint local = screen;
    local -= wr.TopLeft();
    CRect client = w->GetClientAreaInWindow();
    if (client.PtInRect(local)) return HTCLIENT;
    if ((w->GetStyle() & WS_VSCROLL) && ScrollBarRect(w, SB_VERT).PtInRect(local)) return HTVSCROLL;
    if ((w->GetStyle() & WS_HSCROLL) && ScrollBarRect(w, SB_HORZ).PtInRect(local)) return HTHSCROLL;
    for (UINT button : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
        if (CaptionButtonRect(w, button).PtInRect(local)) return button;
    CRect caption = CaptionRect(w);
    if (caption.PtInRect(local)) return HTCAPTION;
    int b = FrameWidth(w);
    // Maximised and minimised windows keep their thick border but can't be sized by it.
    if ((w->GetStyle() & WS_THICKFRAME) && !HostFramed(w) && !w->IsZoomed() && !w->IsIconic()) {
        int width = wr.Width(), height = wr.Height();
        bool left = local.x < b, right = local.x >= width - b;
        bool top = local.y < b, bottom = local.y >= height - b;
        // Near a corner, an edge sizes both ways.
        bool nearLeft = local.x < kCorner, nearRight = local.x >= width - kCorner;
        bool nearTop = local.y < kCorner, nearBottom = local.y >= height - kCorner;
        // With a border of 4, the point (10, 0) is on the top edge and within 16 of the left side,
        // so it sizes both ways; (20, 0) is plain HTTOP.
        if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
        if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
        if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
        if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    // The menu bar is the strip directly above the client area: with client.top at 45 and a bar 20
    // high, rows 25 to 44.
    if (w->GetMenu() && !(w->GetStyle() & WS_CHILD) && local.y < client.top &&
        local.y >= client.top - detail::MenuBarHeight(w))
        return HTMENU;
    // Without a caption of its own, the strip between border and client area still reports
    // HTCAPTION; NonClientButtonDown won't start a move for such a window.
    if (local.y < client.top && !HasCaption(w) && local.y >= b) return HTCAPTION;
    return HTBORDER;
}

CRect CaptionRect(const CWnd* w) {
    if (!HasCaption(w)) return CRect();
    int b = FrameWidth(w);
    return CRect(b, b, w->m_rect.Width() - b, b + kCaption);
}

// Buttons are laid out from the right. With cap.right at 200, close spans 182 to 198, maximise 164
// to 180 and minimise 148 to 164, with no gap between the last two. A window with just one of the
// two boxes keeps that button in its usual place and gets an empty rectangle for the other.
CRect CaptionButtonRect(const CWnd* w, UINT hit) {
    if (!HasCaption(w) || !(w->GetStyle() & WS_SYSMENU)) return CRect();
    CRect cap = CaptionRect(w);
    int top = cap.top + (kCaption - kButtonH) / 2;
    CRect close(cap.right - 2 - kButtonW, top, cap.right - 2, top + kButtonH);
    if (hit == HTCLOSE) return close;
    if (!HasMinMax(w, WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) return CRect();
    CRect max(close.left - 2 - kButtonW, top, close.left - 2, top + kButtonH);
    if (hit == HTMAXBUTTON) return HasMinMax(w, WS_MAXIMIZEBOX) ? max : CRect();
    CRect min(max.left - kButtonW, top, max.left, top + kButtonH);
    if (hit == HTMINBUTTON) return HasMinMax(w, WS_MINIMIZEBOX) ? min : CRect();
    return CRect();
}

void DrawCaptionButtons(CWnd* w, CDC& dc) {
    const COLORREF ink = RGB(0, 0, 0);
    for (UINT hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        CRect r = CaptionButtonRect(w, hit);
        if (r.IsRectEmpty()) continue;
        bool pressed = g_pressedWnd == w && g_pressedButton == hit;
        detail::DrawRaisedBox(dc, r, pressed);
        CPoint o = r.TopLeft() + CPoint(pressed ? 1 : 0, pressed ? 1 : 0);
        // The glyphs: a cross, a window (or two, for restore), a bar.
        bool restore =
            (hit == HTMAXBUTTON && w->IsZoomed()) || (hit == HTMINBUTTON && w->IsIconic());
        if (hit == HTCLOSE) {
            // Two strips, 2 pixels wide, step towards each other by one pixel a row: at k = 0 they
            // start at x 4 and 10, at k = 3 both at 7, and at k = 6 they have swapped sides.
            for (int k = 0; k < 7; ++k) {
                dc.FillSolidRect(CRect(o.x + 4 + k, o.y + 3 + k, o.x + 6 + k, o.y + 4 + k), ink);
                dc.FillSolidRect(CRect(o.x + 10 - k, o.y + 3 + k, o.x + 12 - k, o.y + 4 + k), ink);
            }
        } else if (restore) {
            // The rear window is drawn first; filling the front one with the face colour then
            // wipes out the part it covers.
            Outline(dc, CRect(o.x + 6, o.y + 2, o.x + 13, o.y + 8), 2);
            dc.FillSolidRect(CRect(o.x + 3, o.y + 5, o.x + 10, o.y + 12), kFace);
            Outline(dc, CRect(o.x + 3, o.y + 5, o.x + 10, o.y + 12), 2);
        } else if (hit == HTMAXBUTTON) {
            Outline(dc, CRect(o.x + 3, o.y + 2, o.x + 13, o.y + 11), 2);
        } else {
            dc.FillSolidRect(CRect(o.x + 4, o.y + 9, o.x + 10, o.y + 11), ink);
        }
    }
}

void NonClientButtonDown(CWnd* w, UINT hit, CPoint screen, UINT message) {
    // Double clicks are worked out below from two ordinary presses.
    if (message != WM_NCLBUTTONDOWN) return;
    CRect wr;
    w->GetWindowRect(&wr);
    CPoint local = screen;
    local -= wr.TopLeft();
    switch (hit) {
    case HTVSCROLL:
    case HTHSCROLL:
        ScrollBarButtonDown(w, hit == HTVSCROLL ? SB_VERT : SB_HORZ, screen);
        return;
    case HTMENU:
        detail::MenuBarClick(w, local);
        return;
    case HTCLOSE:
    case HTMAXBUTTON:
    case HTMINBUTTON:
        FrameTracker(w, hit, screen).Run();
        return;
    case HTCAPTION: {
        DWORD now = GetMessageTime();
        CaptionPress& last = g_lastCaptionPress;
        // The times are unsigned, so the difference stays right when the tick count wraps: from
        // 0xFFFFFFF0 to 0x10 is 32 ms.
        bool dbl = last.wnd == w && now - last.time <= GetDoubleClickTime() &&
                   std::abs(last.pt.x - screen.x) <= 2 && std::abs(last.pt.y - screen.y) <= 2;
        // Stored before the tracker runs, since that blocks until release. A double click clears
        // the window, so a third quick press starts a new pair instead of toggling back.
        last = {dbl ? nullptr : w, now, screen};
        if (dbl) {
            ToggleMaximized(w);
            return;
        }
        if (!w->IsZoomed() && HasCaption(w)) FrameTracker(w, hit, screen).Run();
        return;
    }
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTBOTTOM:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        FrameTracker(w, hit, screen).Run();
        return;
    default:
        return;
    }
}

namespace detail {
// The bottom and right edges are painted after the top and left, so they own the corners they
// share. The raised look has a second, inner shadow line, which the pressed one lacks.
void DrawRaisedBox(CDC& dc, const CRect& r, bool pressed) {
    dc.FillSolidRect(r, kFace);
    COLORREF tl = pressed ? kShadow : kLight, br = pressed ? kLight : kDark;
    dc.FillSolidRect(CRect(r.left, r.top, r.right, r.top + 1), tl);
    dc.FillSolidRect(CRect(r.left, r.top, r.left + 1, r.bottom), tl);
    dc.FillSolidRect(CRect(r.left, r.bottom - 1, r.right, r.bottom), br);
    dc.FillSolidRect(CRect(r.right - 1, r.top, r.right, r.bottom), br);
    if (!pressed) {
        dc.FillSolidRect(CRect(r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1), kShadow);
        dc.FillSolidRect(CRect(r.right - 2, r.top + 1, r.right - 1, r.bottom - 1), kShadow);
    }
}
} // namespace detail

void SetFrameCursor(UINT hit) {
    UINT_PTR id = IDC_ARROW;
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        id = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        id = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        id = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        id = IDC_SIZENESW;
        break;
    default:
        break;
    }
    ::SetCursor(reinterpret_cast<HCURSOR>(id));
}

// Sets the style and m_rect directly and requests no repaint here. The early return matters: a
// second call would overwrite the saved rectangle with the minimised one.
void MinimizeWindow(CWnd* w) {
    if (w->IsIconic()) return;
    // Read before the style line below clears WS_MAXIMIZE.
    w->m_minimizedZoomed = w->IsZoomed();
    w->m_minimizedFrom = w->m_rect;
    w->m_dwStyle = (w->m_dwStyle & ~WS_MAXIMIZE) | WS_MINIMIZE;
    // The next free place in the row along the bottom of the parent.
    CRect area = Bounds(w);
    if (CWnd* p = w->GetParent()) p->ScreenToClient(&area);
    int height = 2 * FrameWidth(w) + (HasCaption(w) ? kCaption : 0);
    const std::vector<CWnd*>& sibs =
        w->GetParent() ? w->GetParent()->m_children : TopLevelWindows();
    int slot = 0;
    // Tries slots from the left until no minimised sibling starts there. With siblings at 0 and
    // 320 and area.left at 0, slot 0 is taken and slot 1 is free, so the window gets 160 to 320.
    // The break skips ++slot, leaving slot on the free place.
    for (bool taken = true; taken; ++slot) {
        taken = false;
        for (CWnd* s : sibs)
            if (s != w && s->IsIconic() && s->m_rect.left == area.left + slot * kIconicWidth)
                taken = true;
        if (!taken) break;
    }
    w->m_rect = CRect(area.left + slot * kIconicWidth, area.bottom - height,
                      area.left + (slot + 1) * kIconicWidth, area.bottom);
}

void RestoreMinimizedWindow(CWnd* w) {
    if (!w->IsIconic()) return;
    w->m_dwStyle &= ~WS_MINIMIZE;
    // A null rectangle means none was saved, so the window keeps the one it has.
    if (!w->m_minimizedFrom.IsRectNull()) w->m_rect = w->m_minimizedFrom;
    if (w->m_minimizedZoomed) w->m_dwStyle |= WS_MAXIMIZE;
}

// The caller owns step and passes the same counter for each new child. A child that would cross
// the right or bottom edge goes to 0, 0 and leaves step at 1; one larger than the whole area
// therefore always lands there.
void PlaceCascaded(CWnd* child, int& step) {
    CWnd* client = child->GetParent();
    if (!client) return;
    CRect area;
    client->GetClientRect(&area);
    CSize size = child->m_rect.Size();
    int offset = step * kCascadeStep;
    if (offset + size.cx > area.Width() || offset + size.cy > area.Height()) {
        step = 0;
        offset = 0;
    }
    ++step;
    child->SetWindowPos(nullptr, offset, offset, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace fw
