/*
 * Draws and drives buttons and static controls. A mouse press or the space key sets a pressed
 * state, and the release runs Click, which updates the check state through SetCheck and then sends
 * BN_CLICKED to the parent. Draw paints the whole control afresh from its style, text, check,
 * pressed and focus state, so the handlers change a field and invalidate instead of painting.
 * Icons go through one painter function shared by the whole program, which SetIconPainter
 * installs.
 */
#include "fw/dlg/Buttons.h"

#include <algorithm>

#include "fw/dlg/Dialog.h"

IMPLEMENT_DYNAMIC(CButton, CControlWnd)
IMPLEMENT_DYNAMIC(CStatic, CControlWnd)

namespace fw {

namespace {
// A function-local static is built on first use, so a painter can be installed at any point of
// start-up. Until then it is empty.
std::function<void(CDC&, int, int, HICON)>& IconPainter() {
    static std::function<void(CDC&, int, int, HICON)> p;
    return p;
}
} // namespace

void SetIconPainter(std::function<void(CDC& dc, int x, int y, HICON icon)> painter) {
    IconPainter() = std::move(painter);
}

void PaintIcon(CDC& dc, int x, int y, HICON icon) {
    // Calling an empty std::function throws, so with no painter installed the icon is just not
    // drawn.
    if (icon && IconPainter()) IconPainter()(dc, x, y, icon);
}

} // namespace fw

namespace {

using fw::DlgColours;

void Frame(CDC& dc, const CRect& r, COLORREF c) {
    CBrush b(c);
    dc.FrameRect(r, &b);
}

// The siblings of a control in tab order: the dialog's list, else the
// parent's children.
std::vector<CWnd*> Siblings(CWnd* w) {
    CWnd* parent = w->GetParent();
    // A control without a parent is its own only sibling, so the group search in Click still finds
    // it.
    if (!parent) return {w};
    if (auto* dlg = dynamic_cast<CDialog*>(parent)) return dlg->GetControls();
    return parent->GetChildren();
}

} // namespace

BEGIN_MESSAGE_MAP(CButton, CControlWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
END_MESSAGE_MAP()

void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    // The old type bits are removed before the new ones go in, and flags outside BS_TYPEMASK, such
    // as BS_LEFTTEXT, stay as they were.
    ModifyStyle(BS_TYPEMASK, style & BS_TYPEMASK);
    if (redraw) Invalidate();
}

bool CButton::IsCheckBox() const {
    UINT s = GetButtonStyle();
    // The button type is a number in the low style bits, not a set of flags, so it is compared for
    // equality.
    return s == BS_CHECKBOX || s == BS_AUTOCHECKBOX || s == BS_3STATE || s == BS_AUTO3STATE;
}

bool CButton::IsRadio() const {
    UINT s = GetButtonStyle();
    return s == BS_RADIOBUTTON || s == BS_AUTORADIOBUTTON;
}

bool CButton::IsPushButton() const {
    UINT s = GetButtonStyle();
    return s == BS_PUSHBUTTON || s == BS_DEFPUSHBUTTON;
}

void CButton::SetCheck(int check) {
    // Values outside 0 to 2 count as checked: SetCheck(5) on a check box gives BST_CHECKED.
    if (check < 0 || check > 2) check = BST_CHECKED;
    if (!IsCheckBox() && !IsRadio()) return;
    // Only the three-state styles can hold the indeterminate value. On a two-state box or a radio,
    // 2 becomes 1.
    if (check == BST_INDETERMINATE && GetButtonStyle() != BS_3STATE &&
        GetButtonStyle() != BS_AUTO3STATE)
        check = BST_CHECKED;
    if (m_check == check) return;
    m_check = check;
    // The state may be set before the window exists, when there is nothing to repaint.
    if (m_hWnd) Invalidate();
}

// The state changes before BN_CLICKED goes out, so a parent that calls GetCheck in its handler
// sees the new value. The non-automatic check and radio styles only notify and leave the check to
// the parent.
void CButton::Click() {
    UINT s = GetButtonStyle();
    if (s == BS_AUTOCHECKBOX) {
        SetCheck(m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    } else if (s == BS_AUTO3STATE) {
        // Goes round unchecked, checked, indeterminate: 0 to 1, 1 to 2, 2 back to 0.
        SetCheck((m_check + 1) % 3);
    } else if (s == BS_AUTORADIOBUTTON) {
        // Check this one and clear the other automatic radios of its group.
        std::vector<CWnd*> sib = Siblings(this);
        size_t me = 0;
        while (me < sib.size() && sib[me] != this)
            ++me;
        if (me < sib.size()) {
            // A group runs from the nearest WS_GROUP control at or before this one up to, but not
            // including, the next. With WS_GROUP on indexes 2 and 5 and this button at 3, first is
            // 2 and end is 5. Where no such control is found, the group reaches to the end of the
            // list on that side.
            size_t first = me;
            while (first > 0 && !(sib[first]->GetStyle() & WS_GROUP))
                --first;
            size_t end = me + 1;
            while (end < sib.size() && !(sib[end]->GetStyle() & WS_GROUP))
                ++end;
            for (size_t i = first; i < end; ++i)
                if (auto* b = dynamic_cast<CButton*>(sib[i]); b && b != this && b->IsAutoRadio())
                    b->SetCheck(BST_UNCHECKED);
        }
        SetCheck(BST_CHECKED);
    } else if (s == BS_GROUPBOX) {
        // A group box returns here, so it sends no BN_CLICKED.
        return;
    }
    NotifyParent(BN_CLICKED);
}

UINT CButton::OnGetDlgCode() {
    UINT s = GetButtonStyle();
    if (s == BS_GROUPBOX) return DLGC_STATIC;
    if (IsRadio()) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (s == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (s == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
}

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK:
        return m_check;
    case BM_SETCHECK:
        SetCheck(static_cast<int>(wParam));
        return 0;
    case BM_CLICK:
        Click();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // This flag follows the focus messages alone, so in WM_ENABLE it can still be true after
        // the focus itself has gone.
        m_focused = message == WM_SETFOCUS;
        return CControlWnd::WindowProc(message, wParam, lParam);
    case WM_ENABLE: {
        // Disabling takes the focus away before this message comes.
        bool hadFocus = m_focused && (HasFocus() || !CWnd::GetFocus());
        LRESULT r = CControlWnd::WindowProc(message, wParam, lParam);
        // A zero wParam means the control is being disabled. The flag is cleared before the dialog
        // is told, so a second WM_ENABLE does not report the same loss again.
        if (!wParam && hadFocus) {
            m_focused = false;
            if (auto* dlg = dynamic_cast<CDialog*>(GetParent())) dlg->OnControlDisabled(this);
        }
        return r;
    }
    default:
        return CControlWnd::WindowProc(message, wParam, lParam);
    }
}

void CButton::OnLButtonDown(UINT, CPoint) {
    if (GetButtonStyle() == BS_GROUPBOX) return;
    m_pressed = true;
    // With the capture, the release arrives here even when the pointer has left the control, and
    // OnLButtonUp can clear m_pressed.
    SetCapture();
    if (auto* dlg = dynamic_cast<CDialog*>(GetParent()))
        dlg->GotoDlgCtrl(this);
    else
        SetFocus();
    Invalidate();
}

void CButton::OnLButtonUp(UINT, CPoint point) {
    // A release without a press on this button, as when the mouse went down elsewhere, is no
    // click.
    if (!m_pressed) return;
    m_pressed = false;
    if (CWnd::GetCapture() == this) CWnd::ReleaseCapture();
    Invalidate();
    CRect r;
    GetClientRect(&r);
    // Click comes last because the parent's handler may open another window, and by then the
    // pressed state and the capture must be gone. Letting go outside the button cancels the click.
    if (r.PtInRect(point)) Click();
}

void CButton::OnKeyDown(UINT nChar, UINT, UINT) {
    // Holding the key repeats WM_KEYDOWN. The m_pressed test drops the repeats, so one press gives
    // one click, on release.
    if (nChar == VK_SPACE && !m_pressed) {
        m_pressed = true;
        Invalidate();
    }
}

void CButton::OnKeyUp(UINT nChar, UINT, UINT) {
    if (nChar == VK_SPACE && m_pressed) {
        m_pressed = false;
        Invalidate();
        Click();
    }
}

void CButton::Draw(CDC& dc) {
    CRect r;
    GetClientRect(&r);
    CString text;
    GetWindowText(text);
    bool enabled = IsWindowEnabled();
    COLORREF textColour = enabled ? DlgColours::kText : DlgColours::kGrayText;
    UINT s = GetButtonStyle();
    dc.FillSolidRect(r, DlgColours::kFace);
    TEXTMETRIC tm;
    // The font is selected only to measure the line height and is put back at once.
    // DrawControlText is given the font itself.
    CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
    dc.GetTextMetrics(&tm);
    if (old) dc.SelectObject(old);
    int th = tm.tmHeight > 0 ? static_cast<int>(tm.tmHeight) : 13;

    if (s == BS_GROUPBOX) {
        CSize ext = dc.GetTextExtent(text);
        // The top edge runs through the middle of the caption: with th 12 the frame starts 6
        // pixels down.
        CRect frame(r.left, r.top + th / 2, r.right, r.bottom);
        Frame(dc, frame, DlgColours::kFrame);
        if (!text.IsEmpty()) {
            CRect label(r.left + 6, r.top, r.left + 10 + ext.cx, r.top + th);
            // Wipes the frame line behind the caption, over 2 pixels more than the text on each
            // side.
            dc.FillSolidRect(label, DlgColours::kFace);
            fw::DrawControlText(dc, text,
                                CRect(label.left + 2, label.top, label.right, label.bottom),
                                DT_LEFT | DT_SINGLELINE, textColour, m_pFont);
        }
        return;
    }
    if (IsPushButton()) {
        bool isDefault = false;
        // The dialog is asked which button is the default now, so the heavy frame follows its
        // answer and not the button's own style.
        if (auto* dlg = dynamic_cast<CDialog*>(GetParent()))
            isDefault = dlg->GetEffectiveDefID() == static_cast<UINT>(GetDlgCtrlID());
        dc.FillSolidRect(r, m_pressed ? RGB(204, 228, 247) : DlgColours::kButton);
        Frame(dc, r, isDefault ? DlgColours::kDefaultFrame : DlgColours::kFrame);
        if (isDefault)
            Frame(dc, CRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1),
                  DlgColours::kDefaultFrame);
        fw::DrawControlText(dc, text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, textColour,
                            m_pFont);
        if (HasFocus()) dc.DrawFocusRect(CRect(r.left + 3, r.top + 3, r.right - 3, r.bottom - 3));
        return;
    }
    // Check boxes and radios: a 13-pixel mark at the left, the text after it.
    int box = std::min(13, static_cast<int>(r.Height()));
    // Centres the mark: in a control 20 pixels high it starts (20 - 13) / 2 = 3 pixels down. A
    // control under 13 pixels high shrinks the mark to its own height.
    int top = r.top + (r.Height() - box) / 2;
    CRect mark(r.left, top, r.left + box, top + box);
    bool leftText = (GetStyle() & BS_LEFTTEXT) != 0;
    if (leftText) mark.OffsetRect(r.Width() - box, 0);
    CBrush field(enabled ? DlgColours::kField : DlgColours::kFace);
    CPen pen(PS_SOLID, 1, DlgColours::kFrame);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&field);
    if (IsRadio()) {
        dc.Ellipse(mark);
        if (m_check) {
            CBrush dot(textColour);
            CPen dotPen(PS_SOLID, 1, textColour);
            dc.SelectObject(&dot);
            dc.SelectObject(&dotPen);
            dc.Ellipse(mark.left + 4, mark.top + 4, mark.right - 4, mark.bottom - 4);
        }
    } else {
        dc.Rectangle(mark);
        if (m_check == BST_CHECKED) {
            CPen tick(PS_SOLID, 2, textColour);
            dc.SelectObject(&tick);
            // The tick, in proportion to the box.
            dc.MoveTo(mark.left + box * 3 / 13, mark.top + box * 6 / 13);
            // A 13-pixel box gives the points (3,6), (5,9) and (10,3). Multiplying before dividing
            // matters, since box / 13 alone is 0 for a smaller box.
            dc.LineTo(mark.left + box * 5 / 13, mark.top + box * 9 / 13);
            dc.LineTo(mark.left + box * 10 / 13, mark.top + box * 3 / 13);
        } else if (m_check == BST_INDETERMINATE) {
            dc.FillSolidRect(CRect(mark.left + 3, mark.top + 3, mark.right - 3, mark.bottom - 3),
                             DlgColours::kGrayText);
        }
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    CRect textRect = leftText ? CRect(r.left, r.top, mark.left - 4, r.bottom)
                              : CRect(mark.right + 4, r.top, r.right, r.bottom);
    fw::DrawControlText(dc, text, textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE, textColour,
                        m_pFont);
    if (HasFocus()) {
        CSize ext = dc.GetTextExtent(text);
        int y = r.top + (r.Height() - th) / 2;
        dc.DrawFocusRect(CRect(textRect.left - 1, y - 1,
                               std::min(textRect.left + ext.cx + 1, textRect.right), y + th + 1));
    }
}

HICON CStatic::SetIcon(HICON icon) {
    // The old handle goes back to the caller and is not destroyed here.
    HICON old = m_icon;
    m_icon = icon;
    if (m_hWnd) Invalidate();
    return old;
}

void CStatic::Draw(CDC& dc) {
    CRect r;
    GetClientRect(&r);
    DWORD type = GetStyle() & SS_TYPEMASK;
    dc.FillSolidRect(r, DlgColours::kFace);
    switch (type) {
    case SS_ICON:
        fw::PaintIcon(dc, r.left, r.top, m_icon);
        return;
    case SS_BITMAP:
        // Pixels are copied one to one from the top left, without scaling, up to the smaller of
        // picture and control.
        if (m_picture)
            for (int y = 0; y < m_picture->Height() && y < r.Height(); ++y)
                for (int x = 0; x < m_picture->Width() && x < r.Width(); ++x) {
                    std::uint32_t v = m_picture->Get(x, y);
                    // In a mono picture any nonzero pixel is white. Otherwise red is in the high
                    // byte of the low 24 bits: 0x102030 becomes RGB(0x10, 0x20, 0x30).
                    if (m_picture->IsMono()) v = v ? 0xFFFFFF : 0;
                    dc.SetPixel(x, y, RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
                }
        return;
    case SS_BLACKRECT:
        dc.FillSolidRect(r, RGB(0, 0, 0));
        return;
    case SS_GRAYRECT:
        dc.FillSolidRect(r, DlgColours::kFrame);
        return;
    case SS_WHITERECT:
        dc.FillSolidRect(r, RGB(255, 255, 255));
        return;
    case SS_BLACKFRAME:
        Frame(dc, r, RGB(0, 0, 0));
        return;
    case SS_GRAYFRAME:
    case SS_ETCHEDFRAME:
        Frame(dc, r, DlgColours::kFrame);
        return;
    case SS_WHITEFRAME:
        Frame(dc, r, RGB(255, 255, 255));
        return;
    default:
        break;
    }
    if (GetStyle() & SS_SUNKEN) Frame(dc, r, DlgColours::kFrame);
    CString text;
    GetWindowText(text);
    UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    if (type != SS_LEFTNOWORDWRAP) format |= DT_WORDBREAK;
    // DT_VCENTER works only together with DT_SINGLELINE, so word wrapping has to go.
    if (GetStyle() & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_VCENTER | DT_SINGLELINE;
    if (GetStyle() & SS_NOPREFIX) format |= DT_NOPREFIX;
    fw::DrawControlText(dc, text, r, format,
                        IsWindowEnabled() ? DlgColours::kText : DlgColours::kGrayText, m_pFont);
}
