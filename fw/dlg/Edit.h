// CEdit: single- and multi-line edit fields over CP932 text.  The window
// text is the field's text; setting it (SetWindowText here or WM_SETTEXT)
// fires EN_CHANGE, as does every change the user makes.
#pragma once

#include "fw/dlg/Control.h"
#include "fw/dlg/EditModel.h"

class CEdit : public CControlWnd {
    DECLARE_DYNAMIC(CEdit)
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateControl("", style, rect, parent, id);
    }

    // Hides CWnd's so the change notification fires.
    void SetWindowText(LPCTSTR text);

    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE) {
        SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)),
               bNoScroll);
    }
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCTSTR text, BOOL bCanUndo = FALSE);
    void Clear() { ReplaceSel(""); }
    void LimitText(int nChars = 0);
    void SetLimitText(UINT nMax) { LimitText(static_cast<int>(nMax)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void SetPasswordChar(char ch);
    BOOL GetModify() const { return m_modified; }
    void SetModify(BOOL bModified = TRUE) { m_modified = bModified != 0; }

    int GetLineCount() const;
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    int LineFromChar(int nIndex = -1) const;
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;

    UINT OnGetDlgCode() override;
    void Draw(CDC& dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The model after syncing with the window text (for tests and scripts).
    const fw::EditModel& Model() const;

  protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    void OnTextChanged() override;

  private:
    void Sync() const;         // model <- window text, when the window text changed
    void Commit(bool changed); // window text <- model, EN_CHANGE
    void TypeText(const std::string& bytes);
    void CopySelection(); // CF_TEXT
    void Paste();
    int PosFromPoint(CPoint point) const;
    std::string Shown(const std::string& s) const; // the password mask applied
    int LineHeight() const;

    mutable fw::EditModel m_model;
    mutable bool m_modelInit = false;
    char m_passwordChar = 0;
    bool m_modified = false;
    bool m_dragging = false;
    int m_scrollX = 0;        // pixels scrolled left (single line)
    int m_firstLine = 0;      // first visible line (multi-line)
    unsigned char m_lead = 0; // a lead byte waiting for its trail byte
};
