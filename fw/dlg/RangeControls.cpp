/*
 * Implements a spin button, a slider and a scroll bar, which keep a position inside a range and
 * report to their parent with WM_HSCROLL or WM_VSCROLL, passing themselves as lParam. The spin
 * button and the slider change their own position first and then report it. The scroll bar only
 * reports what the user did, and its position changes when someone calls its setters. Each control
 * works out its geometry from the client area whenever it is needed, so drawing and hit testing
 * agree without stored rectangles.
 */
#include "fw/dlg/RangeControls.h"

#include <algorithm>

#include "fw/dlg/DDXValues.h"
#include "fw/dlg/Dialog.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CControlWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CControlWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CControlWnd)

using fw::DlgColours;

namespace {

// Draws a small triangle as three rows 1, 3 and 5 pixels wide around c. For an up arrow the single
// pixel is at c.y - 1 and the rows widen downwards; for a down arrow it is at c.y + 1 and they
// widen upwards.
void Arrow(CDC& dc, CPoint c, bool up, bool enabled) {
    COLORREF col = enabled ? DlgColours::kText : DlgColours::kGrayText;
    for (int k = 0; k < 3; ++k) {
        int y = up ? c.y - 1 + k : c.y + 1 - k;
        dc.FillSolidRect(CRect(c.x - k, y, c.x + k + 1, y + 1), col);
    }
}

// The same triangle on its side: columns 1, 3 and 5 pixels high, with the tip on the left or
// right.
void SideArrow(CDC& dc, CPoint c, bool left, bool enabled) {
    COLORREF col = enabled ? DlgColours::kText : DlgColours::kGrayText;
    for (int k = 0; k < 3; ++k) {
        int x = left ? c.x - 1 + k : c.x + 1 - k;
        dc.FillSolidRect(CRect(x, c.y - k, x + 1, c.y + k + 1), col);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// CSpinButtonCtrl

BEGIN_MESSAGE_MAP(CSpinButtonCtrl, CControlWnd)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CSpinButtonCtrl::CreateFromItem(const DlgItemTemplate& item, const CString& text, DWORD style,
                                     const CRect& rect, CWnd* parent) {
    // Looked up before CreateControl, so that this control cannot itself be the last child found.
    CWnd* buddy = nullptr;
    if (style & UDS_AUTOBUDDY) {
        // The control before this one in the tab order.
        if (auto* dlg = dynamic_cast<CDialog*>(parent)) {
            if (!dlg->GetControls().empty()) buddy = dlg->GetControls().back();
        } else if (parent && !parent->GetChildren().empty()) {
            buddy = parent->GetChildren().back();
        }
    }
    // A failed creation returns before the buddy has been moved or narrowed.
    if (!CreateControl(text, style, rect, parent, item.id)) return FALSE;
    if (buddy) SetBuddy(buddy);
    return TRUE;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
    CWnd* old = m_buddy;
    m_buddy = buddy;
    if (buddy && (GetStyle() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) {
        // Sit on the buddy's edge, the buddy giving up the room.
        CRect b = buddy->m_rect;
        int w = m_rect.Width();
        if (GetStyle() & UDS_ALIGNRIGHT) {
            // A buddy from 10 to 110 and a spin button 16 wide: the buddy shrinks to end at 94 and
            // the spin button covers 94 to 110.
            b.right -= w;
            MoveWindow(b.right, b.top, w, b.Height());
        } else {
            // Takes the old left edge, so this must come before that edge is moved right.
            MoveWindow(b.left, b.top, w, b.Height());
            b.left += w;
        }
        buddy->MoveWindow(&b);
    }
    ShowInBuddy();
    return old;
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
    // The upper limit may be the smaller number, as in SetRange32(100, 0), while std::clamp needs
    // its bounds in order.
    m_pos = std::clamp(m_pos, std::min(lower, upper), std::max(lower, upper));
    Invalidate();
}

int CSpinButtonCtrl::SetPos(int pos) {
    // Read through GetPos, so a number the user typed into the buddy is what comes back as the old
    // position.
    int old = GetPos();
    m_pos = std::clamp(pos, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
    ShowInBuddy();
    return old;
}

int CSpinButtonCtrl::GetPos() const {
    if (m_buddy && (GetStyle() & UDS_SETBUDDYINT)) {
        CString text;
        m_buddy->GetWindowText(text);
        // With UDS_SETBUDDYINT the buddy's text wins over m_pos, so stepping goes on from a typed
        // number. Text that is not a number falls back to m_pos.
        if (auto v = fw::ParseDlgInt(text.str())) return *v;
    }
    return m_pos;
}

void CSpinButtonCtrl::ShowInBuddy() {
    if (!m_buddy || !(GetStyle() & UDS_SETBUDDYINT) || !CWnd::IsWindow(m_buddy)) return;
    std::string s = fw::FormatDlgInt(m_pos);
    // WM_SETTEXT, so an edit buddy notices the change.
    m_buddy->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.c_str()));
}

void CSpinButtonCtrl::Step(int delta) {
    int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
    // Stepping up always moves towards m_upper. In a range from 100 to 0 the direction is -1, so
    // the up arrow lowers the number.
    int dir = m_upper >= m_lower ? 1 : -1;
    int cur = GetPos();
    NMUPDOWN nm;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = cur;
    nm.iDelta = delta * dir;
    // The parent is asked before anything changes. It may also alter iDelta, which is why the next
    // position is worked out from nm afterwards.
    if (NotifyParent(nm.hdr)) return; // the parent refused the change
    int next = cur + nm.iDelta;
    if (next < lo || next > hi) {
        // At 10 in the range 0 to 10, a step up gives 11: with UDS_WRAP it becomes 0, without it
        // stays 10.
        if (!(GetStyle() & UDS_WRAP))
            next = std::clamp(next, lo, hi);
        else
            next = next < lo ? hi : lo;
    }
    // Stored and shown before the parent is told, so a handler that reads the control or its buddy
    // finds the new value.
    m_pos = next;
    ShowInBuddy();
    CWnd* parent = GetParent();
    if (parent) {
        UINT msg = (GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        // The message holds only the low 16 bits of the position: 70000 arrives as 4464. A handler
        // for larger ranges has to ask the control given in lParam.
        parent->SendMessage(msg, MAKELONG(SB_THUMBPOSITION, static_cast<WORD>(m_pos)),
                            reinterpret_cast<LPARAM>(this));
        parent->SendMessage(msg, MAKELONG(SB_ENDSCROLL, static_cast<WORD>(m_pos)),
                            reinterpret_cast<LPARAM>(this));
    }
    Invalidate();
}

void CSpinButtonCtrl::OnLButtonDown(UINT, CPoint point) {
    CRect r;
    GetClientRect(&r);
    bool horz = (GetStyle() & UDS_HORZ) != 0;
    // The right half counts as up when horizontal, the top half when vertical.
    bool up = horz ? point.x >= r.CenterPoint().x : point.y < r.CenterPoint().y;
    // The focus goes to the buddy, so the user can type there right after a click; a disabled
    // buddy is passed over.
    if (m_buddy && m_buddy->IsWindowEnabled()) {
        if (auto* dlg = dynamic_cast<CDialog*>(GetParent())) dlg->GotoDlgCtrl(m_buddy);
    }
    Step(up ? 1 : -1);
}

void CSpinButtonCtrl::Draw(CDC& dc) {
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(r, DlgColours::kButton);
    CBrush frame(DlgColours::kFrame);
    dc.FrameRect(r, &frame);
    bool enabled = IsWindowEnabled();
    if (GetStyle() & UDS_HORZ) {
        // Each arrow sits in the middle of its half: with a width of 16 the divider is at 8 and
        // the arrows are centred at 4 and 12.
        int mid = r.CenterPoint().x;
        dc.FillSolidRect(CRect(mid, r.top, mid + 1, r.bottom), DlgColours::kFrame);
        SideArrow(dc, CPoint((r.left + mid) / 2, r.CenterPoint().y), true, enabled);
        SideArrow(dc, CPoint((mid + r.right) / 2, r.CenterPoint().y), false, enabled);
    } else {
        int mid = r.CenterPoint().y;
        dc.FillSolidRect(CRect(r.left, mid, r.right, mid + 1), DlgColours::kFrame);
        Arrow(dc, CPoint(r.CenterPoint().x, (r.top + mid) / 2), true, enabled);
        Arrow(dc, CPoint(r.CenterPoint().x, (mid + r.bottom) / 2), false, enabled);
    }
}

// ---------------------------------------------------------------------------
// CSliderCtrl

BEGIN_MESSAGE_MAP(CSliderCtrl, CControlWnd)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
    m_min = nMin;
    // A maximum below the minimum collapses the range to one value: SetRange(5, 2) gives 5 to 5.
    // This keeps the bounds ordered for the clamps.
    m_max = std::max(nMin, nMax);
    m_pos = std::clamp(m_pos, m_min, m_max);
    if (bRedraw) Invalidate();
}

void CSliderCtrl::SetPos(int nPos) {
    m_pos = std::clamp(nPos, m_min, m_max);
    Invalidate();
}

// The groove the thumb runs along, 4 pixels thick. It stops 6 pixels short of each end because the
// thumb reaches 5 pixels past its position, so it stays inside the client area at both limits.
CRect CSliderCtrl::Channel() const {
    CRect r;
    GetClientRect(&r);
    if (IsVertical()) {
        int x = r.CenterPoint().x;
        return CRect(x - 2, r.top + 6, x + 2, r.bottom - 6);
    }
    int y = r.CenterPoint().y;
    return CRect(r.left + 6, y - 2, r.right - 6, y + 2);
}

CRect CSliderCtrl::Thumb() const {
    CRect c = Channel();
    // A range of one value has span 0; the thumb then rests at the start of the channel and
    // nothing is divided by zero.
    int span = m_max - m_min;
    if (IsVertical()) {
        int y = c.top +
                (span ? static_cast<int>(static_cast<long long>(m_pos - m_min) * c.Height() / span)
                      : 0);
        return CRect(c.left - 8, y - 5, c.right + 8, y + 5);
    }
    // Position 25 of 0 to 100 on a channel 200 wide lies 50 pixels in. The product is taken in 64
    // bits so that a large range does not overflow.
    int x = c.left +
            (span ? static_cast<int>(static_cast<long long>(m_pos - m_min) * c.Width() / span) : 0);
    return CRect(x - 5, c.top - 8, x + 5, c.bottom + 8);
}

int CSliderCtrl::PosFromPoint(CPoint p) const {
    CRect c = Channel();
    int len = IsVertical() ? c.Height() : c.Width();
    int off = IsVertical() ? p.y - c.top : p.x - c.left;
    // A control too small to have a channel maps every point to the minimum, which also avoids
    // dividing by zero.
    if (len <= 0) return m_min;
    // Points beyond the ends count as the ends. With 200 pixels for 0 to 10, offset 29 gives 780 /
    // 400 = 1 and offset 30 gives 800 / 400 = 2.
    off = std::clamp(off, 0, len);
    // Rounded to the nearest position.
    return m_min + static_cast<int>((static_cast<long long>(off) * (m_max - m_min) * 2 + len) /
                                    (2LL * len));
}

void CSliderCtrl::Report(UINT code) {
    CWnd* parent = GetParent();
    if (!parent) return;
    UINT msg = IsVertical() ? WM_VSCROLL : WM_HSCROLL;
    // Only the two thumb codes carry the position, cut to 16 bits. For the others the word is 0
    // and the parent has to read the position from the control.
    WORD pos = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(m_pos) : 0;
    parent->SendMessage(msg, MAKELONG(static_cast<WORD>(code), pos),
                        reinterpret_cast<LPARAM>(this));
}

void CSliderCtrl::OnLButtonDown(UINT, CPoint point) {
    if (auto* dlg = dynamic_cast<CDialog*>(GetParent()))
        dlg->GotoDlgCtrl(this);
    else if (!HasFocus())
        SetFocus();
    CRect thumb = Thumb();
    if (thumb.PtInRect(point)) {
        // The capture keeps the moves coming when the pointer leaves the control during the drag.
        m_dragging = true;
        SetCapture();
        return;
    }
    // A click beside the thumb moves it by a page towards the click.
    int target = PosFromPoint(point);
    bool before = target < m_pos;
    // SetPos comes before the reports, so the parent reads the new position while handling them.
    // SetPos also stops a page step at the ends.
    SetPos(m_pos + (before ? -m_page : m_page));
    Report(before ? TB_PAGEUP : TB_PAGEDOWN);
    Report(TB_ENDTRACK);
}

void CSliderCtrl::OnMouseMove(UINT, CPoint point) {
    if (!m_dragging) return;
    int p = PosFromPoint(point);
    // Several pixels can map to one position, so the parent hears only of real changes.
    if (p == m_pos) return;
    SetPos(p);
    Report(TB_THUMBTRACK);
}

void CSliderCtrl::OnLButtonUp(UINT, CPoint point) {
    if (!m_dragging) return;
    SetPos(PosFromPoint(point));
    Report(TB_THUMBPOSITION);
    // Releasing the capture ends the tracking (OnCaptureChanged reports it).
    if (CWnd::GetCapture() == this) CWnd::ReleaseCapture();
    // m_dragging is left set until here so that OnCaptureChanged, run by the release, can send
    // TB_ENDTRACK and clear it. If that did not happen, as when the capture was not ours, it is
    // sent here; either way it goes out once.
    if (m_dragging) {
        m_dragging = false;
        Report(TB_ENDTRACK);
    }
}

void CSliderCtrl::OnCaptureChanged(CWnd*) {
    // Also ends the drag when another window takes the capture. The position stays where the last
    // move put it.
    if (!m_dragging) return;
    m_dragging = false;
    Report(TB_ENDTRACK);
}

void CSliderCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
    UINT code;
    int p = m_pos;
    switch (nChar) {
    case VK_UP:
    case VK_LEFT:
        p -= m_line;
        code = TB_LINEUP;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        p += m_line;
        code = TB_LINEDOWN;
        break;
    case VK_PRIOR:
        p -= m_page;
        code = TB_PAGEUP;
        break;
    case VK_NEXT:
        p += m_page;
        code = TB_PAGEDOWN;
        break;
    case VK_HOME:
        p = m_min;
        code = TB_TOP;
        break;
    case VK_END:
        p = m_max;
        code = TB_BOTTOM;
        break;
    default:
        // Other keys change nothing and send no report.
        return;
    }
    SetPos(p);
    Report(code);
    Report(TB_ENDTRACK);
}

void CSliderCtrl::Draw(CDC& dc) {
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(r, DlgColours::kFace);
    CRect c = Channel();
    dc.FillSolidRect(c, DlgColours::kField);
    CBrush frame(DlgColours::kFrame);
    dc.FrameRect(c, &frame);
    // The tests on the frequency and the range also keep the step above 0, so the loop advances,
    // and the span nonzero for the division.
    if (!(GetStyle() & TBS_NOTICKS) && m_ticFreq > 0 && m_max > m_min) {
        // Ticks at every step with TBS_AUTOTICKS, else at the two ends.
        int step = (GetStyle() & TBS_AUTOTICKS) ? m_ticFreq : m_max - m_min;
        // For 0 to 100 with a frequency of 20 the ticks are at 0, 20, 40, 60, 80 and 100; without
        // TBS_AUTOTICKS the step is 100, which leaves 0 and 100.
        for (int v = m_min; v <= m_max; v += step) {
            int span = m_max - m_min;
            if (IsVertical()) {
                int y =
                    c.top + static_cast<int>(static_cast<long long>(v - m_min) * c.Height() / span);
                dc.FillSolidRect(CRect(c.right + 9, y, c.right + 12, y + 1), DlgColours::kFrame);
            } else {
                int x =
                    c.left + static_cast<int>(static_cast<long long>(v - m_min) * c.Width() / span);
                dc.FillSolidRect(CRect(x, c.bottom + 9, x + 1, c.bottom + 12), DlgColours::kFrame);
            }
            if (span / m_ticFreq > 200) break; // too dense to show
        }
    }
    CRect t = Thumb();
    dc.FillSolidRect(t, IsWindowEnabled()
                            ? (m_dragging ? DlgColours::kHighlight : DlgColours::kButton)
                            : DlgColours::kFace);
    dc.FrameRect(t, &frame);
    if (HasFocus()) dc.DrawFocusRect(r);
}

// ---------------------------------------------------------------------------
// CScrollBar

BEGIN_MESSAGE_MAP(CScrollBar, CControlWnd)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) {
    int old = m_pos;
    // The position is the first unit shown, so it stops a page short of the end: 0 to 99 with a
    // page of 10 allows at most 99 - 9 = 90. A page larger than the range leaves only m_min.
    int maxPos = m_max - (m_page ? static_cast<int>(m_page) - 1 : 0);
    m_pos = std::clamp(nPos, m_min, std::max(m_min, maxPos));
    if (bRedraw) Invalidate();
    return old;
}

void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
    if (lpMinPos) *lpMinPos = m_min;
    if (lpMaxPos) *lpMaxPos = m_max;
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
    m_min = nMinPos;
    m_max = std::max(nMinPos, nMaxPos);
    // Sets the old position again so that it is clamped to the new range.
    SetScrollPos(m_pos, bRedraw);
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL bRedraw) {
    if (!info) return FALSE;
    if (info->fMask & SIF_RANGE) m_min = info->nMin, m_max = std::max(info->nMin, info->nMax);
    if (info->fMask & SIF_PAGE) m_page = info->nPage;
    // Comes last because SetScrollPos clamps against the range and page set above. Without SIF_POS
    // the present position is clamped to them.
    SetScrollPos((info->fMask & SIF_POS) ? info->nPos : m_pos, bRedraw);
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT nMask) const {
    if (!info) return FALSE;
    // All the values are filled in whatever nMask asks for; the mask is only stored in the
    // structure.
    info->fMask = nMask;
    info->nMin = m_min;
    info->nMax = m_max;
    info->nPage = m_page;
    info->nPos = m_pos;
    info->nTrackPos = m_pos;
    return TRUE;
}

CRect CScrollBar::ThumbRect() const {
    CRect r;
    GetClientRect(&r);
    // The arrow areas are square but take at most a third of the length each, so some track is
    // left: a bar 16 by 30 gets arrows of 10. The mouse handlers and Draw repeat this formula and
    // must change with it.
    int arrow = IsVertical()
                    ? std::min(static_cast<int>(r.Width()), static_cast<int>(r.Height()) / 3)
                    : std::min(static_cast<int>(r.Height()), static_cast<int>(r.Width()) / 3);
    int len = (IsVertical() ? r.Height() : r.Width()) - 2 * arrow;
    int span = m_max - m_min + 1;
    // The thumb's share of the track is the page's share of the range, at least 8 pixels. A track
    // of 200 for 0 to 99 with a page of 10 gives 200 * 10 / 100 = 20.
    int thumb = m_page ? std::max(8, static_cast<int>(static_cast<long long>(len) *
                                                      static_cast<int>(m_page) / std::max(1, span)))
                       : std::max(8, arrow);
    // On a very short track the thumb fills it, so the free length below is never negative.
    thumb = std::min(thumb, len);
    int range = std::max(1, span - static_cast<int>(m_page ? m_page : 1));
    // With that thumb of 20 the free length is 180 and the range 100 - 10 = 90, so position 45
    // puts the thumb 180 * 45 / 90 = 90 pixels along.
    int off = static_cast<int>(static_cast<long long>(len - thumb) * (m_pos - m_min) / range);
    if (IsVertical())
        return CRect(r.left, r.top + arrow + off, r.right, r.top + arrow + off + thumb);
    return CRect(r.left + arrow + off, r.top, r.left + arrow + off + thumb, r.bottom);
}

void CScrollBar::Report(UINT code, int pos) {
    if (CWnd* parent = GetParent())
        parent->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL,
                            MAKELONG(static_cast<WORD>(code), static_cast<WORD>(pos)),
                            reinterpret_cast<LPARAM>(this));
}

void CScrollBar::OnLButtonDown(UINT, CPoint point) {
    CRect r;
    GetClientRect(&r);
    CRect thumb = ThumbRect();
    int arrow = IsVertical()
                    ? std::min(static_cast<int>(r.Width()), static_cast<int>(r.Height()) / 3)
                    : std::min(static_cast<int>(r.Height()), static_cast<int>(r.Width()) / 3);
    int along = IsVertical() ? point.y - r.top : point.x - r.left;
    int length = IsVertical() ? r.Height() : r.Width();
    if (thumb.PtInRect(point)) {
        m_dragging = true;
        // Where in the thumb it was grabbed, so that the thumb does not jump to put its edge under
        // the pointer.
        m_dragOffset = IsVertical() ? point.y - thumb.top : point.x - thumb.left;
        SetCapture();
        return;
    }
    UINT code;
    if (along < arrow)
        code = SB_LINEUP;
    else if (along >= length - arrow)
        code = SB_LINEDOWN;
    else
        code =
            (IsVertical() ? point.y < thumb.top : point.x < thumb.left) ? SB_PAGEUP : SB_PAGEDOWN;
    // m_pos is not changed here: the parent decides how far a line or page is and sets the
    // position.
    Report(code);
    Report(SB_ENDSCROLL);
}

void CScrollBar::OnMouseMove(UINT, CPoint point) {
    if (!m_dragging) return;
    CRect r;
    GetClientRect(&r);
    CRect thumb = ThumbRect();
    int arrow = IsVertical()
                    ? std::min(static_cast<int>(r.Width()), static_cast<int>(r.Height()) / 3)
                    : std::min(static_cast<int>(r.Height()), static_cast<int>(r.Width()) / 3);
    int len = (IsVertical() ? r.Height() : r.Width()) - 2 * arrow;
    int thumbLen = IsVertical() ? thumb.Height() : thumb.Width();
    int off = (IsVertical() ? point.y - r.top : point.x - r.left) - arrow - m_dragOffset;
    int range = std::max(1, m_max - m_min + 1 - static_cast<int>(m_page ? m_page : 1));
    // The reverse of ThumbRect. With arrows of 16, a track of 200 and a thumb of 20 grabbed 10
    // pixels in, a pointer at 116 gives an offset of 90 and, over a range of 90, position 90 * 90
    // / 180 = 45. When the thumb fills the track the result is m_min.
    int pos =
        m_min + (len - thumbLen > 0
                     ? static_cast<int>(static_cast<long long>(std::clamp(off, 0, len - thumbLen)) *
                                        range / (len - thumbLen))
                     : 0);
    // The thumb follows the pointer only as the parent answers this by setting the position.
    Report(SB_THUMBTRACK, pos);
}

void CScrollBar::OnLButtonUp(UINT, CPoint) {
    if (!m_dragging) return;
    m_dragging = false;
    if (CWnd::GetCapture() == this) CWnd::ReleaseCapture();
    Report(SB_THUMBPOSITION, m_pos);
    Report(SB_ENDSCROLL);
}

void CScrollBar::Draw(CDC& dc) {
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(r, DlgColours::kFace);
    CRect thumb = ThumbRect();
    dc.FillSolidRect(thumb, DlgColours::kButton);
    CBrush frame(DlgColours::kFrame);
    dc.FrameRect(thumb, &frame);
    bool enabled = IsWindowEnabled();
    if (IsVertical()) {
        // The same arrow size that the mouse handlers use, so each arrow is drawn in the middle of
        // the area that reacts to it.
        int a = std::min(static_cast<int>(r.Width()), static_cast<int>(r.Height()) / 3);
        Arrow(dc, CPoint(r.CenterPoint().x, r.top + a / 2), true, enabled);
        Arrow(dc, CPoint(r.CenterPoint().x, r.bottom - a / 2), false, enabled);
    } else {
        int a = std::min(static_cast<int>(r.Height()), static_cast<int>(r.Width()) / 3);
        SideArrow(dc, CPoint(r.left + a / 2, r.CenterPoint().y), true, enabled);
        SideArrow(dc, CPoint(r.right - a / 2, r.CenterPoint().y), false, enabled);
    }
}
