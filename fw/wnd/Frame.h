// Frame windows: CFrameWnd (menu, accelerators, control bars, the active
// view and command routing to it), the MDI main frame CMDIFrameWnd with its
// client area, child numbering and Window menu, the MDI child frame
// CMDIChildWnd, and the toolbar and status bar.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fw/core/CString.h"
#include "fw/gdi/Surface.h"
#include "fw/wnd/DocView.h"
#include "fw/wnd/Menu.h"
#include "fw/wnd/Wnd.h"

class CControlBar;
class CStatusBar;
class CMDIChildWnd;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
  public:
    static const CRect rectDefault; // CW_USEDEFAULT: the frame picks a place
    CFrameWnd();
    ~CFrameWnd() override;

    // The frame's title, menu and accelerators from the resource id (the
    // string resource's first '\n' field is the title).
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, UINT nMenuId = 0,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

    // Views and documents.
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame() { return this; }
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnSetPreviewMode(BOOL, void*) {}

    // Title.
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
    CString GetTitle() const { return m_strTitle; }
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    CString m_strTitle;
    int m_nWindow = 0; // the window number among the document's frames (0: the only one)

    // Layout and bars.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    void EnableDocking(DWORD) {}
    void DockControlBar(CControlBar*, UINT = 0, LPCRECT = nullptr) {}
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    CWnd* GetMessageBar();
    // The area left for the view or the MDI client (client coordinates).
    CRect LayoutArea() const;

    // Menus and accelerators.
    CMenu* m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    BOOL m_bAutoMenuEnable = TRUE;
    void LoadAccelTable(UINT id) { m_hAccelTable = LoadAccelerators(nullptr, id); }
    // The menu shown in the bar (the frame's own or the active document's).
    virtual void OnUpdateFrameMenu(CMenu* hMenuAlt);

    // The idle-time command-UI update of the menu bar and the control bars.
    virtual void OnIdleUpdateCmdUI();
    // Command-UI update of every item of a popup, routed through this frame.
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CRect GetClientAreaInWindow() const override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnDropFiles(HDROP hDropInfo);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitMenuPopupMsg(WPARAM wParam, LPARAM lParam);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    BOOL OnBarCheck(UINT nID);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    std::vector<CControlBar*> m_bars; // registered by the bars themselves
    // Frames are made with new and delete themselves with their window.
    void PostNcDestroy() override;

  protected:
    CView* m_pViewActive = nullptr;
    CCreateContext* m_pCreateContext = nullptr;
    CString m_messageText;
    DECLARE_MESSAGE_MAP()
};

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
  public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL CreateClient(LPCREATESTRUCT lpcs, CMenu* pWindowMenu);
    // The client area window (the one a program class may have subclassed).
    CWnd* MDIClient() const;
    HWND m_hWndMDIClient = nullptr;

    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDINext();
    void MDIPrev();
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDICascade();
    void MDITile(int nType = 0); // 0 vertical (side by side), 1 horizontal
    void MDIIconArrange();
    // The child frames, bottom to top.
    std::vector<CMDIChildWnd*> MDIChildren() const;

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void OnUpdateFrameMenu(CMenu* hMenuAlt) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnWindowCascade() { MDICascade(); }
    void OnWindowTileHorz() { MDITile(1); }
    void OnWindowTileVert() { MDITile(0); }
    void OnWindowArrange() { MDIIconArrange(); }
    void OnWindowNew();
    void OnNextPane() { MDINext(); }
    void OnPrevPane() { MDIPrev(); }
    void OnWindowChild(UINT nID);
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    // Rebuilds the child entries at the end of the Window menu.
    void UpdateWindowMenu();
    void OnIdleUpdateCmdUI() override;

  protected:
    std::unique_ptr<CWnd> m_ownClient; // the client window fw made
    CMenu m_currentMenu;               // the bar's menu with the Window list
    CMenu* m_menuSource = nullptr;
    CMDIChildWnd* m_pActiveChild = nullptr;
    int m_cascadeStep = 0;
    std::string m_windowMenuSignature;
    friend class CMDIChildWnd;
    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
  public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    BOOL LoadFrame(UINT nIDResource,
                   DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW |
                                          FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                CCreateContext* pContext = nullptr);
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy() { DestroyWindow(); }
    void MDIMaximize();
    void MDIRestore();
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawNonClient() override;
    CRect GetClientAreaInWindow() const override;
    void OnUpdateFrameMenu(CMenu* hMenuAlt) override;

    void OnDestroy();
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    CMenu* m_hMenuShared = nullptr; // the template's menu for this child's document
    HACCEL m_hAccelShared = nullptr;
    int m_creationOrder = 0; // the Window menu lists children in this order

  protected:
    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
  public:
    CControlBar();
    ~CControlBar() override;
    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
    void EnableDocking(DWORD) {}
    // Height (or width) the bar takes in its frame.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    CFrameWnd* GetDockingFrame() const { return m_pDockFrame; }
    BOOL IsVisible() const { return (GetStyle() & WS_VISIBLE) != 0; }

  protected:
    void Attach(CWnd* parent);
    DWORD m_dwBarStyle = 0;
    CFrameWnd* m_pDockFrame = nullptr;
};

// A toolbar resource: the button bitmap (buttons side by side, each
// bitmapSize wide) and the command ids, ID_SEPARATOR for a gap.
namespace fw {
struct ToolBarRes {
    CSize buttonImage{16, 15};
    std::vector<UINT> ids;
    std::shared_ptr<Surface> bitmap; // may be null (plain buttons)
};
void RegisterToolBarResource(UINT id, ToolBarRes res);
} // namespace fw

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
  public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT nIDResource);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetBitmap(std::shared_ptr<fw::Surface> bitmap, CSize image);
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    // The tooltip of the button under the mouse ("" when none).
    const CString& CurrentTip() const { return m_tip; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    ~CToolBar() override;

  protected:
    struct Button {
        UINT id;
        UINT style; // TBBS_*
        int image;
    };
    int HitButton(CPoint point) const;
    std::vector<Button> m_buttons;
    std::shared_ptr<fw::Surface> m_bitmap;
    CSize m_imageSize{16, 15};
    int m_pressed = -1, m_hot = -1;
    CString m_tip;
    std::unique_ptr<CWnd> m_tipWnd; // the tooltip while it shows
    void HideTip();
    DECLARE_MESSAGE_MAP()
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
  public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT nID = AFX_IDW_STATUS_BAR) {
        (void)dwCtrlStyle;
        return Create(pParentWnd, dwStyle, nID);
    }
    // Pane 0 (ID_SEPARATOR) stretches; indicator panes take their text's width.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    // Pane 0 is the message pane.
    void SetWindowText(LPCTSTR lpszText) { SetPaneText(0, lpszText); }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnPaint();
    // The status bar's font's average character width.
    int AverageCharWidth() const;

  protected:
    struct Pane {
        UINT id;
        UINT style;
        int width;
        CString text;
        bool enabled = true;
    };
    std::vector<Pane> m_panes;
    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------

namespace fw {
// The frame windows of the program, for scripts and idle updates.
std::vector<CFrameWnd*> AllFrames();
} // namespace fw
