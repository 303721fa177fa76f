// Controls with a position in a range: the up-down control (with a buddy
// edit it keeps showing the position), the trackbar (vertical trackbars
// report to the parent with WM_VSCROLL, TB_ENDTRACK when the mouse is
// released) and the scroll bar control.
#pragma once

#include "fw/dlg/Control.h"

struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;
    int iDelta = 0;
};
using LPNMUPDOWN = NMUPDOWN*;

class CSpinButtonCtrl : public CControlWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateControl("", style, rect, parent, id);
    }
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    DWORD GetRange() const {
        return MAKELONG(static_cast<WORD>(m_upper), static_cast<WORD>(m_lower));
    }
    void GetRange(int& lower, int& upper) const { lower = m_lower, upper = m_upper; }
    int SetPos(int pos); // returns the previous position
    int GetPos() const;  // with a buddy, the buddy's number when it is one
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const { return m_buddy; }
    // One step up (+1) or down (-1), as the arrows do.
    void Step(int delta);

    void Draw(CDC& dc) override;
    BOOL CreateFromItem(const DlgItemTemplate& item, const CString& text, DWORD style,
                        const CRect& rect, CWnd* parent) override;

  protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

  private:
    void ShowInBuddy();
    int m_lower = 100, m_upper = 0; // the default range runs from 100 down to 0
    int m_pos = 0;
    CWnd* m_buddy = nullptr;
};

class CSliderCtrl : public CControlWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateControl("", style, rect, parent, id);
    }
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void GetRange(int& nMin, int& nMax) const { nMin = m_min, nMax = m_max; }
    int GetRangeMin() const { return m_min; }
    int GetRangeMax() const { return m_max; }
    void SetPos(int nPos);
    int GetPos() const { return m_pos; }
    void SetPageSize(int n) { m_page = n; }
    int GetPageSize() const { return m_page; }
    void SetLineSize(int n) { m_line = n; }
    void SetTicFreq(int n) {
        m_ticFreq = n;
        Invalidate();
    }
    bool IsVertical() const { return (GetStyle() & TBS_VERT) != 0; }

    UINT OnGetDlgCode() override { return DLGC_WANTARROWS; }
    void Draw(CDC& dc) override;

  protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

  private:
    CRect Channel() const;
    CRect Thumb() const;
    int PosFromPoint(CPoint p) const;
    void Report(UINT code); // WM_HSCROLL / WM_VSCROLL to the parent
    int m_min = 0, m_max = 100, m_pos = 0;
    int m_page = 20, m_line = 1, m_ticFreq = 1;
    bool m_dragging = false;
};

class CScrollBar : public CControlWnd {
    DECLARE_DYNAMIC(CScrollBar)
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateControl("", style, rect, parent, id);
    }
    int GetScrollPos() const { return m_pos; }
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT nMask = SIF_ALL) const;
    bool IsVertical() const { return (GetStyle() & SBS_VERT) != 0; }

    void Draw(CDC& dc) override;

  protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

  private:
    void Report(UINT code, int pos = 0);
    CRect ThumbRect() const;
    int m_min = 0, m_max = 100, m_pos = 0;
    UINT m_page = 0;
    bool m_dragging = false;
    int m_dragOffset = 0;
};
