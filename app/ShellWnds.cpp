/*
 * Paints the logo behind the MDI child windows and runs the start-up splash from creation to
 * self-deletion. ShowIfEnabled creates the splash on the heap and records it in s_pSplash, which
 * FilterAppMessage consults for each message it is given. The timer and the filter both end in
 * HideSplash, where destroying the window also deletes the object and its destructor clears
 * s_pSplash. The two dialogs only pass on their resource numbers.
 */
#include "app/ShellWnds.h"

#include "res/Resources.h"

// --- MDI client ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CClient, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CClient::CClient() = default;
CClient::~CClient() = default;

CPoint CClient::LogoOrigin(int clientWidth, int clientHeight) {
    // A 1000 x 600 client area gives (395, 274); one narrower than the logo gives a negative x, so
    // both sides are cut off equally.
    return CPoint((clientWidth - kLogoWidth) / 2, (clientHeight - kLogoHeight) / 2);
}

void CClient::OnPaint() {
    CPaintDC dc(this);
    CBitmap logo;
    if (!LoadProgramBitmap(logo, IDB_MDI_LOGO)) return;
    CDC mem;
    if (!mem.CreateCompatibleDC(&dc)) return;
    CBitmap* old = mem.SelectObject(&logo);
    CRect rc;
    GetClientRect(&rc);
    CPoint at = LogoOrigin(rc.Width(), rc.Height());
    // kLogoRop takes its grey from the brush selected in the target, so this must precede the
    // BitBlt.
    CGdiObject* oldBrush = dc.SelectStockObject(LTGRAY_BRUSH);
    dc.BitBlt(at.x, at.y, kLogoWidth, kLogoHeight, &mem, 0, 0, kLogoRop);
    if (oldBrush) dc.SelectObject(static_cast<CBrush*>(oldBrush));
    mem.SelectObject(old);
}

// --- splash ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWnd::~CSplashWnd() {
    if (s_pSplash == this) s_pSplash = nullptr;
}

void CSplashWnd::ShowIfEnabled(CWnd* parent) {
    if (!s_bEnabled || s_pSplash) return;
    auto* splash = new CSplashWnd;
    s_pSplash = splash;
    if (!splash->Create(parent)) {
        s_pSplash = nullptr;
        delete splash;
        return;
    }
    // Paints at once instead of waiting for the message loop to deliver WM_PAINT.
    splash->UpdateWindow();
}

BOOL CSplashWnd::Create(CWnd* parent) {
    // The bitmap comes first because its dimensions become the window's size.
    if (!LoadProgramBitmap(m_bitmap, IDB_SPLASH)) return FALSE;
    BITMAP bm;
    m_bitmap.GetBitmap(&bm);
    return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW)), nullptr,
                    WS_POPUP | WS_VISIBLE, 0, 0, bm.bmWidth, bm.bmHeight,
                    parent ? parent->GetSafeHwnd() : nullptr, 0);
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpcs) {
    (void)lpcs;
    CenterWindow();
    // No KillTimer is needed: the first tick destroys the window, and the timer with it.
    SetTimer(1, 1800);
    return 0;
}

void CSplashWnd::OnPaint() {
    CPaintDC dc(this);
    CDC mem;
    if (!mem.CreateCompatibleDC(&dc)) return;
    BITMAP bm;
    m_bitmap.GetBitmap(&bm);
    CBitmap* old = mem.SelectObject(&m_bitmap);
    dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent) {
    (void)nIDEvent;
    HideSplash();
}

void CSplashWnd::HideSplash() {
    // Nothing after DestroyWindow may touch a member, so the main window is kept in a local.
    CWnd* main = AfxGetMainWnd();
    DestroyWindow(); // deletes this
    if (CWnd::IsWindow(main)) main->UpdateWindow();
}

BOOL CSplashWnd::FilterAppMessage(MSG* pMsg) {
    if (!s_pSplash || !pMsg) return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        // A press aimed at the splash itself goes on to the main window, so
        // it is still delivered once the splash is gone.
        if (pMsg->hwnd == s_pSplash) pMsg->hwnd = AfxGetMainWnd();
        // This clears s_pSplash, so the comparison above has to come first.
        s_pSplash->HideSplash();
        break;
    default:
        break;
    }
    return FALSE;
}

// --- about and help ----------------------------------------------------------------

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
CMyHelp::CMyHelp() : CDialog(IDD_HELP) {}
