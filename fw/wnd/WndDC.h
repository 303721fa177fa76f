// Device contexts of windows, over the screen surface: CPaintDC inside
// WM_PAINT (clipped to what needs painting), CClientDC for the client area
// and CWindowDC for the whole window at any time.  All are clipped to the
// part of the window its ancestors leave visible.
#pragma once

#include "fw/gdi/CDC.h"
#include "fw/wnd/Wnd.h"

struct PAINTSTRUCT {
    CDC* hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint{};
};

class CClientDC : public CDC {
  public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

  protected:
    CWnd* m_pWnd;
    CRect m_screenArea; // what this DC may have changed, for the host
};

class CWindowDC : public CDC {
  public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

  protected:
    CWnd* m_pWnd;
    CRect m_screenArea;
};

class CPaintDC : public CClientDC {
  public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;
};
