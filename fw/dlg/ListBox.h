// List boxes and drop-down combo boxes over CP932 strings.  Sorted lists
// insert in order (ASCII case ignored); the selection notices
// (LBN_SELCHANGE, LBN_DBLCLK) go out for user actions on lists with
// LBS_NOTIFY; combo boxes send CBN_DROPDOWN, CBN_SELCHANGE and CBN_CLOSEUP.
#pragma once

#include "fw/dlg/Control.h"
#include "fw/dlg/ListModel.h"

// Declared ahead of its definition because CListBox keeps a CComboBox pointer and names the class
// as a friend.
class CComboBox;

class CListBox : public CControlWnd {
    DECLARE_DYNAMIC(CListBox)
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateControl("", style, rect, parent, id);
    }

    int AddString(LPCTSTR s);
    int InsertString(int nIndex, LPCTSTR s);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const { return m_model.GetCount(); }
    // LB_ERR when there is none. In a multiple-selection list this is the focus item, which may
    // itself be unselected; GetSel tells whether an item is selected.
    int GetCurSel() const { return m_model.GetCurSel(); }
    int SetCurSel(int nSelect);
    int GetText(int nIndex, CString& rString) const;
    int GetText(int nIndex, LPTSTR lpszBuffer) const; // the buffer must hold GetTextLen + 1
    // Counts bytes, so a double-byte CP932 character adds two. An index outside the list gives
    // LB_ERR, so check for that before sizing a buffer from the result.
    int GetTextLen(int nIndex) const { return m_model.GetTextLen(nIndex); }
    // A null string is replaced before the call because the model takes a std::string, which must
    // not be built from a null pointer.
    int FindString(int nStartAfter, LPCTSTR s) const {
        return m_model.FindString(nStartAfter, s ? s : "");
    }
    // Compares whole strings with ASCII case ignored. The search starts after nIndexStart and
    // wraps, so that item is tried last: with three items and a start of 1 the order is 2, 0, 1.
    int FindStringExact(int nIndexStart, LPCTSTR s) const {
        return m_model.FindStringExact(nIndexStart, s ? s : "");
    }
    int SelectString(int nStartAfter, LPCTSTR s);
    // An index outside the list gives LB_ERR cast to DWORD_PTR, which looks the same as an item
    // whose stored data is -1.
    DWORD_PTR GetItemData(int nIndex) const { return m_model.GetItemData(nIndex); }
    int SetItemData(int nIndex, DWORD_PTR data) { return m_model.SetItemData(nIndex, data); }
    // For an index outside the list the result is LB_ERR turned into a pointer, not null, so a
    // null test does not detect a bad index.
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    // Only the pointer's value is stored. Deleting the item or resetting the model does not free
    // what it points to, so the caller keeps ownership.
    int SetItemDataPtr(int nIndex, void* p) {
        return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(p));
    }
    // Multiple selection.
    int GetSelCount() const { return m_model.GetSelCount(); }
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    // Gives 1, 0 or LB_ERR. LB_ERR is non-zero, so compare with 0 or 1 rather than using the
    // result as a truth value.
    int GetSel(int nIndex) const { return m_model.GetSel(nIndex); }
    int GetTopIndex() const { return m_model.GetTopIndex(); }
    int SetTopIndex(int nIndex);
    int GetItemHeight(int nIndex = 0) const;
    // Width in pixels the list can scroll to horizontally (WS_HSCROLL).
    void SetHorizontalExtent(int cxExtent);
    int GetHorizontalExtent() const { return m_hExtent; }
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    int ItemFromPoint(CPoint pt) const; // LB_ERR outside the items

    const fw::ListModel& Model() const { return m_model; }

    // Tells the dialog to leave arrow keys and characters to the list; otherwise the arrows would
    // move the focus between controls.
    UINT OnGetDlgCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void Draw(CDC& dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateFromItem(const DlgItemTemplate& item, const CString& text, DWORD style,
                        const CRect& rect, CWnd* parent) override;

  protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

    void UserSelect(int index, bool notify);
    void Notify(UINT code);
    int VisibleCount() const;
    void EnsureVisible(int index);
    void UpdateScrollBars();
    void InitStyle();

    fw::ListModel m_model;
    int m_hExtent = 0;
    int m_scrollX = 0;
    bool m_tracking = false;
    CComboBox* m_combo = nullptr; // set when this list is a combo box's drop-down
    // The two classes are friends of each other, so a combo box and its list can reach each
    // other's non-public members.
    friend class CComboBox;
};

class CComboBox : public CControlWnd {
    DECLARE_DYNAMIC(CComboBox)
  public:
    CComboBox();
    ~CComboBox() override;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int AddString(LPCTSTR s);
    int InsertString(int nIndex, LPCTSTR s);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const { return m_model.GetCount(); }
    int GetCurSel() const { return m_model.GetCurSel(); }
    int SetCurSel(int nSelect);
    void GetLBText(int nIndex, CString& rString) const;
    // A length in bytes, or LB_ERR for an index outside the list.
    int GetLBTextLen(int nIndex) const { return m_model.GetTextLen(nIndex); }
    int FindString(int nStartAfter, LPCTSTR s) const {
        return m_model.FindString(nStartAfter, s ? s : "");
    }
    int FindStringExact(int nIndexStart, LPCTSTR s) const {
        return m_model.FindStringExact(nIndexStart, s ? s : "");
    }
    int SelectString(int nStartAfter, LPCTSTR s);
    DWORD_PTR GetItemData(int nIndex) const { return m_model.GetItemData(nIndex); }
    int SetItemData(int nIndex, DWORD_PTR data) { return m_model.SetItemData(nIndex, data); }
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const { return m_dropped; }
    // The height of the open list (the template's height less the field).
    void SetDroppedHeight(int cy) { m_dropHeight = cy; }
    int GetDroppedHeight() const { return m_dropHeight; }

    const fw::ListModel& Model() const { return m_model; }

    UINT OnGetDlgCode() override;
    void Draw(CDC& dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL CreateFromItem(const DlgItemTemplate& item, const CString& text, DWORD style,
                        const CRect& rect, CWnd* parent) override;

  protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

  private:
    void UserSelect(int index);
    void OnPopupChoice(int index); // a click in the open list
    void ShowSelectionText();
    void InitStyle();

    // The combo box's own items, separate from the model inside the list that m_popup points to.
    // The count, selection, search and item data calls above read this one.
    fw::ListModel m_model;
    bool m_dropped = false;
    int m_dropHeight = 100;
    CListBox* m_popup = nullptr;
    friend class CListBox;
};
