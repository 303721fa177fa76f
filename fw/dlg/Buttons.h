// Buttons and static controls: push and default push buttons, check boxes,
// radio buttons and group boxes (CButton); text, icons, bitmaps and frames
// (CStatic).  Check state lives in the control, so hidden check boxes and
// radios keep and report it.
#pragma once

#include "fw/dlg/Control.h"

class CButton : public CControlWnd {
    DECLARE_DYNAMIC(CButton)
  public:
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
        return CreateControl(text, style, rect, parent, id);
    }
    UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);

    int GetCheck() const { return m_check; }
    void SetCheck(int check);
    UINT GetState() const {
        return static_cast<UINT>(m_check) | (m_pressed ? 0x0004 : 0) | (HasFocus() ? 0x0008 : 0);
    }

    bool IsCheckBox() const;
    bool IsRadio() const;
    bool IsAutoRadio() const { return GetButtonStyle() == BS_AUTORADIOBUTTON; }
    bool IsPushButton() const;
    // What a click does: toggles an automatic check box, checks an automatic
    // radio (and clears the others of its group), then BN_CLICKED.
    void Click();

    UINT OnGetDlgCode() override;
    void Draw(CDC& dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    int m_check = BST_UNCHECKED;
    bool m_pressed = false;
    bool m_focused = false;
};

class CStatic : public CControlWnd {
    DECLARE_DYNAMIC(CStatic)
  public:
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF) {
        return CreateControl(text, style, rect, parent, id);
    }
    // Pictures for SS_ICON and SS_BITMAP statics, drawn at the top left.
    HICON SetIcon(HICON icon);
    HICON GetIcon() const { return m_icon; }
    void SetPicture(const fw::Surface* picture) {
        m_picture = picture;
        Invalidate();
    }

    UINT OnGetDlgCode() override { return DLGC_STATIC; }
    void Draw(CDC& dc) override;

  private:
    HICON m_icon = nullptr;
    const fw::Surface* m_picture = nullptr;
};

namespace fw {
// How icons draw: the window layer or the program installs the function
// that paints an icon handle (32 x 32 at x, y).
void SetIconPainter(std::function<void(CDC& dc, int x, int y, HICON icon)> painter);
void PaintIcon(CDC& dc, int x, int y, HICON icon);
} // namespace fw
