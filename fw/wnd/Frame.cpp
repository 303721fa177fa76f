// Frame windows: command routing to the active view, titles, layout of the
// control bars, the MDI client with its children, activation and numbering.
#include <algorithm>
#include <cstdio>
#include <string>

#include "fw/wnd/App.h"
#include "fw/wnd/DocTemplate.h"
#include "fw/wnd/Frame.h"
#include "fw/wnd/FrameTracking.h"
#include "fw/wnd/WndDC.h"
#include "fw/wnd/WndState.h"

// Runs the frame windows: it creates a frame with its view or MDI client, fits the control bars
// around that pane, routes commands, and keeps title and menu in step with the active document.
// LoadFrame leads through Create to OnCreate and OnCreateClient; InitialUpdateFrame comes later,
// updates the views and can show the frame. A command goes to the active child frame and its view
// before the main frame and the application. The MDI children live in the client window's
// m_children, ordered from bottom to top, while m_pActiveChild names the active one. Frames delete
// themselves in PostNcDestroy, so they are made with new and a kept pointer has to be checked with
// IsWindow.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

const CRect CFrameWnd::rectDefault(static_cast<int>(0x80000000), static_cast<int>(0x80000000), 0,
                                   0);

namespace {
constexpr int kCaption = 18;
// Only the left edge is tested: the smallest 32-bit integer there marks the whole rectangle as
// "choose for me".
bool IsDefaultRect(const RECT& r) {
    return r.left == static_cast<LONG>(0x80000000);
}

// The title of a frame loaded from a resource: the first '\n' field of its
// string resource.
std::string FrameTitleOf(UINT nIDResource) {
    CString title;
    title.LoadString(nIDResource);
    std::string t = title.GetString();
    size_t nl = t.find('\n');
    if (nl != std::string::npos) t.resize(nl);
    return t;
}
} // namespace

namespace fw {
void UpdateFrameCounts(CDocument* doc); // Document.cpp

// Walks every window tree from the top level down, so a main frame comes before its MDI children,
// which are found two levels below it.
std::vector<CFrameWnd*> AllFrames() {
    std::vector<CFrameWnd*> out;
    // Held in a std::function because the lambda has to call itself by name.
    std::function<void(CWnd*)> walk = [&](CWnd* w) {
        if (auto* f = dynamic_cast<CFrameWnd*>(w)) out.push_back(f);
        for (CWnd* c : w->m_children)
            walk(c);
    };
    for (CWnd* w : detail::State().topLevel)
        walk(w);
    return out;
}

void IdleUpdateAllFrames() {
    // Works on a copy, since update handlers may change the top-level list. MDI children are not
    // top-level windows; the main frame updates their bars itself.
    for (CWnd* w : std::vector<CWnd*>(detail::State().topLevel))
        if (auto* f = dynamic_cast<CFrameWnd*>(w))
            if (CWnd::IsWindow(f) && f->IsWindowVisible()) f->OnIdleUpdateCmdUI();
}

// An MDI child counts as active when its frame says so, whether or not the main frame is active.
// Other windows with a parent never do. When no window is active, the last of the top-level list,
// the uppermost, stands in.
bool IsActiveCaption(const CWnd* w) {
    if (auto* child = dynamic_cast<const CMDIChildWnd*>(w)) {
        CMDIFrameWnd* frame = child->GetMDIFrame();
        return frame && frame->MDIGetActive() == child;
    }
    if (w->m_pParent) return false;
    CWnd* active = CWnd::GetActiveWindow();
    return active == w ||
           (!active && !detail::State().topLevel.empty() && detail::State().topLevel.back() == w);
}

void ActivateOnClick(CWnd* w) {
    CWnd* top = w->GetTopLevelParent();
    auto& st = detail::State();
    // While a modal window is open, a click must not activate another top-level window.
    if (st.modal.empty() && st.active != top) top->SetActiveWindow();
    // Climbs from the clicked window to the nearest MDI child and activates that one, so a click
    // on a control inside a document also brings its frame forward.
    for (CWnd* p = w; p; p = p->m_pParent)
        if (auto* child = dynamic_cast<CMDIChildWnd*>(p)) {
            CMDIFrameWnd* frame = child->GetMDIFrame();
            if (frame && frame->MDIGetActive() != child) frame->MDIActivate(child);
            break;
        }
}

} // namespace fw

// ---------------------------------------------------------------------------
// CFrameWnd

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_DROPFILES()
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMsg)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
ON_COMMAND_EX_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() {
    m_hasBackground = false;
}
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!(cs.style & WS_CHILD) && !cs.hwndParent) {
        // A top-level frame fills the host's window, which has its own caption.
        CSize s = fw::GetHost().ScreenSize();
        // Create turns the default rectangle into an empty one, so a request for the default size
        // usually arrives here as a width of 0.
        if (IsDefaultRect(CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy)) || cs.cx == 0)
            cs.x = 0, cs.y = 0, cs.cx = s.cx, cs.cy = s.cy;
    }
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, UINT nMenuId, DWORD dwExStyle,
                       CCreateContext* pContext) {
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    if (nMenuId && !m_hMenuDefault) {
        static std::vector<std::unique_ptr<CMenu>> menus;
        auto menu = std::make_unique<CMenu>();
        if (menu->LoadMenu(nMenuId)) {
            // The frame only borrows the menu; the static list above owns it for the life of the
            // program, so it outlasts the frame. A menu set before Create is kept.
            m_hMenuDefault = menu.get();
            menus.push_back(std::move(menu));
        }
    }
    CRect r = rect;
    // The marker coordinates must not reach CreateEx as a real position; an empty rectangle stands
    // for "no size chosen" instead.
    if (IsDefaultRect(rect)) r = CRect(0, 0, 0, 0);
    // Valid only during creation: the context usually lives on the caller's stack, so the pointer
    // is cleared as soon as CreateEx returns.
    m_pCreateContext = pContext;
    BOOL ok =
        CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, r.left, r.top, r.Width(),
                 r.Height(), pParentWnd, reinterpret_cast<UINT_PTR>(m_hMenuDefault), pContext);
    m_pCreateContext = nullptr;
    if (ok && IsDefaultRect(rect) && !(dwStyle & WS_CHILD) && r.IsRectEmpty()) {
        CSize s = fw::GetHost().ScreenSize();
        MoveWindow(0, 0, s.cx, s.cy);
    }
    return ok;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    // One resource id serves for the title string, the menu and the accelerator table.
    const std::string t = FrameTitleOf(nIDResource);
    if (!Create(nullptr, t.c_str(), dwDefaultStyle, rectDefault, pParentWnd, nIDResource, 0,
                pContext))
        return FALSE;
    m_hAccelTable = LoadAccelerators(nullptr, nIDResource);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    auto* ctx = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    // Returning -1 from the creation handler makes the window's creation fail, so a frame without
    // its view does not come up.
    if (!OnCreateClient(lpcs, ctx)) return -1;
    // Runs after the client exists, because the layout also moves the pane.
    RecalcLayout();
    return 0;
}

// Without a context or a view class the frame comes up with no pane, which counts as success.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    CObject* obj = pContext->m_pNewViewClass->CreateObject();
    auto* wnd = dynamic_cast<CWnd*>(obj);
    if (!wnd) {
        delete obj;
        return nullptr;
    }
    // A first size only; RecalcLayout in OnCreate fits the view to the bars afterwards.
    CRect r = LayoutArea();
    if (!wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, r, this, nID, pContext)) {
        delete wnd;
        return nullptr;
    }
    // The first view made becomes the active one. The member is set directly, so the view hears of
    // no activation before its initial update.
    if (auto* v = dynamic_cast<CView*>(wnd))
        if (!m_pViewActive) m_pViewActive = v;
    return wnd;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CView* view = m_pViewActive;
    // No active view is set when the view was not made by CreateView; the first child that is a
    // view then takes its place.
    if (!view) {
        for (CWnd* c : m_children)
            if (auto* v = dynamic_cast<CView*>(c)) {
                view = v;
                break;
            }
    }
    if (bMakeVisible) {
        if (view) view->SendMessage(WM_NULL);
        SendMessageToDescendants(WM_NULL);
    }
    // Every view gets its initial update.
    std::vector<CWnd*> kids = m_children;
    // Only direct children of the frame are reached. They get their update before ActivateFrame
    // shows the frame, so the first paint finds the views prepared.
    for (CWnd* c : kids)
        if (auto* v = dynamic_cast<CView*>(c); v && CWnd::IsWindow(v)) v->OnInitialUpdate();
    // No notification here, because OnActivateView is called explicitly below once the frame has
    // been shown.
    if (view && CWnd::IsWindow(view)) SetActiveView(view, FALSE);
    if (bMakeVisible) {
        ActivateFrame();
        if (view && CWnd::IsWindow(view)) view->OnActivateView(TRUE, view, view);
    }
    // Sets m_nWindow for all frames of the document, which the title built next depends on.
    if (pDoc) fw::UpdateFrameCounts(pDoc);
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // The default of -1 brings a minimized frame back and merely shows any other.
    if (nCmdShow == -1) nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    BringWindowToTop();
    SetActiveWindow();
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* old = m_pViewActive;
    if (old == pViewNew) return;
    // Changed before the notifications, so a handler that asks the frame for its active view
    // already gets the new one.
    m_pViewActive = pViewNew;
    if (bNotify) {
        if (CWnd::IsWindow(old)) old->OnActivateView(FALSE, pViewNew, old);
        if (CWnd::IsWindow(pViewNew)) pViewNew->OnActivateView(TRUE, pViewNew, old);
    }
}

CDocument* CFrameWnd::GetActiveDocument() {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

// A frame without FWS_ADDTOTITLE keeps the title the program gave it. Otherwise the second frame
// of "Sheet1" passes on "Sheet1:2", while a document's only frame has m_nWindow 0 and gets no
// number.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (!(GetStyle() & FWS_ADDTOTITLE)) return;
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc) {
        CString name = doc->GetTitle();
        if (m_nWindow > 0) {
            char num[16];
            std::snprintf(num, sizeof num, ":%d", m_nWindow);
            name += num;
        }
        UpdateFrameTitleForDocument(name);
    } else {
        UpdateFrameTitleForDocument(nullptr);
    }
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName) {
    CString title;
    if (lpszDocName && *lpszDocName) {
        // A frame titled "App" shows "App - Sheet1"; a frame with no title of its own shows just
        // the document's name.
        title = m_strTitle.IsEmpty() ? CString(lpszDocName) : m_strTitle + " - " + lpszDocName;
    } else {
        title = m_strTitle;
    }
    SetWindowText(title);
}

CRect CFrameWnd::GetClientAreaInWindow() const {
    if (!m_pParent && !(GetStyle() & WS_POPUP)) {
        // The host's window has the caption and border of a top-level frame.
        CRect r(0, 0, m_rect.Width(), m_rect.Height());
        if (m_pMenu) r.top += fw::detail::MenuBarHeight(this);
        // A window lower than its menu bar gets an empty area instead of a negative height.
        if (r.bottom < r.top) r.bottom = r.top;
        return r;
    }
    return CWnd::GetClientAreaInWindow();
}

// Measures what RecalcLayout would leave for the pane without moving anything, so the two must
// treat the bars alike. With a client height of 600, a bar of 28 at the top and one of 20 at the
// bottom, the area runs from 28 to 580.
CRect CFrameWnd::LayoutArea() const {
    CRect r;
    GetClientRect(&r);
    for (CControlBar* bar : m_bars) {
        // Hidden bars take no room, which is why showing or hiding one calls for a new layout.
        if (!CWnd::IsWindow(bar) || !(bar->GetStyle() & WS_VISIBLE)) continue;
        CSize s = bar->CalcFixedLayout(TRUE, TRUE);
        if (bar->GetBarStyle() & CBRS_ALIGN_BOTTOM)
            r.bottom -= s.cy;
        else
            r.top += s.cy;
    }
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// Stacks the bars in the order of m_bars, each one further inward than the last on its side, and
// gives the rest to the pane. A bar that is not aligned to the bottom goes to the top.
void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd) return;
    CRect r;
    GetClientRect(&r);
    int top = r.top, bottom = r.bottom;
    for (CControlBar* bar : m_bars) {
        if (!CWnd::IsWindow(bar) || !(bar->GetStyle() & WS_VISIBLE)) continue;
        CSize s = bar->CalcFixedLayout(TRUE, TRUE);
        if (bar->GetBarStyle() & CBRS_ALIGN_BOTTOM) {
            bottom -= s.cy;
            bar->MoveWindow(r.left, bottom, r.Width(), s.cy);
        } else {
            bar->MoveWindow(r.left, top, r.Width(), s.cy);
            top += s.cy;
        }
    }
    // The pane is found by its id: the view in an ordinary frame, the client window in an MDI main
    // frame. Its height is kept from going below 0 when the bars need more room than there is.
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pane->MoveWindow(r.left, top, r.Width(), std::max(0, bottom - top));
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
    if (!pBar) return;
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    // Follows ShowWindow, since the layout goes by the WS_VISIBLE style.
    RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
    for (CControlBar* b : m_bars)
        if (b->GetDlgCtrlID() == static_cast<int>(nID)) return b;
    return nullptr;
}

CWnd* CFrameWnd::GetMessageBar() {
    // The standard status bar, else the frame's status bar of another id.
    if (CControlBar* bar = GetControlBar(AFX_IDW_STATUS_BAR)) return bar;
    for (CControlBar* b : m_bars)
        if (dynamic_cast<CStatusBar*>(b)) return b;
    return nullptr;
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
    // Kept even when the frame has no status bar to show it.
    m_messageText = lpszText ? lpszText : "";
    if (auto* sb = dynamic_cast<CStatusBar*>(GetMessageBar())) sb->SetPaneText(0, m_messageText);
}

void CFrameWnd::SetMessageText(UINT nID) {
    CString s;
    if (nID == AFX_IDS_IDLEMESSAGE) {
        // The idle text has a built-in fallback, so the status line works without that string
        // resource.
        if (!s.LoadString(nID)) s = "Ready";
    } else if (s.LoadString(nID)) {
        // The prompt is the part before '\n' (the rest is the tooltip).
        std::string t = s.GetString();
        // A string of "Opens a file\nOpen" shows as "Opens a file".
        size_t nl = t.find('\n');
        if (nl != std::string::npos) s = CString(t.substr(0, nl).c_str());
    }
    SetMessageText(s);
}

// Text in lParam wins over an id in wParam; with both zero the idle message is shown.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    if (lParam)
        SetMessageText(reinterpret_cast<LPCTSTR>(lParam));
    else
        SetMessageText(static_cast<UINT>(wParam ? wParam : AFX_IDS_IDLEMESSAGE));
    return 0;
}

void CFrameWnd::OnUpdateFrameMenu(CMenu* hMenuAlt) {
    CMenu* m = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    // The comparison avoids setting again a menu that is already in place.
    if (m != m_pMenu) SetMenu(m);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    // With m_bAutoMenuEnable off, the menu items are left alone at idle time; a popup is still
    // updated when it opens.
    if (m_pMenu && m_bAutoMenuEnable) fw::UpdateMenuItems(m_pMenu, this, true);
    // Works on a copy, since an update handler may add or remove bars, and asks IsWindow before
    // touching a bar.
    for (CControlBar* bar : std::vector<CControlBar*>(m_bars))
        if (CWnd::IsWindow(bar) && (bar->GetStyle() & WS_VISIBLE)) bar->OnUpdateCmdUI(this, TRUE);
    // Child frames update their own bars.
    for (CWnd* c : std::vector<CWnd*>(m_children))
        (void)c;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL) {
    if (pPopupMenu) fw::UpdateMenuItems(pPopupMenu, this, m_bAutoMenuEnable != FALSE);
}

LRESULT CFrameWnd::OnInitMenuPopupMsg(WPARAM wParam, LPARAM lParam) {
    // wParam carries a CMenu pointer here; lParam packs the popup's index in the low word and the
    // system-menu flag in the high word.
    OnInitMenuPopup(reinterpret_cast<CMenu*>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active view (and through it the document) first, then the frame,
    // then the application.
    CView* view = m_pViewActive;
    // The view comes first, so its handler wins over one for the same command in the frame.
    if (CWnd::IsWindow(view) && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // A child frame leaves the application to its MDI frame.
    if (GetStyle() & WS_CHILD) return FALSE;
    // Reached only by frames that are not child windows. If a child frame asked the application
    // too, the application's handler would win over the main frame's, which is tried after the
    // child.
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Commands are enabled or not by their update handlers: a command whose
    // item is greyed does nothing when it comes from an accelerator.
    UINT nID = LOWORD(wParam);
    // Lets through menu items (code 0) and accelerators (code 1). A command from a control has its
    // window in lParam and skips the test.
    if (lParam == 0 && HIWORD(wParam) <= 1 && nID != 0) {
        CCmdUI ui;
        ui.m_nID = nID;
        // Runs the same update handlers that grey the menu items, so a command is judged by the
        // state at this moment and not by the last idle update.
        ui.DoUpdate(this, m_bAutoMenuEnable);
        // TRUE reports the command as handled, which keeps a disabled one from going any further.
        if (!ui.m_enabled) return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // Accelerators are tried before the menu mnemonics below, so an Alt combination in the table
    // wins over a popup with the same letter.
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
        if (m_hAccelTable && TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg)) return TRUE;
    }
    // Alt and a letter open the menu bar's popup.
    if (pMsg->message == WM_SYSKEYDOWN && !m_pParent &&
        fw::detail::OpenMenuByMnemonic(this, static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // The main frame: every document may be saved first.
        if (!app->SaveAllModified()) return;
        app->CloseAllDocuments(FALSE);
        // Closing the documents may already have destroyed this frame along with its view.
        if (!CWnd::IsWindow(this)) return;
        DestroyWindow();
        return;
    }
    CDocument* doc = GetActiveDocument();
    // Asks about unsaved changes only when no other frame shows the document.
    if (doc && !doc->CanCloseFrame(this)) return;
    // The last frame of a document closes the document.
    if (doc) {
        bool other = false;
        for (POSITION pos = doc->GetFirstViewPosition(); pos;) {
            CView* v = doc->GetNextView(pos);
            if (v->GetParentFrame() != this) other = true;
        }
        if (!other) {
            // This destroys the frame together with the document, so there is no DestroyWindow
            // call and nothing may be used after it.
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Cleared so that nobody reaches the main window through the application after it is gone;
        // the quit message then ends the message loop.
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    CWnd::OnDestroy();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd*) {
    // The frame does not keep the keyboard focus for itself but hands it to the active view.
    if (CWnd::IsWindow(m_pViewActive)) m_pViewActive->SetFocus();
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo) {
    // An index of 0xFFFFFFFF asks for the number of files dropped.
    UINT n = DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    CWinApp* app = AfxGetApp();
    for (UINT i = 0; i < n && app; ++i) {
        // Without a buffer the call returns the length without the terminating zero, hence the
        // extra character in the buffer and the resize after the copy.
        UINT len = DragQueryFile(hDropInfo, i, nullptr, 0);
        std::string name(len + 1, '\0');
        DragQueryFile(hDropInfo, i, name.data(), len + 1);
        name.resize(len);
        app->OpenDocumentFile(name.c_str());
    }
    // Frees the drop handle, also when there is no application to open the files.
    DragFinish(hDropInfo);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CControlBar* bar = GetControlBar(pCmdUI->m_nID);
    if (!bar) {
        // A frame without this bar passes the question on, so an MDI child does not answer for a
        // bar that belongs to the main frame.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(bar->IsVisible() ? 1 : 0);
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
    CControlBar* bar = GetControlBar(nID);
    // FALSE lets the command travel on to a frame that does have the bar.
    if (!bar) return FALSE;
    ShowControlBar(bar, !bar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    int vk = pCmdUI->m_nID == ID_INDICATOR_CAPS  ? VK_CAPITAL
             : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK
                                                 : VK_SCROLL;
    // The low bit of the key state is the toggle, so the indicator follows the lock itself and not
    // whether the key is being held down.
    pCmdUI->Enable((GetKeyState(vk) & 1) != 0);
}

// ---------------------------------------------------------------------------
// CMDIFrameWnd

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
ON_COMMAND(ID_WINDOW_TILE_HORZ, OnWindowTileHorz)
ON_COMMAND(ID_WINDOW_TILE_VERT, OnWindowTileVert)
ON_COMMAND(ID_WINDOW_ARRANGE, OnWindowArrange)
ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
ON_COMMAND(ID_NEXT_PANE, OnNextPane)
ON_COMMAND(ID_PREV_PANE, OnPrevPane)
ON_COMMAND_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + 0xFE, OnWindowChild)
ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

// The main frame has no view of its own: the context is ignored and the pane is the MDI client.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
    return CreateClient(lpcs, nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu*) {
    // The frame owns the client object; the id AFX_IDW_PANE_FIRST given below is what lets
    // RecalcLayout size it and MDIClient find it.
    m_ownClient = std::make_unique<CWnd>();
    CRect r = LayoutArea();
    if (!m_ownClient->CreateEx(WS_EX_CLIENTEDGE, nullptr, "MDIClient",
                               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r, this,
                               AFX_IDW_PANE_FIRST))
        return FALSE;
    m_ownClient->m_classBackground = RGB(128, 128, 128);
    m_hWndMDIClient = m_ownClient.get();
    return TRUE;
}

CWnd* CMDIFrameWnd::MDIClient() const {
    // The client may have been taken over by a program class.
    CWnd* c = GetDlgItem(AFX_IDW_PANE_FIRST);
    return c;
}

// Gives the children in stacking order, bottom first. Callers that need a steady order, such as
// the Window menu, sort the result by m_creationOrder.
std::vector<CMDIChildWnd*> CMDIFrameWnd::MDIChildren() const {
    std::vector<CMDIChildWnd*> out;
    if (CWnd* client = MDIClient())
        for (CWnd* c : client->m_children)
            if (auto* child = dynamic_cast<CMDIChildWnd*>(c)) out.push_back(child);
    return out;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    CMDIChildWnd* a = m_pActiveChild;
    // A child whose window is gone is reported as no active child, so callers need only test for
    // null.
    if (a && !CWnd::IsWindow(a)) a = nullptr;
    if (pbMaximized) *pbMaximized = a && a->IsZoomed();
    return a;
}

// Makes a child the active one and brings menu, title and focus into line with it. A null argument
// leaves no child active.
void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    auto* child = dynamic_cast<CMDIChildWnd*>(pWndActivate);
    CMDIChildWnd* old = MDIGetActive();
    // Activating the active child again does nothing, and that includes the menu and title updates
    // at the end.
    if (child == old) return;
    // Set before the messages go out, so their handlers already see the new active child.
    m_pActiveChild = child;
    // Read before the old child is told, so that a maximized state passes on to the new one.
    bool maximized = old && old->IsZoomed();
    if (old) {
        fw::detail::AddDirty(fw::detail::VisibleWindowRect(old));
        // Both children get the same message: wParam names the one losing activation and lParam
        // the one gaining it.
        old->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old),
                         reinterpret_cast<LPARAM>(child));
    }
    if (child && CWnd::IsWindow(child)) {
        child->BringWindowToTop();
        if (maximized && !child->IsZoomed()) child->ShowWindow(SW_SHOWMAXIMIZED);
        child->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old),
                           reinterpret_cast<LPARAM>(child));
        // Tested again, because handlers of the message above may have destroyed the child.
        if (CWnd::IsWindow(child)) child->SetFocus();
    }
    OnUpdateFrameMenu(nullptr);
    OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::MDINext() {
    // With children A, B, C from bottom to top, this activates A and the order becomes B, C, A;
    // repeated calls thus visit them all.
    auto kids = MDIChildren();
    if (kids.size() < 2) return;
    // The bottom-most child comes to the top.
    MDIActivate(kids.front());
}

// Undoes a step of MDINext. From B, C, A with A active, it activates C, giving B, A, C, and then
// puts A at the bottom, giving A, B, C.
void CMDIFrameWnd::MDIPrev() {
    auto kids = MDIChildren();
    if (kids.size() < 2) return;
    CMDIChildWnd* active = MDIGetActive();
    kids.erase(std::remove(kids.begin(), kids.end(), active), kids.end());
    if (!kids.empty()) MDIActivate(kids.back());
    // The previously active one goes to the bottom.
    if (CWnd::IsWindow(active)) {
        // The list is edited directly, so the client has to be marked for redrawing by hand
        // afterwards.
        auto& sibs = active->m_pParent->m_children;
        sibs.erase(std::remove(sibs.begin(), sibs.end(), active), sibs.end());
        sibs.insert(sibs.begin(), active);
        fw::detail::AddDirty(fw::detail::VisibleWindowRect(active->m_pParent));
    }
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
    if (pWnd) pWnd->ShowWindow(SW_SHOWMAXIMIZED);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
    if (pWnd) pWnd->ShowWindow(SW_RESTORE);
}

void CMDIFrameWnd::MDICascade() {
    CWnd* client = MDIClient();
    if (!client) return;
    CRect area;
    client->GetClientRect(&area);
    // A step is 18 + 4 = 22 pixels, so the third child sits at 44, 44. In a client of 800 by 600
    // each child becomes 600 by 450.
    int step = kCaption + 4, i = 0;
    for (CMDIChildWnd* c : MDIChildren()) {
        if (c->IsZoomed()) c->ShowWindow(SW_RESTORE);
        int x = i * step, y = i * step;
        // SWP_NOZORDER keeps the stacking, so the children, taken from the bottom up, overlap with
        // their captions showing.
        c->SetWindowPos(nullptr, x, y, area.Width() * 3 / 4, area.Height() * 3 / 4, SWP_NOZORDER);
        ++i;
    }
}

// Type 1 makes full-width rows, any other value makes full-height columns. Three children in a
// client of 800 by 600 become rows 200 high, or columns 266 wide with 2 pixels left over at the
// right from the integer division.
void CMDIFrameWnd::MDITile(int nType) {
    CWnd* client = MDIClient();
    auto kids = MDIChildren();
    if (!client || kids.empty()) return;
    CRect area;
    client->GetClientRect(&area);
    int n = static_cast<int>(kids.size());
    for (int i = 0; i < n; ++i) {
        // Counts from the end of the list, so the uppermost child gets the first place.
        CMDIChildWnd* c = kids[static_cast<size_t>(n - 1 - i)];
        // A maximized child is restored first, since it would otherwise follow the client's size.
        if (c->IsZoomed()) c->ShowWindow(SW_RESTORE);
        if (nType == 1) {
            int h = area.Height() / n;
            c->MoveWindow(0, i * h, area.Width(), h);
        } else {
            int w = area.Width() / n;
            c->MoveWindow(i * w, 0, w, area.Height());
        }
    }
}

void CMDIFrameWnd::MDIIconArrange() {}

void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    if (!doc || !doc->GetDocTemplate()) return;
    CFrameWnd* f = doc->GetDocTemplate()->CreateNewFrame(doc, active);
    // Also renumbers the document's frames, so the first one changes from "Sheet1" to "Sheet1:1"
    // and the new one reads "Sheet1:2".
    if (f) doc->GetDocTemplate()->InitialUpdateFrame(f, doc);
}

void CMDIFrameWnd::OnWindowChild(UINT nID) {
    auto kids = MDIChildren();
    size_t i = nID - AFX_IDM_FIRST_MDICHILD;
    // The Window menu lists children in creation order.
    std::vector<CMDIChildWnd*> order = kids;
    // Must be the same order as in UpdateWindowMenu, because the command id carries nothing but
    // the position in that list.
    std::sort(order.begin(), order.end(), [](CMDIChildWnd* a, CMDIChildWnd* b) {
        return a->m_creationOrder < b->m_creationOrder;
    });
    // A position past the last child is ignored.
    if (i < order.size()) MDIActivate(order[i]);
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) {
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* a = MDIGetActive();
    return a ? static_cast<CFrameWnd*>(a) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
    CMDIChildWnd* a = MDIGetActive();
    // With no child active, the answer comes from the frame's own active view, if it has one.
    return a ? a->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (!(GetStyle() & FWS_ADDTOTITLE)) return;
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    if (bAddToTitle && active && doc) {
        CString name = doc->GetTitle();
        // The number comes from the active child; this frame's own m_nWindow plays no part.
        if (active->m_nWindow > 0) {
            char num[16];
            std::snprintf(num, sizeof num, ":%d", active->m_nWindow);
            name += num;
        }
        UpdateFrameTitleForDocument(name);
    } else {
        UpdateFrameTitleForDocument(nullptr);
    }
}

// Takes the caller's menu first, then the active child's shared menu, then the frame's default
// one. The choice is kept in m_menuSource, so the idle update can rebuild the menu without
// choosing again.
void CMDIFrameWnd::OnUpdateFrameMenu(CMenu* hMenuAlt) {
    CMDIChildWnd* active = MDIGetActive();
    CMenu* source = hMenuAlt;
    if (!source && active && active->m_hMenuShared) source = active->m_hMenuShared;
    if (!source) source = m_hMenuDefault;
    m_menuSource = source;
    UpdateWindowMenu();
}

void CMDIFrameWnd::UpdateWindowMenu() {
    if (!m_menuSource) {
        SetMenu(nullptr);
        return;
    }
    // The frame shows m_currentMenu, assigned anew at each rebuild, and not the template's own
    // CMenu object, which the children of one template share.
    m_currentMenu = *m_menuSource;
    // The Window popup: the one with the window commands, else the one
    // before the last.
    CMenu* window = nullptr;
    for (auto& item : m_currentMenu.m_items) {
        if (!item.sub) continue;
        for (auto& sub : item.sub->m_items)
            if (sub.id == ID_WINDOW_CASCADE || sub.id == ID_WINDOW_TILE_HORZ ||
                sub.id == ID_WINDOW_ARRANGE || sub.id == ID_WINDOW_NEW)
                window = item.sub.get();
    }
    // Without such a popup the menu is shown with no list of children.
    if (window) {
        std::vector<CMDIChildWnd*> order = MDIChildren();
        std::sort(order.begin(), order.end(), [](CMDIChildWnd* a, CMDIChildWnd* b) {
            return a->m_creationOrder < b->m_creationOrder;
        });
        if (!order.empty()) window->AppendMenu(MF_SEPARATOR);
        CMDIChildWnd* active = MDIGetActive();
        // At most nine children are listed, so that each has a single digit as its mnemonic, from
        // "&1 " to "&9 ".
        for (size_t i = 0; i < order.size() && i < 9; ++i) {
            CString title;
            order[i]->GetWindowText(title);
            char prefix[8];
            std::snprintf(prefix, sizeof prefix, "&%zu ", i + 1);
            // The id is the base plus the position; OnWindowChild subtracts the base again to find
            // the child.
            window->AppendMenu(MF_STRING | (order[i] == active ? MF_CHECKED : 0),
                               AFX_IDM_FIRST_MDICHILD + i, CString(prefix) + title);
        }
    }
    SetMenu(&m_currentMenu);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI() {
    // The Window menu follows the children and their titles.
    std::string sig;
    // The signature joins the address and title of each child with the active child's address, so
    // opening, closing, renaming, restacking or activating one changes it.
    for (CMDIChildWnd* c : MDIChildren()) {
        CString t;
        c->GetWindowText(t);
        sig += std::to_string(reinterpret_cast<std::uintptr_t>(c)) + t.GetString() + "\n";
    }
    sig += std::to_string(reinterpret_cast<std::uintptr_t>(MDIGetActive()));
    // Rebuilding only on a change avoids replacing the menu at every idle pass. While there is no
    // source the signature is not stored, so the rebuild still happens once a menu arrives.
    if (sig != m_windowMenuSignature && m_menuSource) {
        m_windowMenuSignature = sig;
        UpdateWindowMenu();
    }
    CFrameWnd::OnIdleUpdateCmdUI();
    // The active child's own bars are updated with the child as the target, so their commands are
    // routed from the child and not from this frame.
    if (CMDIChildWnd* a = MDIGetActive())
        for (CControlBar* bar : std::vector<CControlBar*>(a->m_bars))
            if (CWnd::IsWindow(bar) && (bar->GetStyle() & WS_VISIBLE)) bar->OnUpdateCmdUI(a, TRUE);
}

void CFrameWnd::PostNcDestroy() {
    // A frame must therefore be made with new, and nothing may use it once its window is
    // destroyed.
    delete this;
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) {
    // The base call sizes the client first; the maximized children below take their size from it.
    CFrameWnd::RecalcLayout(bNotify);
    // Maximised children follow the client's size.
    if (CWnd* client = MDIClient()) {
        CRect r;
        client->GetClientRect(&r);
        for (CMDIChildWnd* c : MDIChildren())
            if (c->IsZoomed()) c->MoveWindow(0, 0, r.Width(), r.Height());
    }
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active child frame (its view, its document, itself), then this
    // frame and the application.
    CMDIChildWnd* active = MDIGetActive();
    // The child stops short of the application, so this frame's handlers still come before the
    // application's.
    if (active && active->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
        CMDIChildWnd* active = MDIGetActive();
        // The child's table is tried before the frame's own, so a document type can give a key its
        // own meaning. The command is still sent to this frame, which routes it to the active
        // child.
        if (active && active->m_hAccelShared &&
            TranslateAccelerator(m_hWnd, active->m_hAccelShared, pMsg))
            return TRUE;
        if (m_hAccelTable && TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg)) return TRUE;
    }
    if (pMsg->message == WM_SYSKEYDOWN &&
        fw::detail::OpenMenuByMnemonic(this, static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return FALSE;
}

void CMDIFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CFrameWnd::OnSize(nType, cx, cy);
}

void CMDIFrameWnd::OnClose() {
    CFrameWnd::OnClose();
}

// ---------------------------------------------------------------------------
// CMDIChildWnd

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_DESTROY()
ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

namespace {
int g_creationCounter = 0;
}

CMDIChildWnd::CMDIChildWnd() {
    // Numbers only rise and are shared by all MDI children of the program, so sorting by them
    // gives the order of creation whatever the stacking is.
    m_creationOrder = ++g_creationCounter;
}
CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // Replaces the base version, which would fit the frame to the whole screen when it has no
    // parent.
    cs.style |= WS_CHILD;
    return TRUE;
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    // CreateNewFrame passes no parent, so a template's frames find their place through the
    // application's main window.
    if (!pParentWnd) pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!pParentWnd || !pParentWnd->MDIClient()) return FALSE;
    CWnd* client = pParentWnd->MDIClient();
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    CRect r = rect;
    if (IsDefaultRect(rect)) {
        // Three quarters of the client area (PreCreateWindow may choose),
        // then the next cascade place for that size.
        CRect area;
        client->GetClientRect(&area);
        // A client of 1000 by 800 gives 750 by 600; a small client still gives at least 200 by
        // 150.
        r = CRect(0, 0, std::max(200, area.Width() * 3 / 4), std::max(150, area.Height() * 3 / 4));
    }
    BOOL maximized = FALSE;
    // Asked before this child exists, so the answer is about the child that is active now; a new
    // visible child follows its maximized state.
    pParentWnd->MDIGetActive(&maximized);
    m_pCreateContext = pContext;
    // Hidden until activated, so the frame never shows half made.
    BOOL ok = CreateEx(0, lpszClassName, lpszWindowName, (dwStyle | WS_CHILD) & ~WS_VISIBLE, r,
                       client, 0, pContext);
    m_pCreateContext = nullptr;
    if (!ok) return FALSE;
    // Only a default rectangle is cascaded, and only after creation, when PreCreateWindow has had
    // its say about the size.
    if (IsDefaultRect(rect)) fw::PlaceCascaded(this, pParentWnd->m_cascadeStep);
    if (dwStyle & WS_VISIBLE) {
        ShowWindow(maximized || (dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
        // A child created hidden is not activated here; ActivateFrame does that later.
        pParentWnd->MDIActivate(this);
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    const std::string t = FrameTitleOf(nIDResource);
    auto* frame = dynamic_cast<CMDIFrameWnd*>(pParentWnd);
    if (pContext && pContext->m_pNewDocTemplate) {
        // Borrowed from the template, which has to outlive the frame. They are set before the
        // child is first activated, because activation is when the main frame looks for its menu.
        m_hMenuShared = pContext->m_pNewDocTemplate->m_hMenuShared;
        m_hAccelShared = static_cast<HACCEL>(pContext->m_pNewDocTemplate->m_hAccelTable);
    }
    // Hidden until InitialUpdateFrame shows it.
    if (!Create(nullptr, t.c_str(), (dwDefaultStyle | WS_CHILD) & ~WS_VISIBLE, rectDefault, frame,
                pContext))
        return FALSE;
    return TRUE;
}

// Two steps up: the child's parent is the client window, and the client's parent is the main
// frame. Gives null when either is missing.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    CWnd* client = m_pParent;
    return client ? dynamic_cast<CMDIFrameWnd*>(client->m_pParent) : nullptr;
}

void CMDIChildWnd::MDIActivate() {
    if (CMDIFrameWnd* f = GetMDIFrame()) f->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize() {
    ShowWindow(SW_SHOWMAXIMIZED);
}
void CMDIChildWnd::MDIRestore() {
    ShowWindow(SW_RESTORE);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    CMDIFrameWnd* f = GetMDIFrame();
    BOOL maximized = FALSE;
    // Read before the activation below, while the previously active child can still tell whether
    // children are being shown maximized.
    if (f) f->MDIGetActive(&maximized);
    if (nCmdShow == -1)
        nCmdShow = maximized ? SW_SHOWMAXIMIZED : (IsIconic() ? SW_RESTORE : SW_SHOW);
    ShowWindow(nCmdShow);
    if (f) f->MDIActivate(this);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
    // The frame shows the document and window number; the main frame follows.
    if (CMDIFrameWnd* f = GetMDIFrame()) f->OnUpdateFrameTitle(bAddToTitle);
}

// The menu bar belongs to the main frame, so the request goes there; the main frame then picks the
// active child's shared menu.
void CMDIChildWnd::OnUpdateFrameMenu(CMenu* hMenuAlt) {
    if (CMDIFrameWnd* f = GetMDIFrame()) f->OnUpdateFrameMenu(hMenuAlt);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
    // Accelerators are the MDI frame's business (it knows the active child).
    (void)pMsg;
    return FALSE;
}

CRect CMDIChildWnd::GetClientAreaInWindow() const {
    return CWnd::GetClientAreaInWindow();
}

void CMDIChildWnd::DrawNonClient() {
    CWnd::DrawNonClient();
}

void CMDIChildWnd::OnDestroy() {
    // Looked up before the base handler runs, so it does not depend on what that handler leaves of
    // the parent link.
    CMDIFrameWnd* f = GetMDIFrame();
    CFrameWnd::OnDestroy();
    if (f && f->m_pActiveChild == this) {
        // Cleared before the next child is activated, so MDIActivate sees no old child and sends
        // the dying one no message.
        f->m_pActiveChild = nullptr;
        // The next child up becomes active.
        CMDIChildWnd* next = nullptr;
        // The list runs from bottom to top and the last match is kept, so the uppermost visible
        // child is chosen.
        for (CMDIChildWnd* c : f->MDIChildren())
            if (c != this && CWnd::IsWindow(c) && (c->GetStyle() & WS_VISIBLE)) next = c;
        f->MDIActivate(next);
        // With no child left, MDIActivate(nullptr) returns at once because the active child is
        // already null, so the menu and title have to be reset here.
        if (!next) {
            f->OnUpdateFrameMenu(nullptr);
            f->OnUpdateFrameTitle(TRUE);
        }
    }
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd*, CWnd*) {
    // Passes the change on to the child's active view; when the child loses activation, the view
    // that takes over is given as null.
    if (CWnd::IsWindow(m_pViewActive))
        m_pViewActive->OnActivateView(bActivate, bActivate ? m_pViewActive : nullptr,
                                      m_pViewActive);
    // The caption looks different for an active child, so the child is redrawn either way.
    if (CWnd::IsWindow(this)) fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
}
