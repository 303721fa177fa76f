/*
 * Implements a list box and a combo box that keep items, selection and scroll position in a list
 * model and add input, painting and notifications around it. Mouse and keyboard choices mostly end
 * in UserSelect, which updates the model and then tells the parent; selections set by the program
 * send nothing. The combo opens its list as a CListBox beside it in the same parent, working on a
 * copy of the combo's model, and a click there comes back through OnPopupChoice.
 */
#include "fw/dlg/ListBox.h"

#include <algorithm>

#include "fw/dlg/Dialog.h"

IMPLEMENT_DYNAMIC(CListBox, CControlWnd)
IMPLEMENT_DYNAMIC(CComboBox, CControlWnd)

using fw::DlgColours;

namespace {

// Measures one row for both controls. The result is at least 1, with 13 standing in when no height
// comes back, because VisibleCount, ItemFromPoint and ShowDropDown divide by it.
int FontHeight(CFont* font) {
    CDC dc;
    if (font) dc.SelectObject(font);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    return tm.tmHeight > 0 ? static_cast<int>(tm.tmHeight) : 13;
}

} // namespace

// ---------------------------------------------------------------------------
// CListBox

BEGIN_MESSAGE_MAP(CListBox, CControlWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
END_MESSAGE_MAP()

void CListBox::InitStyle() {
    // Both multi-select styles set the same model flag; where they behave differently, the
    // handlers test the style bits again.
    DWORD s = GetStyle();
    m_model.SetSorted((s & LBS_SORT) != 0);
    m_model.SetMultiSelect((s & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0);
}

BOOL CListBox::CreateFromItem(const DlgItemTemplate& item, const CString& text, DWORD style,
                              const CRect& rect, CWnd* parent) {
    if (!CreateControl(text, style, rect, parent, item.id)) return FALSE;
    InitStyle();
    UpdateScrollBars();
    return TRUE;
}

int CListBox::AddString(LPCTSTR s) {
    // Read again while the list is empty, so a list that did not come through CreateFromItem also
    // follows its styles from the first item on.
    if (!m_model.GetCount()) InitStyle();
    int i = m_model.AddString(s ? s : "");
    UpdateScrollBars();
    Invalidate();
    return i;
}

int CListBox::InsertString(int nIndex, LPCTSTR s) {
    if (!m_model.GetCount()) InitStyle();
    int i = m_model.InsertString(nIndex, s ? s : "");
    UpdateScrollBars();
    Invalidate();
    return i;
}

int CListBox::DeleteString(UINT nIndex) {
    int n = m_model.DeleteString(static_cast<int>(nIndex));
    UpdateScrollBars();
    Invalidate();
    return n;
}

void CListBox::ResetContent() {
    m_model.ResetContent();
    UpdateScrollBars();
    Invalidate();
}

int CListBox::SetCurSel(int nSelect) {
    int r = m_model.SetCurSel(nSelect);
    if (r != LB_ERR) EnsureVisible(r);
    Invalidate();
    // Clearing the selection with -1 is no error.
    return nSelect == -1 ? LB_ERR : r;
}

int CListBox::GetText(int nIndex, CString& rString) const {
    std::string s;
    int n = m_model.GetText(nIndex, s);
    if (n != LB_ERR) rString = CString(s);
    return n;
}

// The buffer's size is not passed in, so the caller must provide room for the text and its
// terminating zero: "abc" takes four characters.
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const {
    std::string s;
    int n = m_model.GetText(nIndex, s);
    if (n == LB_ERR || !lpszBuffer) return LB_ERR;
    std::copy(s.begin(), s.end(), lpszBuffer);
    lpszBuffer[s.size()] = 0;
    return n;
}

// Without a match nothing changes. With one, a multi-select list marks the item through SetSel,
// while a single-select list makes it the current item. No notification is sent.
int CListBox::SelectString(int nStartAfter, LPCTSTR s) {
    int i = m_model.FindString(nStartAfter, s ? s : "");
    if (i == LB_ERR) return LB_ERR;
    if (m_model.IsMultiSelect()) {
        m_model.SetSel(i, true);
    } else {
        m_model.SetCurSel(i);
    }
    EnsureVisible(i);
    Invalidate();
    return i;
}

int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
    if (!m_model.IsMultiSelect()) return LB_ERR;
    std::vector<int> sel = m_model.GetSelItems();
    int n = std::min(nMaxItems, static_cast<int>(sel.size()));
    // A null rgIndex skips the copying but not the count. With three items selected and room for
    // two, two are written and 2 is returned.
    for (int i = 0; i < n && rgIndex; ++i)
        rgIndex[i] = sel[static_cast<size_t>(i)];
    return n;
}

int CListBox::SetSel(int nIndex, BOOL bSelect) {
    int r = m_model.SetSel(nIndex, bSelect != 0);
    Invalidate();
    return r;
}

int CListBox::SetTopIndex(int nIndex) {
    if (nIndex != 0 && !m_model.Valid(nIndex)) return LB_ERR;
    // Stops at the last full page: with 20 items and 5 visible, 18 becomes 15, so no empty rows
    // follow the last item.
    m_model.SetTopIndex(std::min(nIndex, std::max(0, GetCount() - VisibleCount())));
    UpdateScrollBars();
    Invalidate();
    return 0;
}

int CListBox::GetItemHeight(int) const {
    return FontHeight(m_pFont);
}

void CListBox::SetHorizontalExtent(int cxExtent) {
    m_hExtent = std::max(0, cxExtent);
    UpdateScrollBars();
    Invalidate();
}

// Counts whole rows inside the one-pixel border: a height of 67 with 13-pixel rows gives 65 / 13 =
// 5. At least 1, so paging moves even in a tiny window.
int CListBox::VisibleCount() const {
    if (!m_hWnd) return 1;
    CRect r;
    GetClientRect(&r);
    return std::max(1, (r.Height() - 2) / GetItemHeight());
}

// Scrolls by the least amount that shows the item: with top 3 and 5 visible rows, index 12 gives
// top 8, so 8 to 12 show. An invalid index, such as -1 for no selection, is ignored.
void CListBox::EnsureVisible(int index) {
    if (!m_model.Valid(index)) return;
    int top = m_model.GetTopIndex();
    int vis = VisibleCount();
    if (index < top)
        m_model.SetTopIndex(index);
    else if (index >= top + vis)
        m_model.SetTopIndex(index - vis + 1);
    UpdateScrollBars();
}

// Copies the model's state to the bars, so it must run after a change to the item count, the top
// index or the extent; otherwise the thumb shows an old position.
void CListBox::UpdateScrollBars() {
    if (!m_hWnd) return;
    if (m_createStyle & WS_VSCROLL) {
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS |
                   ((m_createStyle & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
        si.nMin = 0;
        // The range counts items, not scroll steps, and includes its end: 20 items with a page of
        // 5 give 0 to 19, so the last thumb position is 19 - 5 + 1 = 15, the same limit as in
        // SetTopIndex.
        si.nMax = std::max(0, GetCount() - 1);
        si.nPage = static_cast<UINT>(VisibleCount());
        si.nPos = m_model.GetTopIndex();
        SetScrollInfo(SB_VERT, &si);
    }
    if (m_createStyle & WS_HSCROLL) {
        CRect r;
        GetClientRect(&r);
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = std::max(0, m_hExtent - 1);
        si.nPage = static_cast<UINT>(std::max(1L, static_cast<long>(r.Width())));
        // OnHScroll adds its steps unchecked and relies on this clamp. An extent of 300 in a width
        // of 100 allows offsets 0 to 200; a window wider than the extent forces 0.
        m_scrollX = std::clamp(m_scrollX, 0, std::max(0, m_hExtent - r.Width()));
        si.nPos = m_scrollX;
        SetScrollInfo(SB_HORZ, &si);
    }
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (!m_model.Valid(nIndex) || !lpRect) return LB_ERR;
    CRect r;
    GetClientRect(&r);
    int h = GetItemHeight();
    int y = r.top + 1 + (nIndex - m_model.GetTopIndex()) * h;
    *lpRect = CRect(r.left + 1, y, r.right - 1, y + h);
    return 0;
}

int CListBox::ItemFromPoint(CPoint pt) const {
    CRect r;
    GetClientRect(&r);
    if (!r.PtInRect(pt)) return LB_ERR;
    // The inverse of GetItemRect: with r.top 0, top index 4 and 13-pixel rows, y 30 gives 4 + 29 /
    // 13 = 6. The border line at y 0 counts as the first row, since -1 / 13 is 0; points below the
    // last item fail the Valid test.
    int i = m_model.GetTopIndex() + (pt.y - r.top - 1) / GetItemHeight();
    return m_model.Valid(i) ? i : LB_ERR;
}

void CListBox::Notify(UINT code) {
    // A combo's open list stays silent, since the combo sends its own CBN codes.
    if (m_combo) return;
    if (GetStyle() & LBS_NOTIFY) NotifyParent(code);
}

void CListBox::UserSelect(int index, bool notify) {
    if (!m_model.Valid(index)) return;
    bool changed;
    if (m_model.IsMultiSelect()) {
        if (GetStyle() & LBS_MULTIPLESEL) {
            m_model.SetSel(index, !m_model.GetSel(index));
        } else {
            m_model.SetSel(-1, false);
            m_model.SetSel(index, true);
        }
        changed = true;
    } else {
        // Compared before SetCurSel overwrites it. Without this test, dragging within one row
        // would send LBN_SELCHANGE on each mouse move.
        changed = m_model.GetCurSel() != index;
        m_model.SetCurSel(index);
    }
    EnsureVisible(index);
    Invalidate();
    if (changed && notify) Notify(LBN_SELCHANGE);
}

void CListBox::OnLButtonDown(UINT nFlags, CPoint point) {
    // The open list leaves the focus with its combo: taking it would run CComboBox::OnKillFocus,
    // which closes the list before the click is used.
    if (!m_combo && !HasFocus()) SetFocus();
    int i = ItemFromPoint(point);
    if (m_combo) {
        // The choice closes the list and destroys this window, so the handler returns without
        // touching it again.
        if (i != LB_ERR) m_combo->OnPopupChoice(i);
        return;
    }
    if (i == LB_ERR) return;
    // Ctrl toggles one item and keeps the others, and returns before any tracking starts.
    if (m_model.IsMultiSelect() && (GetStyle() & LBS_EXTENDEDSEL) && (nFlags & MK_CONTROL)) {
        m_model.SetSel(i, !m_model.GetSel(i));
        Invalidate();
        Notify(LBN_SELCHANGE);
        return;
    }
    UserSelect(i, true);
    m_tracking = true;
    SetCapture();
}

void CListBox::OnMouseMove(UINT, CPoint point) {
    if (m_combo) {
        // The open list follows the pointer.
        int i = ItemFromPoint(point);
        // Only the list's copy of the model moves, without a notification; the combo's own
        // selection waits for a click or Enter.
        if (i != LB_ERR && i != m_model.GetCurSel()) {
            m_model.SetCurSel(i);
            Invalidate();
        }
        return;
    }
    // Dragging selects in single-select lists only; with LBS_MULTIPLESEL each move would toggle
    // the item under the pointer again.
    if (!m_tracking || m_model.IsMultiSelect()) return;
    int i = ItemFromPoint(point);
    if (i != LB_ERR) UserSelect(i, true);
}

void CListBox::OnLButtonUp(UINT, CPoint) {
    if (!m_tracking) return;
    m_tracking = false;
    if (CWnd::GetCapture() == this) CWnd::ReleaseCapture();
}

void CListBox::OnLButtonDblClk(UINT, CPoint point) {
    if (m_combo) return;
    if (ItemFromPoint(point) != LB_ERR) Notify(LBN_DBLCLK);
}

void CListBox::OnKeyDown(UINT nChar, UINT, UINT) {
    int n = GetCount();
    if (!n) return;
    int cur = m_model.GetCurSel();
    int page = VisibleCount();
    if (nChar == VK_SPACE) {
        if (m_model.IsMultiSelect() && cur >= 0) {
            m_model.SetSel(cur, !m_model.GetSel(cur));
            Invalidate();
            Notify(LBN_SELCHANGE);
        }
        return;
    }
    int target = fw::ListKeyTarget(nChar, cur, n, page);
    if (target < 0) return;
    // Here the keys only move the current item and send no LBN_SELCHANGE; Space then toggles it.
    if (m_model.IsMultiSelect()) {
        m_model.SetCurSel(target);
        EnsureVisible(target);
        Invalidate();
        return;
    }
    UserSelect(target, true);
}

BOOL CListBox::OnMouseWheel(UINT, short zDelta, CPoint) {
    int lines = -zDelta / WHEEL_DELTA * 3;
    // Turning the wheel away from the user scrolls up: a delta of 120 gives -3 rows, so top 10
    // becomes 7. Clamped beforehand because SetTopIndex refuses an index outside the list.
    SetTopIndex(
        std::clamp(m_model.GetTopIndex() + lines, 0, std::max(0, GetCount() - VisibleCount())));
    return TRUE;
}

// The cases work out the wished top row unchecked, and the clamp after the switch corrects them:
// with 20 items and 5 visible, SB_BOTTOM asks for 20 and ends at 15. Other codes change nothing.
void CListBox::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    int top = m_model.GetTopIndex();
    int page = VisibleCount();
    switch (nSBCode) {
    case SB_LINEUP:
        --top;
        break;
    case SB_LINEDOWN:
        ++top;
        break;
    case SB_PAGEUP:
        top -= page;
        break;
    case SB_PAGEDOWN:
        top += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        top = static_cast<int>(nPos);
        break;
    case SB_TOP:
        top = 0;
        break;
    case SB_BOTTOM:
        top = GetCount();
        break;
    default:
        return;
    }
    m_model.SetTopIndex(std::clamp(top, 0, std::max(0, GetCount() - page)));
    UpdateScrollBars();
    Invalidate();
}

void CListBox::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    CRect r;
    GetClientRect(&r);
    switch (nSBCode) {
    case SB_LINELEFT:
        m_scrollX -= 8;
        break;
    case SB_LINERIGHT:
        m_scrollX += 8;
        break;
    case SB_PAGELEFT:
        m_scrollX -= r.Width();
        break;
    case SB_PAGERIGHT:
        m_scrollX += r.Width();
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        m_scrollX = static_cast<int>(nPos);
        break;
    default:
        return;
    }
    UpdateScrollBars();
    Invalidate();
}

LRESULT CListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING:
        return AddString(reinterpret_cast<LPCTSTR>(lParam));
    case LB_SETCURSEL:
        return SetCurSel(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case LB_GETCURSEL:
        return GetCurSel();
    case LB_GETCOUNT:
        return GetCount();
    case LB_SELECTSTRING:
        return SelectString(static_cast<int>(static_cast<std::intptr_t>(wParam)),
                            reinterpret_cast<LPCTSTR>(lParam));
    default:
        return CControlWnd::WindowProc(message, wParam, lParam);
    }
}

void CListBox::Draw(CDC& dc) {
    CRect r;
    GetClientRect(&r);
    bool enabled = IsWindowEnabled();
    dc.FillSolidRect(r, DlgColours::kField);
    if (GetStyle() & WS_BORDER || m_combo) {
        CBrush frame(DlgColours::kFrame);
        dc.FrameRect(r, &frame);
    }
    // Keeps scrolled text and a cut-off last row from painting over the frame drawn above.
    dc.IntersectClipRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    int h = GetItemHeight();
    // The focus rectangle marks the caret item: the current one, else the
    // first shown.
    int caret = m_model.GetCurSel() >= 0 ? m_model.GetCurSel() : m_model.GetTopIndex();
    for (int i = m_model.GetTopIndex(); i < GetCount(); ++i) {
        CRect item;
        GetItemRect(i, &item);
        if (item.top >= r.bottom) break;
        const fw::ListModel::Item* it = m_model.At(i);
        bool selected = it->selected;
        if (selected) dc.FillSolidRect(item, enabled ? DlgColours::kHighlight : DlgColours::kFrame);
        // Shifted left by the scroll offset; the right edge reaches out by the extent, so long
        // text is cut by the clip region and not by this rectangle.
        CRect text(item.left + 2 - m_scrollX, item.top, item.right + m_hExtent, item.top + h);
        fw::DrawControlText(dc, CString(it->text), text,
                            DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER,
                            selected  ? DlgColours::kHighlightText
                            : enabled ? DlgColours::kText
                                      : DlgColours::kGrayText,
                            m_pFont);
        if (HasFocus() && i == caret) dc.DrawFocusRect(item);
    }
}

// ---------------------------------------------------------------------------
// CComboBox

BEGIN_MESSAGE_MAP(CComboBox, CControlWnd)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CComboBox::CComboBox() = default;

// The combo owns the list object, which is reused between openings: closing destroys only its
// window.
CComboBox::~CComboBox() {
    if (m_popup) {
        if (m_popup->m_hWnd) m_popup->DestroyWindow();
        delete m_popup;
    }
}

void CComboBox::InitStyle() {
    m_model.SetSorted((GetStyle() & CBS_SORT) != 0);
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // The rectangle given is the field and its open list together.
    CRect field(rect);
    // One row plus 8 pixels. With a 13-pixel font, a rectangle 100 high splits into a field of 21
    // and 79 for the open list. The font must be set before this call to count.
    int h = FontHeight(m_pFont) + 8;
    m_dropHeight = std::max(0, field.Height() - h);
    field.bottom = field.top + h;
    // The scroll bars of the style are the open list's; the field has none.
    if (!CreateControl("", style & ~(WS_VSCROLL | WS_HSCROLL), field, parent, id)) return FALSE;
    InitStyle();
    return TRUE;
}

BOOL CComboBox::CreateFromItem(const DlgItemTemplate& item, const CString&, DWORD style,
                               const CRect& rect, CWnd* parent) {
    return Create(style, rect, parent, item.id);
}

int CComboBox::AddString(LPCTSTR s) {
    InitStyle();
    int i = m_model.AddString(s ? s : "");
    Invalidate();
    return i;
}

int CComboBox::InsertString(int nIndex, LPCTSTR s) {
    int i = m_model.InsertString(nIndex, s ? s : "");
    Invalidate();
    return i;
}

int CComboBox::DeleteString(UINT nIndex) {
    int n = m_model.DeleteString(static_cast<int>(nIndex));
    ShowSelectionText();
    return n;
}

void CComboBox::ResetContent() {
    m_model.ResetContent();
    ShowSelectionText();
}

int CComboBox::SetCurSel(int nSelect) {
    int r = m_model.SetCurSel(nSelect);
    ShowSelectionText();
    return nSelect == -1 ? CB_ERR : r;
}

// Draw paints the window text, not the model, so this must follow a change of the selection or the
// field keeps the old string.
void CComboBox::ShowSelectionText() {
    std::string s;
    m_model.GetText(m_model.GetCurSel(), s);
    CWnd::SetWindowText(s.c_str());
    Invalidate();
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
    std::string s;
    if (m_model.GetText(nIndex, s) != CB_ERR) rString = CString(s);
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR s) {
    int i = m_model.FindString(nStartAfter, s ? s : "");
    if (i == CB_ERR) return CB_ERR;
    SetCurSel(i);
    return i;
}

// While the list is open the combo asks for all keys, so that Enter and Escape reach OnKeyDown
// instead of the dialog's default and cancel buttons.
UINT CComboBox::OnGetDlgCode() {
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_dropped ? DLGC_WANTALLKEYS : 0);
}

void CComboBox::UserSelect(int index) {
    if (!m_model.Valid(index) || index == m_model.GetCurSel()) return;
    SetCurSel(index);
    NotifyParent(CBN_SELCHANGE);
}

void CComboBox::ShowDropDown(BOOL bShowIt) {
    if (!m_hWnd || (bShowIt != 0) == m_dropped) return;
    CWnd* top = GetParent();
    if (!top) return;
    if (bShowIt) {
        NotifyParent(CBN_DROPDOWN); // the program may fill the list now
        if (!m_popup) m_popup = new CListBox;
        m_popup->m_combo = this;
        // Copied after CBN_DROPDOWN, so items added by its handler are included. The highlight can
        // then move in the copy while the combo keeps its selection, and Escape has nothing to
        // restore.
        m_popup->m_model = m_model;
        m_popup->m_model.SetMultiSelect(false);
        m_popup->SetFont(m_pFont, FALSE);
        // The open list hangs below the field, inside the parent.
        CRect field = m_rect;
        int itemH = FontHeight(m_pFont);
        // As many rows as the height left by Create allows, but no more than there are items: 79 /
        // 13 gives 6 rows, and 6 * 13 + 2 = 80 pixels with the border. A seventh item brings the
        // scroll bar.
        int rows = std::max(1, std::min(GetCount(), std::max(1, m_dropHeight / itemH)));
        CRect list(field.left, field.bottom, field.right, field.bottom + rows * itemH + 2);
        DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | (GetCount() > rows ? WS_VSCROLL : 0);
        if (!m_popup->m_hWnd && !m_popup->CreateControl("", style, list, top, 0xFFFF)) return;
        m_popup->MoveWindow(&list);
        m_popup->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        m_popup->BringWindowToTop();
        m_popup->ShowWindow(SW_SHOW);
        m_popup->EnsureVisible(m_model.GetCurSel());
        m_popup->UpdateScrollBars();
        m_dropped = true;
    } else {
        // Cleared before the window goes and the parent is told, so a nested request to close
        // returns at the first test.
        m_dropped = false;
        if (m_popup && m_popup->m_hWnd) m_popup->DestroyWindow();
        NotifyParent(CBN_CLOSEUP);
    }
    Invalidate();
}

// Closing first means the parent gets CBN_CLOSEUP before CBN_SELCHANGE. With index -1, from Enter
// with nothing highlighted, the list closes and the selection stays.
void CComboBox::OnPopupChoice(int index) {
    ShowDropDown(FALSE);
    UserSelect(index);
}

void CComboBox::OnLButtonDown(UINT, CPoint) {
    // The focus must arrive before the list opens, since the combo handles the open list's keys
    // and closes it on losing the focus.
    if (auto* dlg = dynamic_cast<CDialog*>(GetParent()))
        dlg->GotoDlgCtrl(this);
    else if (!HasFocus())
        SetFocus();
    ShowDropDown(!m_dropped);
}

void CComboBox::OnKillFocus(CWnd*) {
    // Closing here puts CBN_CLOSEUP ahead of CBN_KILLFOCUS.
    if (m_dropped) ShowDropDown(FALSE);
    Invalidate();
    NotifyParent(CBN_KILLFOCUS);
}

void CComboBox::OnKeyDown(UINT nChar, UINT, UINT) {
    bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    if (nChar == VK_F4 || (alt && (nChar == VK_DOWN || nChar == VK_UP))) {
        ShowDropDown(!m_dropped);
        return;
    }
    if (m_dropped) {
        int cur = m_popup ? m_popup->m_model.GetCurSel() : -1;
        switch (nChar) {
        case VK_UP:
            cur = std::max(0, cur - 1);
            break;
        case VK_DOWN:
            cur = std::min(GetCount() - 1, cur + 1);
            break;
        case VK_RETURN:
            OnPopupChoice(cur);
            return;
        case VK_ESCAPE:
            ShowDropDown(FALSE);
            return;
        default:
            return;
        }
        // In an empty list Down gives min(-1, 0) = -1, which stops here.
        if (m_popup && m_popup->m_model.Valid(cur)) {
            m_popup->m_model.SetCurSel(cur);
            m_popup->EnsureVisible(cur);
            m_popup->Invalidate();
        }
        return;
    }
    int n = GetCount();
    if (!n) return;
    int cur = m_model.GetCurSel();
    switch (nChar) {
    case VK_UP:
    case VK_LEFT:
        // With no selection, max(0, -2) = 0, so the first Up or Left picks the first item.
        UserSelect(std::max(0, cur - 1));
        break;
    case VK_DOWN:
    case VK_RIGHT:
        UserSelect(cur < 0 ? 0 : std::min(n - 1, cur + 1));
        break;
    case VK_HOME:
        UserSelect(0);
        break;
    case VK_END:
        UserSelect(n - 1);
        break;
    default:
        break;
    }
}

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case CB_ADDSTRING:
        return AddString(reinterpret_cast<LPCTSTR>(lParam));
    case CB_SETCURSEL:
        return SetCurSel(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case CB_GETCURSEL:
        return GetCurSel();
    case CB_GETCOUNT:
        return GetCount();
    case CB_SELECTSTRING:
        return SelectString(static_cast<int>(static_cast<std::intptr_t>(wParam)),
                            reinterpret_cast<LPCTSTR>(lParam));
    case CB_SHOWDROPDOWN:
        ShowDropDown(static_cast<BOOL>(wParam));
        return TRUE;
    default:
        return CControlWnd::WindowProc(message, wParam, lParam);
    }
}

void CComboBox::Draw(CDC& dc) {
    CRect r;
    GetClientRect(&r);
    bool enabled = IsWindowEnabled();
    dc.FillSolidRect(r, enabled ? DlgColours::kField : DlgColours::kFace);
    CBrush frame(HasFocus() ? DlgColours::kHighlight : DlgColours::kFrame);
    dc.FrameRect(r, &frame);
    int arrowW = std::min(17, static_cast<int>(r.Width()) / 2);
    CRect arrow(r.right - arrowW, r.top + 1, r.right - 1, r.bottom - 1);
    dc.FillSolidRect(arrow, DlgColours::kButton);
    // The down-pointing triangle.
    int cx = arrow.CenterPoint().x, cy = arrow.CenterPoint().y;
    // Four one-pixel rows centred on cx, each two pixels narrower: 7, 5, 3 and 1.
    for (int k = 0; k < 4; ++k)
        dc.FillSolidRect(CRect(cx - 3 + k, cy - 2 + k, cx + 4 - k, cy - 1 + k),
                         enabled ? DlgColours::kText : DlgColours::kGrayText);
    CRect text(r.left + 2, r.top + 2, arrow.left - 1, r.bottom - 2);
    CString s;
    GetWindowText(s);
    // While the list is open the field gives up its highlight, as the list shows its own on the
    // current item.
    bool focusLook = HasFocus() && !m_dropped;
    if (focusLook) dc.FillSolidRect(text, DlgColours::kHighlight);
    fw::DrawControlText(dc, s, CRect(text.left + 2, text.top, text.right, text.bottom),
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                        focusLook ? DlgColours::kHighlightText
                        : enabled ? DlgColours::kText
                                  : DlgColours::kGrayText,
                        m_pFont);
    if (focusLook) dc.DrawFocusRect(text);
}
