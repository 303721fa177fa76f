// CChildFrame: the MDI child frame of the schematic view and of every monitor
// view.  A frame shows its document's title while it is the document's only
// window; once it was given a title of its own (a monitor's parts number, or
// "SCOPE") it keeps that title for good, also when the other windows of the
// document close.  No ":1", ":2" numbering is shown.
#pragma once

#include "fw/wnd/wnd.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
  public:
    CChildFrame();
    ~CChildFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // Gives the frame its own title, kept from now on.
    void SetFixedTitle(LPCTSTR title);
    const CString& FixedTitle() const { return m_strFixedTitle; }

  protected:
    CString m_strFixedTitle;
    DECLARE_MESSAGE_MAP()
};

// The window class of the program's frames: double clicks, the arrow
// cursor, a black background and icon 128.
LPCTSTR PelkFrameWndClass();
