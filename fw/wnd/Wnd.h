// Windows and message routing: CCmdTarget with its message map, the window
// tree (CWnd), command-UI updates (CCmdUI) and the message queue.
//
// Message maps are tables of entries, one table per class, chained to the
// base class's table:
//
//   class CMyView : public CView { ... DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyView, CView)
//       ON_WM_LBUTTONDOWN()
//       ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
//       ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
//       ON_MESSAGE(WM_USER + 10, OnMyMessage)
//   END_MESSAGE_MAP()
//
// An entry is {message, code, first id, last id, handler}; the handler is a
// plain function that casts the target to the class whose table holds the
// entry and calls the member with the message's arguments unpacked.  Other
// layers add entry macros of their own the same way (FW_MSG_ENTRY).
//
// Only the UI thread touches windows.  PostMessage (and fw::PostToUiThread)
// may be called from any thread; everything else asserts the UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/CObject.h"
#include "fw/core/CString.h"
#include "fw/core/types.h"
#include "fw/wnd/Messages.h"

class CWnd;
class CCmdTarget;
class CCmdUI;
class CMenu;
class CScrollBar;
class CDC;
class CFrameWnd;
struct CCreateContext;

using HWND = CWnd*; // a window handle is the window itself
struct HCURSOR__;
using HCURSOR = const HCURSOR__*;
using HICON = const void*;
using HMENU = CMenu*;
struct HDROP__;
using HDROP = HDROP__*;

namespace fw {
// Key and button state as of an input message (GetKeyState answers for the
// message being handled, not for input still queued).
struct KeySnapshot {
    BYTE keys[256] = {};
    bool caps = false, num = false;
};
} // namespace fw

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{};
    std::shared_ptr<const fw::KeySnapshot> fwKeys; // set on input messages
};

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0, cx = 0, y = 0, x = 0;
    LONG style = 0;
    LPCTSTR lpszName = nullptr;
    LPCTSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

struct SCROLLINFO;
using LPSCROLLINFO = SCROLLINFO*;
struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    POINT ptMinPosition{};
    POINT ptMaxPosition{};
    RECT rcNormalPosition{};
};

// ---------------------------------------------------------------------------
// Message maps.

namespace fw {
// What a message-map handler gets: the message and, for commands and
// command-UI updates, the id and the extra pointer (CCmdUI*, NMHDR*).
struct MsgArgs {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;
    int nCode = 0;
    void* pExtra = nullptr;
    LRESULT* pResult = nullptr; // WM_NOTIFY's result
};
using MsgHandler = LRESULT (*)(CCmdTarget* target, const MsgArgs& args);
} // namespace fw

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // WM_COMMAND for commands and command-UI entries
    int nCode;     // CN_COMMAND, CN_UPDATE_COMMAND_UI or a control notification
    UINT nID;      // first id of the range (0 for window messages)
    UINT nLastID;  // last id of the range
    fw::MsgHandler pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries; // ends with an entry whose pfn is null
};

#define DECLARE_MESSAGE_MAP()                                                                      \
  protected:                                                                                       \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;                                              \
                                                                                                   \
  private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, 0, nullptr }                                                                        \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};  \
    return &messageMap;                                                                            \
    }

// A raw entry: `body` is an expression using `self` (ThisClass*) and `a`
// (const fw::MsgArgs&) that yields the LRESULT.
#define FW_MSG_ENTRY(msg, code, id, lastId, body)                                                  \
    {(msg), (code), static_cast<UINT>(id), static_cast<UINT>(lastId),                              \
     [](CCmdTarget* t, const fw::MsgArgs& a) -> LRESULT {                                          \
         [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(t);                            \
         [[maybe_unused]] const fw::MsgArgs& args = a;                                             \
         return body;                                                                              \
     }},

#define FW_VOID(call) ((call), LRESULT(0))
#define FW_HANDLED(call) ((call), LRESULT(1))

// Command handlers yield 1 (handled); an ON_COMMAND_EX handler returns BOOL
// and FALSE passes the command on along the route.
#define ON_COMMAND(id, fn) FW_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, FW_HANDLED(self->fn()))
#define ON_COMMAND_RANGE(id, idLast, fn)                                                           \
    FW_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, FW_HANDLED(self->fn(args.nID)))
#define ON_COMMAND_EX(id, fn)                                                                      \
    FW_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, LRESULT(self->fn(args.nID) != 0))
#define ON_COMMAND_EX_RANGE(id, idLast, fn)                                                        \
    FW_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, LRESULT(self->fn(args.nID) != 0))
#define ON_UPDATE_COMMAND_UI(id, fn)                                                               \
    FW_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id,                                         \
                 FW_VOID(self->fn(static_cast<CCmdUI*>(args.pExtra))))
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn)                                                 \
    FW_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast,                                     \
                 FW_VOID(self->fn(static_cast<CCmdUI*>(args.pExtra))))
// A control notification (WM_COMMAND with a code) from the child with the id.
#define ON_CONTROL(code, id, fn)                                                                   \
    FW_MSG_ENTRY(WM_COMMAND, static_cast<int>(code), id, id, FW_HANDLED(self->fn()))
#define ON_CONTROL_RANGE(code, id, idLast, fn)                                                     \
    FW_MSG_ENTRY(WM_COMMAND, static_cast<int>(code), id, idLast, FW_HANDLED(self->fn(args.nID)))
// WM_NOTIFY from the child with the id: void fn(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, fn)                                                                    \
    FW_MSG_ENTRY(WM_NOTIFY, static_cast<int>(code), id, id,                                        \
                 FW_VOID(self->fn(static_cast<NMHDR*>(args.pExtra), args.pResult)))
// LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(msg, fn) FW_MSG_ENTRY(msg, 0, 0, 0, LRESULT(self->fn(args.wParam, args.lParam)))

#define FW_POINT_ARG                                                                               \
    CPoint(static_cast<short>(LOWORD(args.lParam)), static_cast<short>(HIWORD(args.lParam)))

#define ON_WM_CREATE()                                                                             \
    FW_MSG_ENTRY(WM_CREATE, 0, 0, 0,                                                               \
                 LRESULT(self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(args.lParam))))
#define ON_WM_DESTROY() FW_MSG_ENTRY(WM_DESTROY, 0, 0, 0, FW_VOID(self->OnDestroy()))
#define ON_WM_NCDESTROY() FW_MSG_ENTRY(WM_NCDESTROY, 0, 0, 0, FW_VOID(self->OnNcDestroy()))
#define ON_WM_CLOSE() FW_MSG_ENTRY(WM_CLOSE, 0, 0, 0, FW_VOID(self->OnClose()))
#define ON_WM_PAINT() FW_MSG_ENTRY(WM_PAINT, 0, 0, 0, FW_VOID(self->OnPaint()))
#define ON_WM_ERASEBKGND()                                                                         \
    FW_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0,                                                           \
                 LRESULT(self->OnEraseBkgnd(reinterpret_cast<CDC*>(args.wParam))))
#define ON_WM_SIZE()                                                                               \
    FW_MSG_ENTRY(WM_SIZE, 0, 0, 0,                                                                 \
                 FW_VOID(self->OnSize(static_cast<UINT>(args.wParam), LOWORD(args.lParam),         \
                                      HIWORD(args.lParam))))
#define ON_WM_MOVE()                                                                               \
    FW_MSG_ENTRY(WM_MOVE, 0, 0, 0,                                                                 \
                 FW_VOID(self->OnMove(static_cast<short>(LOWORD(args.lParam)),                     \
                                      static_cast<short>(HIWORD(args.lParam)))))
#define ON_WM_SHOWWINDOW()                                                                         \
    FW_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0,                                                           \
                 FW_VOID(self->OnShowWindow(static_cast<BOOL>(args.wParam),                        \
                                            static_cast<UINT>(args.lParam))))
#define ON_WM_TIMER()                                                                              \
    FW_MSG_ENTRY(WM_TIMER, 0, 0, 0, FW_VOID(self->OnTimer(static_cast<UINT_PTR>(args.wParam))))
#define ON_WM_GETMINMAXINFO()                                                                      \
    FW_MSG_ENTRY(WM_GETMINMAXINFO, 0, 0, 0,                                                        \
                 FW_VOID(self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(args.lParam))))
#define FW_MOUSE_ENTRY(msg, fn)                                                                    \
    FW_MSG_ENTRY(msg, 0, 0, 0, FW_VOID(self->fn(static_cast<UINT>(args.wParam), FW_POINT_ARG)))
#define ON_WM_MOUSEMOVE() FW_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() FW_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() FW_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() FW_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() FW_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() FW_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() FW_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() FW_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() FW_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) with pt in screen coordinates.
#define ON_WM_MOUSEWHEEL()                                                                         \
    FW_MSG_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                           \
                 LRESULT(self->OnMouseWheel(                                                       \
                     LOWORD(args.wParam), static_cast<short>(HIWORD(args.wParam)), FW_POINT_ARG)))
#define FW_KEY_ENTRY(msg, fn)                                                                      \
    FW_MSG_ENTRY(msg, 0, 0, 0,                                                                     \
                 FW_VOID(self->fn(static_cast<UINT>(args.wParam), LOWORD(args.lParam),             \
                                  HIWORD(args.lParam))))
#define ON_WM_KEYDOWN() FW_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() FW_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() FW_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() FW_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SETFOCUS()                                                                           \
    FW_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0,                                                             \
                 FW_VOID(self->OnSetFocus(reinterpret_cast<CWnd*>(args.wParam))))
#define ON_WM_KILLFOCUS()                                                                          \
    FW_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0,                                                            \
                 FW_VOID(self->OnKillFocus(reinterpret_cast<CWnd*>(args.wParam))))
#define FW_SCROLL_ENTRY(msg, fn)                                                                   \
    FW_MSG_ENTRY(msg, 0, 0, 0,                                                                     \
                 FW_VOID(self->fn(LOWORD(args.wParam),                                             \
                                  static_cast<UINT>(static_cast<short>(HIWORD(args.wParam))),      \
                                  reinterpret_cast<CScrollBar*>(args.lParam))))
#define ON_WM_HSCROLL() FW_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() FW_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
// void OnContextMenu(CWnd* pWnd, CPoint screenPoint)
#define ON_WM_CONTEXTMENU()                                                                        \
    FW_MSG_ENTRY(WM_CONTEXTMENU, 0, 0, 0,                                                          \
                 FW_VOID(self->OnContextMenu(reinterpret_cast<CWnd*>(args.wParam), FW_POINT_ARG)))
#define ON_WM_DROPFILES()                                                                          \
    FW_MSG_ENTRY(WM_DROPFILES, 0, 0, 0,                                                            \
                 FW_VOID(self->OnDropFiles(reinterpret_cast<HDROP>(args.wParam))))
// BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
#define ON_WM_SETCURSOR()                                                                          \
    FW_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                            \
                 LRESULT(self->OnSetCursor(reinterpret_cast<CWnd*>(args.wParam),                   \
                                           LOWORD(args.lParam), HIWORD(args.lParam))))
#define ON_WM_CAPTURECHANGED()                                                                     \
    FW_MSG_ENTRY(WM_CAPTURECHANGED, 0, 0, 0,                                                       \
                 FW_VOID(self->OnCaptureChanged(reinterpret_cast<CWnd*>(args.lParam))))
// void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
#define ON_WM_MDIACTIVATE()                                                                        \
    FW_MSG_ENTRY(WM_MDIACTIVATE, 0, 0, 0,                                                          \
                 FW_VOID(self->OnMDIActivate(reinterpret_cast<CWnd*>(args.lParam) == self,         \
                                             reinterpret_cast<CWnd*>(args.lParam),                 \
                                             reinterpret_cast<CWnd*>(args.wParam))))

// ---------------------------------------------------------------------------

struct AFX_CMDHANDLERINFO;

// The base of everything that receives commands: windows, documents, the
// application.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
  public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Looks the command (or its command-UI update, nCode CN_UPDATE_COMMAND_UI
    // with pExtra the CCmdUI) up in this object's message map and runs the
    // handler.  Classes that route further (views to documents, frames to
    // views, ...) override it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor while a long operation runs.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

  protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // The entry for the message (and, for commands, code and id) in this
    // class's table or one of its bases', or null.
    const AFX_MSGMAP_ENTRY* FindEntry(UINT message, int nCode, UINT nID) const;
    friend class CWnd;
};

// Set by OnCmdMsg callers that only ask whether someone handles a command.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

// Enables, checks and names one menu item, toolbar button or status pane
// during the idle-time update.  DoUpdate routes CN_UPDATE_COMMAND_UI; an id
// with neither an update handler nor a command handler is disabled when
// bDisableIfNoHndler is set.
class CCmdUI {
  public:
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr; // the toolbar or status bar, when it is one
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;
    CMenu* m_pParentMenu = nullptr;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // What the handlers set (the base class records, subclasses apply).
    bool m_enabled = true;
    int m_check = 0;
    bool m_radio = false;
    bool m_textSet = false;
    CString m_text;
};

// ---------------------------------------------------------------------------

// A window: a node of the window tree with rectangle, style, title, id and a
// message map.  A child's rectangle is kept relative to its parent's client
// area; top-level windows are in screen coordinates.
class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
  public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr; // this while the window exists
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    static CWnd* FromHandle(HWND h) { return h; }
    static CWnd* FromHandlePermanent(HWND h) { return h; }
    // True while the window exists (not destroyed).
    static bool IsWindow(const CWnd* w);

    // Creation.  The class name may come from AfxRegisterWndClass (it gives
    // the class style, e.g. CS_DBLCLKS, cursor and background) or be null.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, UINT_PTR nIDorHMenu,
                  void* lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam = nullptr);
    virtual BOOL DestroyWindow();
    // Called after the window is gone (WM_NCDESTROY); windows that delete
    // themselves do it here.
    virtual void PostNcDestroy() {}

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0); // any thread
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Calls PreTranslateMessage from the window up to (and including) stop.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // The default processing of the message being handled.
    LRESULT Default();
    // The message being handled on the UI thread (null outside handlers).
    static const MSG* GetCurrentMessage();

    // Tree and geometry.
    CWnd* GetParent() const { return m_pParent; }
    CWnd* GetOwner() const { return m_pOwner ? m_pOwner : m_pParent; }
    void SetOwner(CWnd* owner) { m_pOwner = owner; }
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetTopLevelParent() const;
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    const std::vector<CWnd*>& GetChildren() const { return m_children; } // bottom to top
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetTopWindow() const { return m_children.empty() ? nullptr : m_children.back(); }
    CWnd* GetNextWindow(UINT nFlag = 2 /*GW_HWNDNEXT*/) const { return GetWindow(nFlag); }
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const { return static_cast<int>(m_nID); }
    int SetDlgCtrlID(int nID);
    void GetWindowRect(LPRECT lpRect) const; // screen coordinates
    void GetClientRect(LPRECT lpRect) const; // client coordinates (0, 0 top left)
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void BringWindowToTop();
    CWnd* ChildWindowFromPoint(POINT clientPoint) const;
    static CWnd* WindowFromPoint(POINT screenPoint);
    // Client area inside the border, caption, menu bar and scroll bars, in
    // window coordinates (the window's own top left is 0, 0).
    virtual CRect GetClientAreaInWindow() const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);

    // State.
    DWORD GetStyle() const { return m_dwStyle; }
    DWORD GetExStyle() const { return m_dwExStyle; }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const; // this window and all its ancestors visible
    BOOL IsIconic() const { return (m_dwStyle & WS_MINIMIZE) != 0; }
    BOOL IsZoomed() const { return (m_dwStyle & WS_MAXIMIZE) != 0; }
    BOOL EnableWindow(BOOL bEnable = TRUE); // returns TRUE when it was disabled
    BOOL IsWindowEnabled() const { return (m_dwStyle & WS_DISABLED) == 0; }
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const { rString = m_windowText; }
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    int GetWindowTextLength() const { return m_windowText.GetLength(); }
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static BOOL ReleaseCapture();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    BOOL SetForegroundWindow() {
        SetActiveWindow();
        return TRUE;
    }
    static CWnd* GetForegroundWindow() { return GetActiveWindow(); }
    void DragAcceptFiles(BOOL bAccept = TRUE);
    // Input method (text input) for this window while it has the focus; the
    // schematic view turns it off.
    void EnableTextInput(BOOL bEnable);
    bool WantsTextInput() const { return m_textInput; }

    // Painting.  The update region is a rectangle (the union of what was
    // invalidated); painting happens when the queue is empty or on
    // UpdateWindow.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE); // client coordinates; null = all
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) const;
    // Draws the non-client parts fw owns (border, caption, scroll bars).
    virtual void DrawNonClient();
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr,
                      LPCRECT lpClipRect = nullptr);

    // Timers: WM_TIMER with the id every nElapse ms of the loop clock.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Scroll bars drawn as part of the window (WS_HSCROLL / WS_VSCROLL).
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
    int GetScrollLimit(int nBar) const;
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;

    // Menus (top-level frames).
    CMenu* GetMenu() const { return m_pMenu; }
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();

    // Message boxes owned by this window (through the dialog layer).
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = 0);

    // The window's class information.
    UINT GetClassStyle() const { return m_classStyle; }
    HCURSOR GetClassCursor() const { return m_classCursor; }

    // Handlers of the framework's messages (entries ON_WM_*).  Each does the
    // default processing unless a class gives it more to do.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcDestroy();
    void OnClose();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnTimer(UINT_PTR nIDEvent);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnMButtonUp(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnDropFiles(HDROP hDropInfo);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnCaptureChanged(CWnd* pWnd);
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    // This object takes over an existing window: its tree position,
    // rectangle, style, children and state; from then on the window's
    // messages go through this object's message map.  The old object is left
    // without a window.
    BOOL SubclassWindow(HWND hWnd);

    // Modal loops (dialogs, tracked menus): pumps messages until
    // EndModalLoop; input outside this window's tree is ignored meanwhile.
    // Returns the code given to EndModalLoop, or -1 when the program quits
    // or the host will deliver no more input.
    int RunModalLoop(DWORD dwFlags = 0);
    void EndModalLoop(int nResult);
    bool IsInModalLoop() const { return m_modalActive; }

  protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

  public:
    // Internal state, used by the framework's own windows.
    CWnd* m_pParent = nullptr;
    CWnd* m_pOwner = nullptr;
    std::vector<CWnd*> m_children;
    CRect m_rect; // relative to the parent's client area (screen for top-level windows)
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    CString m_windowText;
    UINT m_nID = 0;
    CMenu* m_pMenu = nullptr;
    UINT m_classStyle = CS_DBLCLKS;
    HCURSOR m_classCursor = nullptr;
    COLORREF m_classBackground = RGB(255, 255, 255);
    bool m_hasBackground = true;
    bool m_textInput = true;
    bool m_acceptFiles = false;
    CRect m_updateRect; // client coordinates; empty when valid
    bool m_erasePending = false;
    struct ScrollBarState {
        int nMin = 0, nMax = 0, nPos = 0, nTrackPos = 0;
        UINT nPage = 0;
        bool shown = true;
    } m_scroll[2];
    bool m_scrollAlwaysShown[2] = {false, false};
    CRect m_restoreRect;   // the rectangle before maximising
    CRect m_minimizedFrom; // the rectangle before minimising
    bool m_minimizedZoomed = false;
    bool m_modalActive = false;
    int m_modalResult = -1;
    bool m_destroying = false;

    // Shows or hides the scroll bars whose range no longer needs them.
    void UpdateScrollVisibility(int nBar);

  private:
    void Unlink();
};

// ---------------------------------------------------------------------------
// Free functions of the window layer.

// Registers a window class by its style, cursor, background and icon and
// returns its name ("Afx:..." as the name is of no use to the program).  The
// background is a brush handle from the drawing layer or a stock brush index
// (fw::WndClassBackground) and may be null.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                            const void* hbrBackground = nullptr, HICON hIcon = nullptr);

// Cursors.  LoadCursor takes a resource id (MAKEINTRESOURCE) of the
// program's own cursors (see fw/wnd/Cursor.h for the registry of images) or
// a standard id; SetCursor returns the previous cursor.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int x, int y); // moves the pointer where the host can warp it
int ShowCursor(BOOL bShow);

// Key and button state from the input seen so far: bit 0x8000 while down,
// bit 1 toggled (caps lock and num lock).
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int vKey);

// Dropped files of a WM_DROPFILES message.  iFile 0xFFFFFFFF gives the
// count; a null buffer the length of the name.  Names are the paths as the
// file system spells them (UTF-8 bytes), so they open as they are; a name
// longer than the buffer is cut to cch - 1 bytes.
UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
BOOL DragQueryPoint(HDROP hDrop, LPPOINT lppt);
void DragFinish(HDROP hDrop);

// Time of the loop clock in ms (the host's; the headless host's clock moves
// only when told to).
DWORD GetTickCount();
DWORD GetMessageTime();
// Double-click time and distance.
UINT GetDoubleClickTime();

// Posts WM_QUIT: the message loop ends with the code.
void PostQuitMessage(int nExitCode);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND hWnd);

namespace fw {

// The thread that runs windows: the first thread to create a window or to
// run the loop (tests may set it).
void SetUiThread();
bool IsUiThread();

// Runs fn on the UI thread after the message being handled (from any thread).
void PostToUiThread(std::function<void()> fn);

// True while a WM_PAINT handler runs (boxes must then wait their turn).
bool IsPainting();

// One message from the queue (or a synthesised paint or timer message when
// the queue is empty): fills msg and returns true, false when there is
// nothing to do.  Host events are turned into messages first.
bool PeekMessage(MSG& msg, bool remove = true);
// Translates and dispatches one message (with PreTranslateMessage through
// the application).
void DispatchMessage(MSG& msg);
// Handles every queued message, pending paints and timers that are due,
// then the idle update, until nothing is left.  Returns false once WM_QUIT
// was seen (the quit stays pending for the loop).
bool PumpUntilIdle();
bool QuitPosted();
int QuitCode();
// Clears the quit flag (a new loop after the old one ended, tests).
void ResetQuit();

// PreTranslateMessage (through the application), translation of control
// keys into WM_CHAR, and dispatch.
void ProcessMessage(MSG& msg);
// The idle-time work: the application's OnIdle (command-UI updates of
// menus and bars), then repainting.
void RunIdle();
// Waits for the next host event or timer and turns it into messages;
// false when the host will deliver no more input.
bool WaitForWork();
bool HostHasNoMoreInput();

// Paints every window with a non-empty update region now.
void PaintPendingWindows();

// Converts typed text (UTF-8) to the CP932 bytes of WM_CHAR; without it
// only ASCII text is delivered.
void SetTextToCp932(std::function<std::string(const std::string& utf8)> conv);

// The top-level windows, bottom to top.
const std::vector<CWnd*>& TopLevelWindows();

} // namespace fw
