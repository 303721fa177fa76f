/*
 * Draws a window's own scroll bars and turns a mouse press on them into WM_HSCROLL and WM_VSCROLL
 * messages. The layout is computed afresh from the window's m_scroll state for drawing, hit
 * testing and dragging alike, so the three agree. A press runs a modal loop in a temporary window
 * that holds the capture, and returns when the button comes up or the capture is lost. The tracker
 * does not move the position itself: the target's message handler has to, and may even destroy the
 * target. What is held down is kept in file-wide variables, which the drawing code reads.
 */
#include "fw/wnd/ScrollBars.h"

#include <algorithm>

#include "fw/gdi/CDC.h"
#include "fw/wnd/Look.h"
#include "fw/wnd/WndState.h"

namespace fw {
namespace {

using namespace fw::look;
constexpr int kMinThumb = 8;
// Milliseconds. An arrow held for one second steps at once, then at 400, 450 and so on to 1000,
// nominally 14 steps.
constexpr UINT kFirstRepeat = 400, kRepeat = 50;
constexpr UINT_PTR kRepeatTimer = 1;
constexpr COLORREF kTrack = RGB(236, 233, 228);

// The highest position the thumb can stand for.
long long MaxPos(const CWnd::ScrollBarState& s) {
    // A page of 0 means none was set and counts as 1. With a range of 0 to 99 and a page of 10 the
    // result is 99 - 9 = 90; a page larger than the range gives nMin, so nothing can scroll.
    long long page = s.nPage ? s.nPage : 1;
    return std::max<long long>(s.nMin, s.nMax - std::max<long long>(page - 1, 0));
}

bool CanScroll(const CWnd::ScrollBarState& s) {
    return MaxPos(s) > s.nMin;
}

// A solid triangle pointing up, down, left or right, centred in r.
void Arrow(CDC& dc, const CRect& r, int dir, bool enabled, bool pressed) {
    CPoint c = r.CenterPoint() + CPoint(pressed ? 1 : 0, pressed ? 1 : 0);
    // Four rows (columns for left and right) from the one-pixel tip to the
    // seven-pixel base, the tip on the side the arrow points to.
    const bool vertical = dir < 2;
    // dir is 0 up, 1 down, 2 left, 3 right; up and left point towards smaller coordinates.
    const int toTip = dir == 0 || dir == 2 ? -1 : 1;
    auto draw = [&](CPoint at, COLORREF ink) {
        for (int k = 0; k < 4; ++k) {
            // For an up arrow k = 0 is the tip, one pixel wide two rows above the centre, and k =
            // 3 the base, seven wide one row below it.
            const int along = toTip * (2 - k);
            dc.FillSolidRect(vertical
                                 ? CRect(at.x - k, at.y + along, at.x + k + 1, at.y + along + 1)
                                 : CRect(at.x + along, at.y - k, at.x + along + 1, at.y + k + 1),
                             ink);
        }
    };
    // The light copy one pixel down and right must come first, so that the grey one covers it and
    // the arrow looks engraved.
    if (!enabled) draw(c + CPoint(1, 1), kLight);
    draw(c, enabled ? RGB(0, 0, 0) : kShadow);
}

// What a press on the bar holds: an arrow, the track on one side of the
// thumb, or the thumb.
enum class Part { None, Arrow1, Arrow2, Page1, Page2, Thumb };

// Written by ScrollTracker::Press and compared by address in DrawScrollBars. One set is enough
// because one tracker at a time has the mouse.
const CWnd* g_pressedWnd = nullptr;
int g_pressedBar = 0;
Part g_pressedPart = Part::None;

Part PartAt(const CWnd* w, int bar, CPoint local) {
    CRect a1, a2, thumb;
    ScrollBarParts(w, bar, a1, a2, thumb);
    if (a1.PtInRect(local)) return Part::Arrow1;
    if (a2.PtInRect(local)) return Part::Arrow2;
    // No thumb means nothing to page through, so the track is dead then.
    if (thumb.IsRectEmpty()) return Part::None;
    if (thumb.PtInRect(local)) return Part::Thumb;
    // Only the coordinate along the bar counts from here on, so a pointer that strays sideways off
    // the bar still pages.
    bool before = bar == SB_VERT ? local.y < thumb.top : local.x < thumb.left;
    return before ? Part::Page1 : Part::Page2;
}

// Holds the mouse from the press on a bar until the button comes up: an
// invisible window at the screen's origin with the capture, a modal loop and
// the repeat timer.
class ScrollTracker : public CWnd {
  public:
    ScrollTracker(CWnd* target, int bar, CPoint screen)
        : m_target(target), m_bar(bar), m_pt(screen) {}

    void Run() {
        m_part = PartAt(m_target, m_bar, Local(m_pt));
        if (m_part == Part::None) return;
        if (m_part == Part::Thumb) {
            CRect a1, a2, thumb;
            ScrollBarParts(m_target, m_bar, a1, a2, thumb);
            CPoint local = Local(m_pt);
            // How far into the thumb the press was. ThumbPosition takes it off again, so the thumb
            // does not jump to put its start under the pointer.
            m_grab = m_bar == SB_VERT ? local.y - thumb.top : local.x - thumb.left;
        }
        if (!CreateEx(0, nullptr, "scroll", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0)) return;
        CWnd* oldFocus = CWnd::GetFocus();
        SetCapture();
        Press(true);
        if (m_part != Part::Thumb) {
            // The first step comes at the press itself, before the timer, so a short click scrolls
            // exactly once.
            Step();
            SetTimer(kRepeatTimer, kFirstRepeat);
        }
        // The step above ran the target's handler, which may have destroyed it.
        if (CWnd::IsWindow(m_target)) RunModalLoop();
        KillTimer(kRepeatTimer);
        // The pressed look goes before the closing messages are sent, so a repaint they cause
        // shows the bar released.
        Press(false);
        if (CWnd::GetCapture() == this) CWnd::ReleaseCapture();
        DestroyWindow();
        if (CWnd::IsWindow(m_target)) {
            if (m_part == Part::Thumb) Send(SB_THUMBPOSITION, ThumbPosition());
            // Checked again because the handler of SB_THUMBPOSITION may have closed the window.
            if (CWnd::IsWindow(m_target)) Send(SB_ENDSCROLL, 0);
        }
        if (oldFocus && CWnd::IsWindow(oldFocus) && CWnd::GetFocus() != oldFocus)
            oldFocus->SetFocus();
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The casts through short keep the sign: 0xFFFF becomes -1, a pointer just left of or
        // above the origin.
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (!CWnd::IsWindow(m_target)) {
            if (IsInModalLoop()) EndModalLoop(0);
            return 0;
        }
        switch (message) {
        case WM_MOUSEMOVE:
            ClientToScreen(&pt);
            m_pt = pt;
            if (m_part == Part::Thumb) {
                int pos = ThumbPosition();
                // Stored before the message goes out, so the handler can read the whole position
                // here; the message carries only 16 bits of it.
                m_target->m_scroll[m_bar].nTrackPos = pos;
                Send(SB_THUMBTRACK, pos);
            } else {
                // An arrow comes up when the pointer leaves it and goes down again on return,
                // while a held track stays marked wherever the pointer is.
                Press(PartAt(m_target, m_bar, Local(m_pt)) == m_part || IsPage());
            }
            return 0;
        case WM_LBUTTONUP:
            if (IsInModalLoop()) EndModalLoop(0);
            return 0;
        case WM_TIMER:
            if (wParam == kRepeatTimer) {
                // Setting the same timer again replaces the long first delay with the short one.
                SetTimer(kRepeatTimer, kRepeat);
                Step();
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Another window has taken the mouse, so the button's release would never arrive here.
            // Run's own ReleaseCapture comes after the loop and does not pass this test.
            if (reinterpret_cast<CWnd*>(lParam) != this && IsInModalLoop()) EndModalLoop(0);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

  private:
    bool IsPage() const { return m_part == Part::Page1 || m_part == Part::Page2; }

    CPoint Local(CPoint screen) const {
        CRect wr;
        m_target->GetWindowRect(&wr);
        CPoint local = screen;
        local -= wr.TopLeft();
        return local;
    }

    void Send(UINT code, int pos) {
        m_target->SendMessage(m_bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                              MAKELONG(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
    }

    // One step of a held arrow or track: only while the pointer is on the
    // arrow, and for the track only while the thumb has not reached it.
    void Step() {
        // The parts are worked out anew each time, since the last step may have moved the thumb
        // under the pointer.
        Part now = PartAt(m_target, m_bar, Local(m_pt));
        if (now != m_part) return;
        switch (m_part) {
        case Part::Arrow1:
            Send(SB_LINEUP, 0);
            break;
        case Part::Arrow2:
            Send(SB_LINEDOWN, 0);
            break;
        case Part::Page1:
            Send(SB_PAGEUP, 0);
            break;
        case Part::Page2:
            Send(SB_PAGEDOWN, 0);
            break;
        default:
            break;
        }
    }

    // The position the thumb stands for with the pointer where it is.
    int ThumbPosition() const {
        CRect a1, a2, thumb;
        ScrollBarParts(m_target, m_bar, a1, a2, thumb);
        const auto& s = m_target->m_scroll[m_bar];
        bool vert = m_bar == SB_VERT;
        int trackStart = vert ? a1.bottom : a1.right;
        // The pixels the thumb can travel, which is the track less the thumb's own length.
        int trackLen =
            (vert ? a2.top : a2.left) - trackStart - (vert ? thumb.Height() : thumb.Width());
        long long maxPos = MaxPos(s);
        if (trackLen <= 0 || maxPos <= s.nMin) return s.nMin;
        CPoint local = Local(m_pt);
        int offset = std::clamp((vert ? local.y : local.x) - m_grab - trackStart, 0, trackLen);
        // The reverse of the offset in ScrollBarParts. With 0 to 199, a page of 20 and a track of
        // 100, the thumb is 10 long and travels 90 pixels for 180 positions, so an offset of 30
        // gives 60. The product is taken in long long, as a large range would overflow an int.
        return static_cast<int>(s.nMin + (maxPos - s.nMin) * offset / trackLen);
    }

    void Press(bool down) {
        Part p = down ? m_part : Part::None;
        // Mouse moves call this constantly; without a change there is nothing to repaint.
        if (g_pressedWnd == (down ? m_target : nullptr) && g_pressedPart == p) return;
        g_pressedWnd = down ? m_target : nullptr;
        g_pressedBar = m_bar;
        g_pressedPart = p;
        detail::AddDirty(detail::VisibleWindowRect(m_target));
    }

    CWnd* m_target;
    int m_bar;
    CPoint m_pt;
    Part m_part = Part::None;
    int m_grab = 0;
};

} // namespace

// The bars lie just outside the client area, in window coordinates, the same that Local produces.
// The square where both would meet belongs to neither.
CRect ScrollBarRect(const CWnd* w, int bar) {
    CRect c = w->GetClientAreaInWindow();
    if (bar == SB_VERT) return CRect(c.right, c.top, c.right + kScrollBar, c.bottom);
    return CRect(c.left, c.bottom, c.right, c.bottom + kScrollBar);
}

void ScrollBarParts(const CWnd* w, int bar, CRect& arrow1, CRect& arrow2, CRect& thumb) {
    CRect r = ScrollBarRect(w, bar);
    const auto& s = w->m_scroll[bar];
    bool vert = bar == SB_VERT;
    int len = vert ? r.Height() : r.Width();
    // On a short bar each arrow gets at most half the length, so the two never overlap.
    int arrow = std::min(kScrollBar, len / 2);
    if (vert) {
        arrow1 = CRect(r.left, r.top, r.right, r.top + arrow);
        arrow2 = CRect(r.left, r.bottom - arrow, r.right, r.bottom);
    } else {
        arrow1 = CRect(r.left, r.top, r.left + arrow, r.bottom);
        arrow2 = CRect(r.right - arrow, r.top, r.right, r.bottom);
    }
    thumb.SetRectEmpty();
    int track = len - 2 * arrow;
    long long range = static_cast<long long>(s.nMax) - s.nMin + 1;
    // The thumb stays empty here, which callers test for. Past this line MaxPos is above nMin, so
    // the division by span below cannot be by zero.
    if (track < kMinThumb || range <= 0 || !CanScroll(s)) return;
    long long page = s.nPage ? s.nPage : 1;
    // The thumb is to the track as the page is to the range, but at least kMinThumb so it can
    // still be grabbed.
    int size =
        static_cast<int>(std::max<long long>(kMinThumb, track * std::min(page, range) / range));
    size = std::min(size, track);
    long long span = MaxPos(s) - s.nMin;
    // The position is clamped first, so one outside the range still draws the thumb inside the
    // track.
    int offset = static_cast<int>(
        (track - size) * (std::clamp<long long>(s.nPos, s.nMin, MaxPos(s)) - s.nMin) / span);
    int start = arrow + offset;
    if (vert)
        thumb = CRect(r.left, r.top + start, r.right, r.top + start + size);
    else
        thumb = CRect(r.left + start, r.top, r.left + start + size, r.bottom);
}

void DrawScrollBars(CWnd* w, CDC& dc) {
    for (int bar = 0; bar < 2; ++bar) {
        DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        if (!(w->GetStyle() & bit)) continue;
        CRect r = ScrollBarRect(w, bar);
        CRect a1, a2, thumb;
        ScrollBarParts(w, bar, a1, a2, thumb);
        bool enabled = CanScroll(w->m_scroll[bar]) && w->IsWindowEnabled();
        bool held = g_pressedWnd == w && g_pressedBar == bar;
        dc.FillSolidRect(r, kTrack);
        if (held && (g_pressedPart == Part::Page1 || g_pressedPart == Part::Page2) &&
            !thumb.IsRectEmpty()) {
            // The part of the track being paged through shows dark.
            CRect page = r;
            // The conditional expressions serve as statements: each sets the two ends of the page
            // rectangle along the bar and leaves its width alone.
            if (bar == SB_VERT)
                g_pressedPart == Part::Page1 ? (page.top = a1.bottom, page.bottom = thumb.top)
                                             : (page.top = thumb.bottom, page.bottom = a2.top);
            else
                g_pressedPart == Part::Page1 ? (page.left = a1.right, page.right = thumb.left)
                                             : (page.left = thumb.right, page.right = a2.left);
            dc.FillSolidRect(page, kDark);
        }
        bool down1 = held && g_pressedPart == Part::Arrow1,
             down2 = held && g_pressedPart == Part::Arrow2;
        detail::DrawRaisedBox(dc, a1, down1);
        detail::DrawRaisedBox(dc, a2, down2);
        Arrow(dc, a1, bar == SB_VERT ? 0 : 2, enabled, down1);
        Arrow(dc, a2, bar == SB_VERT ? 1 : 3, enabled, down2);
        if (!thumb.IsRectEmpty() && enabled) detail::DrawRaisedBox(dc, thumb, false);
    }
}

void ScrollBarButtonDown(CWnd* w, int bar, CPoint screen) {
    // Run returns only when the button is up, and a handler may have destroyed w by then, so
    // nothing may touch w after it.
    if (!CanScroll(w->m_scroll[bar]) || !w->IsWindowEnabled()) return;
    ScrollTracker(w, bar, screen).Run();
}

} // namespace fw
