// The base of fw's dialog controls: the font they draw with, their
// notifications to the parent, what they want of the keyboard, and the flat
// look they share (white fields, grey faces, one-pixel frames, a dotted focus
// rectangle).
#pragma once

#include "fw/dlg/DlgStyles.h"
#include "fw/dlg/DlgTemplate.h"
#include "fw/gdi/CDC.h"
#include "fw/wnd/Wnd.h"

namespace fw {

// The colours of the flat look.
struct DlgColours {
    static constexpr COLORREF kFace = RGB(240, 240, 240);
    static constexpr COLORREF kField = RGB(255, 255, 255);
    static constexpr COLORREF kFrame = RGB(122, 122, 122);
    static constexpr COLORREF kText = RGB(0, 0, 0);
    static constexpr COLORREF kGrayText = RGB(160, 160, 160);
    static constexpr COLORREF kHighlight = RGB(0, 120, 215);
    static constexpr COLORREF kHighlightText = RGB(255, 255, 255);
    static constexpr COLORREF kButton = RGB(225, 225, 225);
    static constexpr COLORREF kDefaultFrame = RGB(0, 84, 153);
};

// Runs draw with a DC on the window's client area of the screen surface,
// clipped to its ancestors, then validates the window.
void PaintWindow(CWnd* wnd, const std::function<void(CDC&)>& draw);

// Draws text in the rectangle (CP932 bytes, '&' marks the mnemonic).
void DrawControlText(CDC& dc, const CString& text, CRect r, UINT format, COLORREF colour,
                     CFont* font);

} // namespace fw

class CControlWnd : public CWnd {
    DECLARE_DYNAMIC(CControlWnd)
  public:
    // Creates the child window; the text is CP932 bytes.
    BOOL CreateControl(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Creates the control for a dialog template item (text already CP932).
    virtual BOOL CreateFromItem(const DlgItemTemplate& item, const CString& text, DWORD style,
                                const CRect& rect, CWnd* parent) {
        return CreateControl(text, style, rect, parent, item.id);
    }

    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;

    // What the control wants of the keyboard (DLGC_*).
    virtual UINT OnGetDlgCode() { return 0; }
    // Draws the whole client area.
    virtual void Draw(CDC& dc) = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  protected:
    // WM_COMMAND with the code to the parent.
    void NotifyParent(UINT code);
    // WM_NOTIFY to the parent; hdr's sender fields are filled in.
    LRESULT NotifyParent(NMHDR& hdr);
    bool HasFocus() const { return CWnd::GetFocus() == this; }
    // Called after the window text changed through WM_SETTEXT.
    virtual void OnTextChanged() {}

    CFont* m_pFont = nullptr;
    // The style the control was made with: the window layer takes WS_VSCROLL
    // and WS_HSCROLL away while a bar has nothing to scroll.
    DWORD m_createStyle = 0;
};
