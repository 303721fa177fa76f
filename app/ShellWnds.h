// The small windows of the application shell: the MDI client area with the
// centred logo (bitmap 158), the start-up splash window (bitmap 157), the
// about box (dialog 100) and the help box (dialog 318).
#pragma once

#include "fw/dlg/dlg.h"
#include "fw/gdi/gdi.h"
#include "fw/wnd/wnd.h"

// Subclasses the main frame's MDI client window and paints the logo in its
// middle: light grey where the logo is black, the background elsewhere.
class CClient : public CWnd {
  public:
    CClient();
    ~CClient() override;
    // The logo's place in a client area (truncating division).
    static CPoint LogoOrigin(int clientWidth, int clientHeight);
    static constexpr int kLogoWidth = 209;
    static constexpr int kLogoHeight = 51;
    // Brush where the source is black, destination where it is white.
    static constexpr DWORD kLogoRop = 0xB8074A;
    void OnPaint();

  protected:
    DECLARE_MESSAGE_MAP()
};

// The splash window: shown over the main frame at a plain start, hidden after
// 1800 ms or at the first key or mouse-button press (which still reaches the
// program).  One exists at most.
class CSplashWnd : public CWnd {
  public:
    static void SetEnabled(BOOL enabled) { s_bEnabled = enabled; }
    static BOOL IsEnabled() { return s_bEnabled; }
    static void ShowIfEnabled(CWnd* parent);
    // Hides the splash on a key or button press; never swallows the message.
    static BOOL FilterAppMessage(MSG* pMsg);
    static CSplashWnd* Current() { return s_pSplash; }
    void HideSplash();

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);

  protected:
    CSplashWnd() = default;
    ~CSplashWnd() override;
    void PostNcDestroy() override { delete this; }
    BOOL Create(CWnd* parent);
    CBitmap m_bitmap;
    static inline BOOL s_bEnabled = FALSE;
    static inline CSplashWnd* s_pSplash = nullptr;
    DECLARE_MESSAGE_MAP()
};

class CAboutDlg : public CDialog {
  public:
    CAboutDlg();
};

class CMyHelp : public CDialog {
  public:
    CMyHelp();
};
