/*
 * Keeps a report-style table as a vector of columns and a vector of items, with each item's texts
 * matched to the columns by position, and paints it below a header row. Mouse and key handlers
 * work out a row and hand it to UserSelect, which changes state through SetItemState and
 * ChangeState; ChangeState sends LVN_ITEMCHANGED to the parent. m_mark is an index, so inserting,
 * deleting and sorting must correct it. Painting, hit testing and scrolling all measure with
 * RowHeight and HeaderHeight, so a change to the layout in one has to be matched in the others.
 */
#include "fw/dlg/ListCtrl.h"

#include <algorithm>

#include "fw/dlg/Dialog.h"

IMPLEMENT_DYNAMIC(CListCtrl, CControlWnd)

using fw::DlgColours;

BEGIN_MESSAGE_MAP(CListCtrl, CControlWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int nFormat, int nWidth, int) {
    // An out-of-range position moves to the nearest end, so with three columns a request for 9
    // appends at 3. The return value is the position really used.
    nCol = std::clamp(nCol, 0, GetColumnCount());
    Column c;
    c.heading = heading ? heading : "";
    c.format = nFormat;
    // A negative width, which is also the default argument, means 60 pixels.
    c.width = nWidth >= 0 ? nWidth : 60;
    m_columns.insert(m_columns.begin() + nCol, c);
    // Every item gets an empty text at the same position. Without it the texts to the right would
    // appear under the wrong headings.
    for (Item& it : m_items)
        it.texts.insert(it.texts.begin() + nCol, CString());
    Invalidate();
    return nCol;
}

// The mask says which members the caller filled in. A member without its bit is replaced by a
// default, and a missing width is passed as -1 so that it becomes 60.
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* col) {
    if (!col) return -1;
    return InsertColumn(nCol, (col->mask & LVCF_TEXT) ? col->pszText : "",
                        (col->mask & LVCF_FMT) ? col->fmt : LVCFMT_LEFT,
                        (col->mask & LVCF_WIDTH) ? col->cx : -1);
}

BOOL CListCtrl::DeleteColumn(int nCol) {
    if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
    m_columns.erase(m_columns.begin() + nCol);
    // The matching text goes too, so that later texts keep lining up with their columns.
    for (Item& it : m_items)
        it.texts.erase(it.texts.begin() + nCol);
    Invalidate();
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const {
    return nCol >= 0 && nCol < GetColumnCount() ? m_columns[static_cast<size_t>(nCol)].width : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
    // Widths are added up to place the columns when painting and when testing header clicks, so a
    // negative one is raised to 0.
    m_columns[static_cast<size_t>(nCol)].width = std::max(0, cx);
    Invalidate();
    return TRUE;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR text) {
    return InsertItem(nItem, text, -1);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR text, int nImage) {
    nItem = std::clamp(nItem, 0, GetItemCount());
    Item it;
    // There is at least one text even when no columns exist yet, which makes the write to texts[0]
    // valid.
    it.texts.resize(std::max<size_t>(1, m_columns.size()));
    it.texts[0] = text ? text : "";
    it.image = nImage;
    m_items.insert(m_items.begin() + nItem, it);
    // The mark follows its item: with the mark at 2, inserting at 1 or 2 moves it to 3, while
    // inserting at 3 leaves it. A mark of -1 is never moved, because nItem is at least 0 here.
    if (m_mark >= nItem) ++m_mark;
    UpdateScrollBar();
    Invalidate();
    return nItem;
}

int CListCtrl::InsertItem(const LVITEM* item) {
    if (!item) return -1;
    int i = InsertItem(item->iItem, (item->mask & LVIF_TEXT) ? item->pszText : "",
                       (item->mask & LVIF_IMAGE) ? item->iImage : -1);
    // Uses the returned index, not item->iItem, because the position may have been clamped.
    if (item->mask & LVIF_PARAM)
        m_items[static_cast<size_t>(i)].data = static_cast<DWORD_PTR>(item->lParam);
    // The state is written straight into the item and not through ChangeState, so inserting sends
    // no LVN_ITEMCHANGED and leaves m_mark alone.
    if (item->mask & LVIF_STATE)
        m_items[static_cast<size_t>(i)].state = item->state & item->stateMask;
    return i;
}

BOOL CListCtrl::DeleteItem(int nItem) {
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    m_items.erase(m_items.begin() + nItem);
    // Deleting the marked item clears the mark, and deleting an earlier one shifts it down: a mark
    // of 5 becomes 4 when item 2 goes.
    if (m_mark == nItem)
        m_mark = -1;
    else if (m_mark > nItem)
        --m_mark;
    // Keeps the top row on an existing item, or at 0 when the list is empty. With ten items and
    // m_top at 9, deleting one gives 8.
    m_top = std::clamp(m_top, 0, std::max(0, GetItemCount() - 1));
    UpdateScrollBar();
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    m_items.clear();
    m_top = 0;
    m_mark = -1;
    UpdateScrollBar();
    Invalidate();
    return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR text) {
    if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0) return FALSE;
    Item& it = m_items[static_cast<size_t>(nItem)];
    // The limit is the number of columns, except that sub-item 0 is accepted even when there are
    // none.
    if (nSubItem >= static_cast<int>(std::max<size_t>(1, m_columns.size()))) return FALSE;
    // Once the last column has been deleted an item may hold no texts at all, so the vector grows
    // before it is written.
    if (static_cast<size_t>(nSubItem) >= it.texts.size())
        it.texts.resize(static_cast<size_t>(nSubItem) + 1);
    it.texts[static_cast<size_t>(nSubItem)] = text ? text : "";
    Invalidate();
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0) return CString();
    const Item& it = m_items[static_cast<size_t>(nItem)];
    return static_cast<size_t>(nSubItem) < it.texts.size() ? it.texts[static_cast<size_t>(nSubItem)]
                                                           : CString();
}

int CListCtrl::GetItemImage(int nItem) const {
    return nItem >= 0 && nItem < GetItemCount() ? m_items[static_cast<size_t>(nItem)].image : -1;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR data) {
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    m_items[static_cast<size_t>(nItem)].data = data;
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    return nItem >= 0 && nItem < GetItemCount() ? m_items[static_cast<size_t>(nItem)].data : 0;
}

// Changes only the bits in mask: an old state of 3 with state 0 and mask 2 becomes 1. The index is
// not checked, so callers must pass an existing item.
void CListCtrl::ChangeState(int nItem, UINT state, UINT mask, bool notify) {
    Item& it = m_items[static_cast<size_t>(nItem)];
    UINT old = it.state;
    UINT now = (old & ~mask) | (state & mask);
    // When nothing changes there is neither a repaint nor a notice, so selecting an item that is
    // already selected stays silent.
    if (now == old) return;
    it.state = now;
    Invalidate();
    if (!notify) return;
    NMLISTVIEW nm;
    nm.hdr.code = LVN_ITEMCHANGED;
    nm.iItem = nItem;
    nm.uOldState = old;
    nm.uNewState = now;
    nm.uChanged = LVIF_STATE;
    nm.lParam = static_cast<LPARAM>(it.data);
    // Sent after the new state is stored, so a parent that queries the list from its handler sees
    // the state described in the notice.
    NotifyParent(nm.hdr);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    // An index of -1 applies the change to every item and does not move m_mark.
    if (nItem == -1) {
        for (int i = 0; i < GetItemCount(); ++i)
            ChangeState(i, nState, nMask, true);
        return TRUE;
    }
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    // A single-selection list keeps one item selected.
    if ((nMask & LVIS_SELECTED) && (nState & LVIS_SELECTED) && (GetStyle() & LVS_SINGLESEL))
        for (int i = 0; i < GetItemCount(); ++i)
            if (i != nItem) ChangeState(i, 0, LVIS_SELECTED, true);
    // Only one item should hold the focus bit, so the others lose it first. They do so without a
    // notice, unlike items losing their selection.
    if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED))
        for (int i = 0; i < GetItemCount(); ++i)
            if (i != nItem) ChangeState(i, 0, LVIS_FOCUSED, false);
    ChangeState(nItem, nState, nMask, true);
    // The mark moves only when an item is being selected; clearing a selection leaves it where it
    // was.
    if ((nMask & LVIS_SELECTED) && (nState & LVIS_SELECTED)) m_mark = nItem;
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return nItem >= 0 && nItem < GetItemCount() ? m_items[static_cast<size_t>(nItem)].state & nMask
                                                : 0;
}

// The search starts after nItem, so -1 begins at the first item and passing each result back in
// walks through all matches until -1 comes back. When both flags are given an item must satisfy
// both; LVNI_ALL filters nothing. nItem must be at least -1.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    for (int i = nItem + 1; i < GetItemCount(); ++i) {
        UINT s = m_items[static_cast<size_t>(i)].state;
        if ((nFlags & LVNI_SELECTED) && !(s & LVIS_SELECTED)) continue;
        if ((nFlags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED)) continue;
        return i;
    }
    return -1;
}

int CListCtrl::GetSelectedCount() const {
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const Item& i) { return i.state & LVIS_SELECTED; }));
}

CImageList* CListCtrl::SetImageList(CImageList* list, int nImageList) {
    // A reference to the chosen member, so the assignment below replaces it in place. Any value
    // other than LVSIL_SMALL picks the normal list.
    CImageList*& slot = nImageList == LVSIL_SMALL ? m_small : m_normal;
    CImageList* old = slot;
    slot = list;
    Invalidate();
    return old;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
    if (!compare) return FALSE;
    // The callback sees the items' data values, not their indices or texts, so data must be set
    // before sorting. The sort is stable: items that compare equal keep their order, so sorting by
    // a minor key and then by a major one gives a combined order.
    std::stable_sort(m_items.begin(), m_items.end(), [&](const Item& a, const Item& b) {
        return compare(static_cast<LPARAM>(a.data), static_cast<LPARAM>(b.data),
                       static_cast<LPARAM>(data)) < 0;
    });
    // Items carry their state with them, but the old mark index now refers to some other item. It
    // is set to the first selected item, or -1 if there is none.
    m_mark = GetNextItem(-1, LVNI_SELECTED);
    Invalidate();
    return TRUE;
}

// Takes the taller of the font and the small image and adds one pixel above and below. A 12 pixel
// font with 16 pixel images gives 18; 13 stands in when the font reports no height.
int CListCtrl::RowHeight() const {
    CDC dc;
    if (m_pFont) dc.SelectObject(m_pFont);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    int h = tm.tmHeight > 0 ? static_cast<int>(tm.tmHeight) : 13;
    if (m_small) h = std::max(h, static_cast<int>(m_small->GetImageSize().cy));
    return h + 2;
}

int CListCtrl::HeaderHeight() const {
    return RowHeight() + 4;
}

// Counts only rows that fit completely. The 2 covers the frame's top and bottom lines: a client
// height of 200 with an 18 pixel row and 22 pixel header gives 176 / 18 = 9. The result is at
// least 1, so paging always moves and RowHeight larger than the area does no harm to the scroll
// sums.
int CListCtrl::VisibleRows() const {
    if (!m_hWnd) return 1;
    CRect r;
    GetClientRect(&r);
    return std::max(1, (r.Height() - HeaderHeight() - 2) / RowHeight());
}

void CListCtrl::UpdateScrollBar() {
    if (!m_hWnd) return;
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The range ends at the last index, not the count. A scroll bar stops at nMax - nPage + 1, so
    // 20 items with 9 visible rows reach 19 - 9 + 1 = 11, the same limit OnVScroll applies.
    si.nMax = std::max(0, GetItemCount() - 1);
    si.nPage = static_cast<UINT>(VisibleRows());
    si.nPos = m_top;
    SetScrollInfo(SB_VERT, &si);
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL) {
    if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
    if (nItem < m_top) m_top = nItem;
    // Scrolls just far enough to make the item the last full row: with m_top at 0, 9 rows and item
    // 12, the top becomes 4 and rows 4 to 12 show.
    if (nItem >= m_top + VisibleRows()) m_top = nItem - VisibleRows() + 1;
    UpdateScrollBar();
    Invalidate();
    return TRUE;
}

int CListCtrl::HitTest(CPoint pt) const {
    CRect r;
    GetClientRect(&r);
    int y = pt.y - r.top - 1 - HeaderHeight();
    // The negative test must come before the division, which rounds toward zero and would turn a
    // click low in the header into row 0.
    if (y < 0 || !r.PtInRect(pt)) return -1;
    // With an 18 pixel row, a 22 pixel header and m_top at 4, a point 60 pixels down has y = 37,
    // which is 2 rows, so item 6.
    int i = m_top + y / RowHeight();
    return i < GetItemCount() ? i : -1;
}

void CListCtrl::UserSelect(int nItem) {
    // In a multiple-selection list the new item is selected before the others are cleared, so the
    // notices never show the parent an empty selection in between.
    SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The high bit of GetKeyState means the key is down. Holding Ctrl keeps the other items
    // selected; single-selection lists were already handled by SetItemState.
    if (!(GetStyle() & LVS_SINGLESEL) && !(GetKeyState(VK_CONTROL) & 0x8000))
        for (int i = 0; i < GetItemCount(); ++i)
            if (i != nItem) ChangeState(i, 0, LVIS_SELECTED, true);
    EnsureVisible(nItem, FALSE);
}

void CListCtrl::OnLButtonDown(UINT, CPoint point) {
    // Inside a dialog the focus is moved through the dialog; under any other parent the control
    // takes it directly.
    if (auto* dlg = dynamic_cast<CDialog*>(GetParent()))
        dlg->GotoDlgCtrl(this);
    else if (!HasFocus())
        SetFocus();
    CRect r;
    GetClientRect(&r);
    if (point.y < r.top + 1 + HeaderHeight()) {
        // A click on a column header.
        if (GetStyle() & LVS_NOSORTHEADER) return;
        // x runs along the right edges of the columns. With widths 100 and 60, a click 130 pixels
        // in passes the edge at 101 and stops at 161, giving column 1. A click right of the last
        // column sends nothing.
        int x = r.left + 1;
        for (int c = 0; c < GetColumnCount(); ++c) {
            x += m_columns[static_cast<size_t>(c)].width;
            if (point.x < x) {
                NMLISTVIEW nm;
                nm.hdr.code = LVN_COLUMNCLICK;
                nm.iSubItem = c;
                NotifyParent(nm.hdr);
                return;
            }
        }
        return;
    }
    int i = HitTest(point);
    // The selection changes before NM_CLICK goes out, so the handler sees the new one. A click
    // below the last item keeps the selection and reports -1.
    if (i >= 0) UserSelect(i);
    NMLISTVIEW nm;
    nm.hdr.code = NM_CLICK;
    nm.iItem = i;
    NotifyParent(nm.hdr);
}

// Leaves the selection alone, as the first press of the pair has already arrived through
// OnLButtonDown. iItem is -1 when no item was hit.
void CListCtrl::OnLButtonDblClk(UINT, CPoint point) {
    NMLISTVIEW nm;
    nm.hdr.code = NM_DBLCLK;
    nm.iItem = HitTest(point);
    NotifyParent(nm.hdr);
}

void CListCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
    int n = GetItemCount();
    // ListKeyTarget clamps to count - 1, which needs at least one item.
    if (!n) return;
    // Movement starts from the focused item, then from the first selected one. With neither, cur
    // is -1 and an up or down arrow goes to item 0.
    int cur = GetNextItem(-1, LVNI_FOCUSED);
    if (cur < 0) cur = GetNextItem(-1, LVNI_SELECTED);
    int target = fw::ListKeyTarget(nChar, cur, n, VisibleRows());
    if (target >= 0) UserSelect(target);
}

BOOL CListCtrl::OnMouseWheel(UINT, short zDelta, CPoint) {
    // Each wheel notch moves three rows, and a positive delta scrolls up: one notch up from 10
    // gives 7.
    m_top = std::clamp(m_top - zDelta / WHEEL_DELTA * 3, 0,
                       std::max(0, GetItemCount() - VisibleRows()));
    UpdateScrollBar();
    Invalidate();
    return TRUE;
}

void CListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    int page = VisibleRows();
    switch (nSBCode) {
    case SB_LINEUP:
        --m_top;
        break;
    case SB_LINEDOWN:
        ++m_top;
        break;
    case SB_PAGEUP:
        m_top -= page;
        break;
    case SB_PAGEDOWN:
        m_top += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        m_top = static_cast<int>(nPos);
        break;
    default:
        return;
    }
    // The cases above may step outside the list, so the limit is applied once here; it stops when
    // the last item reaches the bottom row.
    m_top = std::clamp(m_top, 0, std::max(0, GetItemCount() - page));
    UpdateScrollBar();
    Invalidate();
}

void CListCtrl::Draw(CDC& dc) {
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(r, m_bk);
    CBrush frame(DlgColours::kFrame);
    dc.FrameRect(r, &frame);
    // Set after the frame is drawn, so wide columns and a partly visible last row cannot paint
    // over it.
    dc.IntersectClipRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    int hh = HeaderHeight(), rh = RowHeight();
    bool focus = HasFocus();
    bool showSel = focus || (GetStyle() & LVS_SHOWSELALWAYS);
    // The header.
    int x = r.left + 1;
    for (const Column& c : m_columns) {
        CRect h(x, r.top + 1, x + c.width, r.top + 1 + hh);
        dc.FillSolidRect(h, DlgColours::kFace);
        dc.FillSolidRect(CRect(h.right - 1, h.top + 2, h.right, h.bottom - 2), DlgColours::kFrame);
        fw::DrawControlText(dc, c.heading, CRect(h.left + 4, h.top, h.right - 4, h.bottom),
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, DlgColours::kText, m_pFont);
        x += c.width;
    }
    // Lies on the header's bottom pixel row, so it has to be drawn after the heading backgrounds.
    dc.FillSolidRect(CRect(r.left + 1, r.top + hh, r.right - 1, r.top + hh + 1),
                     DlgColours::kFrame);
    int y = r.top + 1 + hh;
    // Goes on to the bottom edge, so a partly visible row is painted although VisibleRows does not
    // count it.
    for (int i = m_top; i < GetItemCount() && y < r.bottom; ++i, y += rh) {
        const Item& it = m_items[static_cast<size_t>(i)];
        bool selected = (it.state & LVIS_SELECTED) && showSel;
        int cx = r.left + 1;
        // With no columns a single cell of full width shows the first text.
        for (size_t c = 0; c < std::max<size_t>(1, m_columns.size()); ++c) {
            int w = c < m_columns.size() ? m_columns[c].width : r.Width();
            CRect cell(cx, y, cx + w, y + rh);
            int textLeft = cell.left + 4;
            if (c == 0 && m_small) {
                // The image goes directly to the surface and not through the DC, so the device
                // area's origin is added to the cell position.
                fw::Surface* surface = dc.GetSurface();
                CRect area = dc.GetDeviceArea();
                if (surface)
                    m_small->Draw(*surface, it.image, area.left + cell.left + 2,
                                  area.top + cell.top + 1);
                // Room is reserved whenever a small image list is set, even for an item with image
                // -1, so the texts stay aligned.
                textLeft += m_small->GetImageSize().cx + 2;
            }
            bool highlight = selected && (c == 0 || (m_exStyle & LVS_EX_FULLROWSELECT));
            CRect textRect(textLeft, cell.top, cell.right - 2, cell.bottom);
            if (highlight) {
                CSize ext = dc.GetTextExtent(c < it.texts.size() ? it.texts[c] : CString());
                // Without full-row selection the highlight hugs the text: a 40 pixel text is
                // covered from textLeft - 2 to textLeft + 42, cut off at the cell's text edge.
                CRect hl =
                    (m_exStyle & LVS_EX_FULLROWSELECT)
                        ? CRect(textLeft - 2, cell.top, cell.right, cell.bottom)
                        : CRect(textLeft - 2, cell.top,
                                std::min(textLeft + ext.cx + 2, textRect.right), cell.bottom);
                dc.FillSolidRect(hl, focus ? DlgColours::kHighlight : DlgColours::kFace);
            }
            UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
            if (c < m_columns.size() && m_columns[c].format == LVCFMT_RIGHT) fmt |= DT_RIGHT;
            if (c < m_columns.size() && m_columns[c].format == LVCFMT_CENTER) fmt |= DT_CENTER;
            fw::DrawControlText(dc, c < it.texts.size() ? it.texts[c] : CString(), textRect, fmt,
                                highlight && focus ? DlgColours::kHighlightText : DlgColours::kText,
                                m_pFont);
            cx += w;
        }
        if (focus && (it.state & LVIS_FOCUSED))
            dc.DrawFocusRect(CRect(r.left + 1, y, r.right - 1, y + rh));
    }
}
