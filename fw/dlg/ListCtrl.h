// CListCtrl in report mode: columns with headers, items with sub-item texts
// and a small image each, single or multiple selection, a column-click
// notice (LVN_COLUMNCLICK) and a selection notice (LVN_ITEMCHANGED).
#pragma once

#include <vector>

#include "fw/dlg/Control.h"
#include "fw/dlg/ImageList.h"
#include "fw/dlg/ListModel.h"

// Mask bits that tell InsertColumn which members of an LVCOLUMN to read.
constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
// Mask bits that tell InsertItem which members of an LVITEM to read.
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
// No bits set, so GetNextItem filters nothing and simply returns the following item.
constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_FOCUSED = 0x0001;
constexpr int LVNI_SELECTED = 0x0002;
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

// hdr has to stay the first member: NotifyParent is given only the header, and a handler casts its
// address back to the whole structure. Which members are filled depends on the notice; a column
// click sets iSubItem and leaves iItem at -1.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
};
using NM_LISTVIEW = NMLISTVIEW;
using LPNMLISTVIEW = NMLISTVIEW*;

struct LVCOLUMN {
    UINT mask = 0;
    int fmt = LVCFMT_LEFT;
    int cx = 0;
    // Read only with LVCF_TEXT in mask; null then gives an empty heading.
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
};

struct LVITEM {
    UINT mask = 0;
    // The insert position, read whatever the mask says and clamped to the list.
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    // Limits which bits of state are taken on insertion, so with a stateMask of 0 the item starts
    // with no state even when LVIF_STATE is set.
    UINT stateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
};

using PFNLVCOMPARE = int (*)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

// Items are addressed by position, and positions shift on insertion, deletion and sorting. A
// caller that needs a lasting identity should keep it in the item's data value, which travels with
// the item.
class CListCtrl : public CControlWnd {
    DECLARE_DYNAMIC(CListCtrl)
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateControl("", style, rect, parent, id);
    }

    // A negative width becomes 60. nSubItem is accepted but has no effect; a column shows the text
    // at its own position.
    int InsertColumn(int nCol, LPCTSTR heading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    int InsertColumn(int nCol, const LVCOLUMN* col);
    BOOL DeleteColumn(int nCol);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    // Returned as a signed int so that range checks against a negative index work; compared as
    // unsigned, -1 would look like a huge index.
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }

    int InsertItem(int nItem, LPCTSTR text);
    int InsertItem(int nItem, LPCTSTR text, int nImage);
    int InsertItem(const LVITEM* item);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR text);
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR data);
    DWORD_PTR GetItemData(int nItem) const;
    // The item's small image, -1 for none or an item that does not exist.
    int GetItemImage(int nItem) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    int GetNextItem(int nItem, int nFlags) const;
    int GetSelectedCount() const;
    // The item last selected through SetItemState, or -1 when there is none; sorting resets it to
    // the first selected item.
    int GetSelectionMark() const { return m_mark; }
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    int GetTopIndex() const { return m_top; }
    int HitTest(CPoint pt) const;

    // Returns the previous list, which may be null. Only the pointer is kept, so the list must
    // outlive its use here. Rows are drawn and measured with the small one.
    CImageList* SetImageList(CImageList* list, int nImageList);
    CImageList* GetImageList(int nImageList) const {
        return nImageList == LVSIL_SMALL ? m_small : m_normal;
    }
    COLORREF SetBkColor(COLORREF c) {
        COLORREF o = m_bk;
        m_bk = c;
        Invalidate();
        return o;
    }
    COLORREF GetBkColor() const { return m_bk; }
    // Replaces the whole set of bits. To add one, combine it with GetExtendedStyle first, or the
    // others are lost.
    DWORD SetExtendedStyle(DWORD ex) {
        DWORD o = m_exStyle;
        m_exStyle = ex;
        Invalidate();
        return o;
    }
    DWORD GetExtendedStyle() const { return m_exStyle; }

    // Sorts by the compare function over the items' data values.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);

    // Keeps arrow keys coming to the list, where OnKeyDown uses them, instead of moving the
    // dialog's focus.
    UINT OnGetDlgCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void Draw(CDC& dc) override;

  protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

  private:
    struct Column {
        CString heading;
        int width = 60;
        int format = LVCFMT_LEFT;
    };
    struct Item {
        std::vector<CString> texts; // one per column
        int image = -1;
        // The caller's value, handed to the compare function when sorting.
        DWORD_PTR data = 0;
        UINT state = 0;
    };
    void ChangeState(int nItem, UINT state, UINT mask, bool notify);
    void UserSelect(int nItem);
    int RowHeight() const;
    int HeaderHeight() const;
    int VisibleRows() const;
    void UpdateScrollBar();

    std::vector<Column> m_columns;
    std::vector<Item> m_items;
    CImageList* m_small = nullptr;
    CImageList* m_normal = nullptr;
    COLORREF m_bk = fw::DlgColours::kField;
    DWORD m_exStyle = 0;
    // Index of the first row painted below the header; scrolling is by whole rows.
    int m_top = 0;
    int m_mark = -1;
};
