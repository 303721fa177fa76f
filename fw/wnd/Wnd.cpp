// CWnd: creation and destruction, the tree and its geometry, state, scroll
// bars, timers and message dispatch through the message map.
#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fw/gdi/CDC.h"
#include "fw/gdi/GdiObjects.h"
#include "fw/wnd/BoxQueue.h"
#include "fw/wnd/Frame.h"
#include "fw/wnd/FrameTracking.h"
#include "fw/wnd/Look.h"
#include "fw/wnd/ScrollBars.h"
#include "fw/wnd/WndDC.h"
#include "fw/wnd/WndState.h"

using fw::detail::State;

// A CWnd is its own window handle: creation sets m_hWnd to the object and enters it in the shared
// State, which holds the live windows, the top-level list, focus, capture, timers and queue.
// Messages pass through SendMessage to WindowProc, which tries the message map and falls back to
// DefWindowProc. Handlers may destroy windows, so code that goes on after a message checks m_hWnd
// or IsWindow again. Sibling lists run from the bottom of the z-order to the top. Changes to look
// or place mark screen areas dirty for a later paint. The first creation sets the UI thread, which
// this macro checks in debug builds.
#define FW_ASSERT_UI() assert(fw::IsUiThread())

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

struct WndClass {
    std::string name;
    UINT style;
    HCURSOR cursor;
    bool hasBackground;
    COLORREF background;
};

// Entries are held by pointer so that they stay put when the vector grows; AfxRegisterWndClass
// hands out pointers into their names. Entries are not removed, which keeps those pointers valid.
std::vector<std::unique_ptr<WndClass>>& Classes() {
    static std::vector<std::unique_ptr<WndClass>> classes;
    return classes;
}

// Compares the text of the name, not its address. A null or unknown name gives null, and CreateEx
// then leaves the window's class values as they were.
const WndClass* FindClass(LPCTSTR name) {
    if (!name) return nullptr;
    for (auto& c : Classes())
        if (c->name == name) return c.get();
    return nullptr;
}

using namespace fw::look;

} // namespace

// Registering the same style, cursor and background again returns the existing name. New names
// count up from Afx:1. The background must be null or point to a real drawing object, since it is
// followed as one; the Windows habit of passing a system colour number in its place does not work
// here.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, const void* hbrBackground, HICON) {
    // Without a usable brush the colour stays white, so that two registrations without a
    // background compare equal. A BS_NULL brush also counts as no background.
    COLORREF colour = RGB(255, 255, 255);
    bool has = false;
    if (hbrBackground) {
        // A brush handle of the drawing layer is the brush object itself.
        auto* obj = static_cast<const CGdiObject*>(hbrBackground);
        if (auto* brush = dynamic_cast<const CBrush*>(obj)) {
            has = brush->Style() != BS_NULL;
            colour = brush->Colour();
        }
    }
    for (auto& c : Classes())
        if (c->style == nClassStyle && c->cursor == hCursor && c->hasBackground == has &&
            c->background == colour)
            return c->name.c_str();
    auto c = std::make_unique<WndClass>();
    c->name = "Afx:" + std::to_string(Classes().size() + 1);
    c->style = nClassStyle;
    c->cursor = hCursor;
    c->hasBackground = has;
    c->background = colour;
    Classes().push_back(std::move(c));
    return Classes().back()->name.c_str();
}

// ---------------------------------------------------------------------------

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    // The entry of zeros ends the table, which has no handlers; lookup carries on in the map of
    // CCmdTarget.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
    return &map;
}
const AFX_MSGMAP* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // By now the derived parts are gone, and virtual calls made from here reach CWnd's own
    // versions. A class that needs its overrides during destruction must destroy the window
    // earlier.
    if (m_hWnd) DestroyWindow();
}

bool CWnd::IsWindow(const CWnd* w) {
    // The live set is asked before m_hWnd is read, so that a pointer left over from a deleted
    // window is looked up rather than followed.
    return w && fw::detail::IsLive(w) && w->m_hWnd;
}
BOOL IsWindow(HWND hWnd) {
    return CWnd::IsWindow(hWnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    // WS_CHILD is forced on, so this way of creating needs an existing parent window.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd, nID, lpParam);
}

// Fills a CREATESTRUCT, lets PreCreateWindow change it, links the window into the tree and then
// sends WM_CREATE, WM_SIZE and WM_MOVE. It fails if the object already has a window, if
// PreCreateWindow refuses, or if a child has no living parent; in those cases nothing has been
// linked yet.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, UINT_PTR nIDorHMenu,
                    void* lpParam) {
    fw::SetUiThread();
    FW_ASSERT_UI();
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x, cs.y = y, cs.cx = nWidth, cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.lpCreateParams = lpParam;
    // The same argument is a control ID for a child and a menu for other windows.
    if (!(dwStyle & WS_CHILD)) cs.hMenu = reinterpret_cast<HMENU>(nIDorHMenu);
    if (!PreCreateWindow(cs)) return FALSE;
    // The style is read back because PreCreateWindow may have changed it; the values from here on
    // come from cs for the same reason.
    DWORD style = static_cast<DWORD>(cs.style);
    if ((style & WS_CHILD) && !(cs.hwndParent && IsWindow(cs.hwndParent))) return FALSE;

    auto& st = State();
    m_dwStyle = style;
    m_dwExStyle = cs.dwExStyle;
    m_windowText = cs.lpszName ? cs.lpszName : "";
    m_nID = (style & WS_CHILD) ? static_cast<UINT>(nIDorHMenu) : 0;
    if (!(style & WS_CHILD) && cs.hMenu) m_pMenu = cs.hMenu;
    if (const WndClass* cls = FindClass(cs.lpszClass)) {
        m_classStyle = cls->style;
        m_classCursor = cls->cursor;
        m_hasBackground = cls->hasBackground;
        m_classBackground = cls->background;
    }
    m_acceptFiles = (m_dwExStyle & WS_EX_ACCEPTFILES) != 0;
    // Negative sizes become 0, so the rectangle is never inside out.
    m_rect = CRect(cs.x, cs.y, cs.x + std::max(0, cs.cx), cs.y + std::max(0, cs.cy));
    m_hWnd = this;
    // The window is live and linked before WM_CREATE, because SendMessage needs m_hWnd and
    // handlers may create children, which need a living parent.
    st.live.insert(this);
    if (style & WS_CHILD) {
        m_pParent = cs.hwndParent;
        // The end of the list is the top of the z-order, so a new child lies above its siblings.
        m_pParent->m_children.push_back(this);
    } else {
        m_pParent = nullptr;
        m_pOwner = cs.hwndParent;
        st.topLevel.push_back(this);
    }

    // A handler that returns -1 cancels the creation. After DestroyWindow the object may have
    // deleted itself, so nothing but the return follows.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    // A handler can destroy the window without returning -1, so this is checked again after each
    // message.
    if (!m_hWnd) return FALSE;
    CRect client;
    GetClientRect(&client);
    SendMessage(WM_SIZE, IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED,
                MAKELONG(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));
    if (!m_hWnd) return FALSE;
    SendMessage(WM_MOVE, 0,
                MAKELONG(static_cast<WORD>(m_rect.left), static_cast<WORD>(m_rect.top)));
    if (m_dwStyle & WS_VISIBLE) fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
    return m_hWnd != nullptr;
}

// The parent pointer selects the list to search, so this must run before m_pParent is changed.
void CWnd::Unlink() {
    auto& st = State();
    if (m_pParent) {
        auto& v = m_pParent->m_children;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    } else {
        auto& v = st.topLevel;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

// Returns FALSE without a window or when destruction is already under way, so a handler of
// WM_DESTROY can call it again without harm. The window stays linked and live until its children
// are gone, and loses its place in the shared state before WM_NCDESTROY.
BOOL CWnd::DestroyWindow() {
    if (!m_hWnd || m_destroying) return FALSE;
    FW_ASSERT_UI();
    auto& st = State();
    m_destroying = true;
    // The area is taken while the window is still in the tree; afterwards its place on the screen
    // could not be worked out from its parents.
    fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
    if (m_modalActive) EndModalLoop(-1);
    SendMessage(WM_DESTROY);
    // Children go after their parent has heard WM_DESTROY.
    std::vector<CWnd*> kids = m_children;
    // Goes from the topmost child down over a copy, because each child takes itself out of
    // m_children. The check skips children that a handler has already destroyed.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (IsWindow(*it)) (*it)->DestroyWindow();
    fw::detail::RemoveTimersOf(this);
    // The shared state holds plain pointers to windows. Each one that names this window is dropped
    // here, or later input would be sent to an object that may be deleted.
    if (st.focus == this) st.focus = nullptr;
    if (st.capture == this) {
        st.capture = nullptr;
        fw::GetHost().CaptureMouse(false);
    }
    if (st.active == this) st.active = nullptr;
    if (st.lastMouseWnd == this) st.lastMouseWnd = nullptr;
    if (st.lastClick.wnd == this) st.lastClick.valid = false;
    // Owned windows are not destroyed with their owner; they just lose it.
    for (CWnd* w : st.topLevel)
        if (w->m_pOwner == this) w->m_pOwner = nullptr;
    Unlink();
    st.live.erase(this);
    m_hWnd = nullptr;
    m_pParent = nullptr;
    // Cleared before the last message, since the object may be gone after it. An object that
    // survives can be given a new window by CreateEx.
    m_destroying = false;
    // The object may delete itself here: nothing touches it afterwards.
    WindowProc(WM_NCDESTROY, 0, 0);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Messages.

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    FW_ASSERT_UI();
    // An object without a window gets no messages and the caller sees 0, the same as from a
    // handler that returns 0.
    if (!m_hWnd && message != WM_NCDESTROY) return 0;
    auto& st = State();
    MSG msg;
    msg.hwnd = this;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = fw::GetHost().TickCount();
    msg.pt = st.cursorPos;
    const MSG* saved = st.current;
    // The record lives on the stack and is valid while the handler runs. The earlier one is put
    // back afterwards, so after a nested send Default and GetCurrentMessage refer to the outer
    // message again. Restoring goes through st and a local, so it works even if the handler
    // deleted this window.
    st.current = &msg;
    LRESULT r = WindowProc(message, wParam, lParam);
    st.current = saved;
    return r;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return CWnd::IsWindow(hWnd) ? hWnd->SendMessage(message, wParam, lParam) : 0;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
    // A handler may add or destroy children, so a copy is walked and each child is checked both
    // before its message and before going deeper.
    std::vector<CWnd*> kids = m_children;
    for (CWnd* c : kids) {
        if (!IsWindow(c)) continue;
        c->SendMessage(message, wParam, lParam);
        if (bDeep && IsWindow(c)) c->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

const MSG* CWnd::GetCurrentMessage() {
    return State().current;
}

// Handlers call this to get the default processing. It uses the arguments of the message as sent,
// so values changed by the handler have no effect on it.
LRESULT CWnd::Default() {
    const MSG* m = State().current;
    if (!m) return 0;
    return DefWindowProc(m->message, m->wParam, m->lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Returns FALSE when nothing handled the message, which makes WindowProc go on to DefWindowProc.
// Commands and notifications are looked up by ID and code, other messages by number alone. A
// handled command yields 1.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT r = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        r = 1;
    } else if (message == WM_NOTIFY) {
        if (!OnNotify(wParam, lParam, &r)) return FALSE;
    } else {
        const AFX_MSGMAP_ENTRY* e = FindEntry(message, 0, 0);
        if (!e) return FALSE;
        fw::MsgArgs args;
        args.message = message;
        args.wParam = wParam;
        args.lParam = lParam;
        r = e->pfn(this, args);
    }
    if (pResult) *pResult = r;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    // The code is sign-extended, so 0xFFFF in the high word becomes -1 and matches map entries
    // with negative codes.
    int nCode = static_cast<short>(HIWORD(wParam));
    // A control's notification, or a command from a menu or accelerator.
    if (lParam != 0 && nCode != 0) {
        // A notification with a nonzero code is looked up in this window's own map. One with code
        // 0, such as a button's click, takes the command route below and so can reach the other
        // targets of OnCmdMsg.
        const AFX_MSGMAP_ENTRY* e = FindEntry(WM_COMMAND, nCode, nID);
        if (!e) return FALSE;
        fw::MsgArgs args;
        args.message = WM_COMMAND;
        args.wParam = wParam;
        args.lParam = lParam;
        args.nID = nID;
        args.nCode = nCode;
        e->pfn(this, args);
        return TRUE;
    }
    return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

// The sender's ID and code in the header select the entry, not wParam. The handler gets pResult to
// set its answer; a null header counts as not handled.
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr) return FALSE;
    const AFX_MSGMAP_ENTRY* e =
        FindEntry(WM_NOTIFY, static_cast<int>(hdr->code), static_cast<UINT>(hdr->idFrom));
    if (!e) return FALSE;
    fw::MsgArgs args;
    args.message = WM_NOTIFY;
    args.wParam = wParam;
    args.lParam = lParam;
    args.nID = static_cast<UINT>(hdr->idFrom);
    args.nCode = static_cast<int>(hdr->code);
    args.pExtra = hdr;
    args.pResult = pResult;
    e->pfn(this, args);
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

// Offers the message to the target window and then to its parents, up to and including hWndStop.
// With a null hWndStop the walk ends at the top-level window. The first TRUE stops it and means
// the message is used up.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    for (CWnd* w = pMsg->hwnd; w; w = w->m_pParent) {
        if (w->PreTranslateMessage(pMsg)) return TRUE;
        if (w == hWndStop) break;
    }
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    auto& st = State();
    switch (message) {
    // Closing destroys the window, and the object may be gone on return.
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_NCDESTROY:
        PostNcDestroy();
        return 0;
    case WM_PAINT:
        // A paint that nobody handles still has to clear the update rectangle, or the window would
        // keep asking to be painted.
        ValidateRect(nullptr);
        return 0;
    case WM_ERASEBKGND: {
        // The answer says whether the background was erased: 0 without a class background,
        // otherwise 1.
        if (!m_hasBackground) return 0;
        auto* dc = reinterpret_cast<CDC*>(wParam);
        if (dc) {
            CRect r;
            GetClientRect(&r);
            dc->FillSolidRect(r, m_classBackground);
        }
        return 1;
    }
    case WM_SETCURSOR: {
        // The parent may decide first (Windows' order).
        if (m_pParent && (m_dwStyle & WS_CHILD) &&
            m_pParent->SendMessage(WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(m_classCursor ? m_classCursor : reinterpret_cast<HCURSOR>(IDC_ARROW));
            return TRUE;
        }
        fw::SetFrameCursor(LOWORD(lParam));
        return FALSE;
    }
    case WM_RBUTTONUP: {
        // The coordinates are read as signed words because a point left of or above the client
        // area is negative. WM_CONTEXTMENU carries screen coordinates, so they are converted
        // first.
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        ClientToScreen(&pt);
        SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(this),
                    MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return 0;
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        // Unhandled, they go to the parent.
        if (m_pParent && (m_dwStyle & WS_CHILD))
            return m_pParent->SendMessage(message, wParam, lParam);
        return 0;
    case WM_GETMINMAXINFO:
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN: {
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        fw::NonClientButtonDown(this, static_cast<UINT>(wParam), pt, message);
        return 0;
    }
    default:
        (void)st;
        return 0;
    }
}

// This object takes the place of an existing window: tree position, children, state, timers and
// queued messages pass to it, and h is left without a window. It needs a living h and an object
// that has no window yet. No WM_CREATE or WM_SIZE is sent, so set-up done in those handlers does
// not run.
BOOL CWnd::SubclassWindow(HWND h) {
    FW_ASSERT_UI();
    if (!IsWindow(h) || m_hWnd || h == this) return FALSE;
    auto& st = State();
    m_pParent = h->m_pParent;
    m_pOwner = h->m_pOwner;
    m_children = std::move(h->m_children);
    h->m_children.clear();
    m_rect = h->m_rect;
    m_dwStyle = h->m_dwStyle;
    m_dwExStyle = h->m_dwExStyle;
    m_windowText = h->m_windowText;
    m_nID = h->m_nID;
    m_pMenu = h->m_pMenu;
    m_classStyle = h->m_classStyle;
    m_classCursor = h->m_classCursor;
    m_classBackground = h->m_classBackground;
    m_hasBackground = h->m_hasBackground;
    m_textInput = h->m_textInput;
    m_acceptFiles = h->m_acceptFiles;
    m_updateRect = h->m_updateRect;
    m_erasePending = h->m_erasePending;
    m_scroll[0] = h->m_scroll[0];
    m_scroll[1] = h->m_scroll[1];
    std::vector<CWnd*>& sibs = m_pParent ? m_pParent->m_children : st.topLevel;
    // Replacing the entry in place keeps the position in the z-order.
    std::replace(sibs.begin(), sibs.end(), h, this);
    for (CWnd* c : m_children)
        c->m_pParent = this;
    for (CWnd* w : st.topLevel)
        if (w->m_pOwner == h) w->m_pOwner = this;
    if (st.focus == h) st.focus = this;
    if (st.capture == h) st.capture = this;
    if (st.active == h) st.active = this;
    if (st.lastMouseWnd == h) st.lastMouseWnd = this;
    // A click on the old object and one on the new must not add up to a double click.
    st.lastClick.valid = false;
    for (auto& t : st.timers)
        if (t.wnd == h) t.wnd = this;
    {
        // The message queue has its own lock, which is held while the waiting messages are pointed
        // at the new object.
        std::lock_guard<std::mutex> lock(st.queueMutex);
        for (MSG& m : st.queue)
            if (m.hwnd == h) m.hwnd = this;
    }
    st.live.erase(h);
    st.live.insert(this);
    // Without a window handle, the destructor of h will not destroy the window that this object
    // now has.
    h->m_hWnd = nullptr;
    h->m_pParent = nullptr;
    m_hWnd = this;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Tree and geometry.

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    FW_ASSERT_UI();
    CWnd* old = m_pParent;
    if (!m_hWnd || pWndNewParent == old) return old;
    // The old area is marked before unlinking and the new one after linking. m_rect keeps its
    // numbers, which now count from the new parent's client area, or from the screen without a
    // parent.
    fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
    Unlink();
    m_pParent = pWndNewParent;
    if (m_pParent) {
        m_pParent->m_children.push_back(this);
        m_dwStyle |= WS_CHILD;
    } else {
        State().topLevel.push_back(this);
        m_dwStyle &= ~WS_CHILD;
    }
    fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
    return old;
}

CWnd* CWnd::GetTopLevelParent() const {
    const CWnd* w = this;
    while (w->m_pParent)
        w = w->m_pParent;
    return const_cast<CWnd*>(w);
}

CFrameWnd* CWnd::GetParentFrame() const {
    for (CWnd* w = m_pParent; w; w = w->m_pParent)
        if (auto* f = dynamic_cast<CFrameWnd*>(w)) return f;
    return nullptr;
}

// Starts with this window itself if it is a frame, then climbs from frame to frame and returns the
// outermost. Null when there is no frame on the way.
CFrameWnd* CWnd::GetTopLevelFrame() const {
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(const_cast<CWnd*>(this));
    if (!frame) frame = GetParentFrame();
    while (frame) {
        CFrameWnd* up = frame->GetParentFrame();
        if (!up) break;
        frame = up;
    }
    return frame;
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    // GW_HWNDFIRST 0, GW_HWNDLAST 1, GW_HWNDNEXT 2, GW_HWNDPREV 3, GW_OWNER 4, GW_CHILD 5
    const std::vector<CWnd*>& sibs = m_pParent ? m_pParent->m_children : State().topLevel;
    // The list runs from bottom to top, so the first window in z-order is the last entry, and the
    // next one below is one entry earlier. In a list of three, the first is entry 2 and its next
    // is entry 1.
    auto it = std::find(sibs.begin(), sibs.end(), this);
    switch (nCmd) {
    case 0:
        return sibs.empty() ? nullptr : sibs.back();
    case 1:
        return sibs.empty() ? nullptr : sibs.front();
    case 2: // next below in z-order
        return (it != sibs.end() && it != sibs.begin()) ? *(it - 1) : nullptr;
    case 3:
        return (it != sibs.end() && it + 1 != sibs.end()) ? *(it + 1) : nullptr;
    case 4:
        return m_pOwner;
    case 5:
        return m_children.empty() ? nullptr : m_children.back();
    default:
        return nullptr;
    }
}

// Looks at direct children, not deeper ones, and returns the lowest in z-order if several share
// the ID.
CWnd* CWnd::GetDlgItem(int nID) const {
    for (CWnd* c : m_children)
        if (static_cast<int>(c->m_nID) == nID) return c;
    return nullptr;
}

int CWnd::SetDlgCtrlID(int nID) {
    int old = static_cast<int>(m_nID);
    m_nID = static_cast<UINT>(nID);
    return old;
}

// Takes the frame parts off from the outside in: border, caption, menu bar, sunken edge, scroll
// bars. DrawNonClient paints into the strips left out here, so the two must change together.
CRect CWnd::GetClientAreaInWindow() const {
    CRect r(0, 0, m_rect.Width(), m_rect.Height());
    if (m_dwStyle & WS_THICKFRAME)
        r.DeflateRect(kThickFrame, kThickFrame);
    else if (m_dwStyle & (WS_BORDER | WS_DLGFRAME))
        r.DeflateRect(kBorder, kBorder);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Testing for either alone would
    // give a caption to a window that just has a border.
    if ((m_dwStyle & WS_CAPTION) == WS_CAPTION) r.top += kCaption;
    if (m_pMenu && !(m_dwStyle & WS_CHILD)) r.top += fw::detail::MenuBarHeight(this);
    if (m_dwExStyle & WS_EX_CLIENTEDGE) r.DeflateRect(2, 2);
    if (m_dwStyle & WS_VSCROLL) r.right -= kScrollBar;
    if (m_dwStyle & WS_HSCROLL) r.bottom -= kScrollBar;
    // In a window smaller than its frame parts the client area shrinks to nothing instead of
    // turning negative.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    CPoint o = fw::detail::WindowOrigin(this);
    *lpRect = CRect(o, m_rect.Size());
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    CRect c = GetClientAreaInWindow();
    *lpRect = CRect(0, 0, c.Width(), c.Height());
}

void CWnd::ClientToScreen(LPPOINT p) const {
    CPoint o = fw::detail::ClientOrigin(this);
    p->x += o.x;
    p->y += o.y;
}
void CWnd::ClientToScreen(LPRECT r) const {
    CPoint o = fw::detail::ClientOrigin(this);
    static_cast<CRect*>(r)->OffsetRect(o);
}
void CWnd::ScreenToClient(LPPOINT p) const {
    CPoint o = fw::detail::ClientOrigin(this);
    p->x -= o.x;
    p->y -= o.y;
}
void CWnd::ScreenToClient(LPRECT r) const {
    CPoint o = fw::detail::ClientOrigin(this);
    static_cast<CRect*>(r)->OffsetRect(-o.x, -o.y);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | (bRepaint ? 0 : SWP_NOREDRAW));
}
void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint) {
    MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
}

// Moves, resizes, restacks, shows or hides in one step, as far as the SWP flags do not exclude it.
// The area is marked dirty before and after, so that what the window uncovers is repainted too.
// Messages go out last, when the new state is complete.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    FW_ASSERT_UI();
    if (!m_hWnd) return FALSE;
    fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
    CRect oldClient;
    GetClientRect(&oldClient);
    CRect old = m_rect;
    CRect r = m_rect;
    if (!(nFlags & SWP_NOMOVE)) r = CRect(x, y, x + r.Width(), y + r.Height());
    if (!(nFlags & SWP_NOSIZE))
        r.right = r.left + std::max(0, cx), r.bottom = r.top + std::max(0, cy);
    m_rect = r;
    if (!(nFlags & SWP_NOZORDER)) {
        std::vector<CWnd*>& sibs = m_pParent ? m_pParent->m_children : State().topLevel;
        sibs.erase(std::remove(sibs.begin(), sibs.end(), this), sibs.end());
        // Null (HWND_TOP) brings the window to the top; another window puts
        // it just below that one.
        auto at =
            pWndInsertAfter ? std::find(sibs.begin(), sibs.end(), pWndInsertAfter) : sibs.end();
        // Inserting before the given entry puts the window just below that one in z-order. A
        // window not found among the siblings gives the end of the list, which is the top.
        sibs.insert(at, this);
    }
    if (nFlags & SWP_SHOWWINDOW) m_dwStyle |= WS_VISIBLE;
    if (nFlags & SWP_HIDEWINDOW) m_dwStyle &= ~WS_VISIBLE;
    fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
    // WM_MOVE is sent if the corner moved, WM_SIZE if the client size changed. The second test
    // looks at m_hWnd again because a WM_MOVE handler may have destroyed the window.
    if (old.TopLeft() != r.TopLeft())
        SendMessage(WM_MOVE, 0, MAKELONG(static_cast<WORD>(r.left), static_cast<WORD>(r.top)));
    CRect client;
    GetClientRect(&client);
    if (m_hWnd && client.Size() != oldClient.Size())
        SendMessage(
            WM_SIZE, IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED,
            MAKELONG(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));
    return TRUE;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    // Without an alternate the parent is used, then the owner, then the screen. A child is placed
    // in client coordinates and a top-level window in screen coordinates, matching what m_rect
    // means for each.
    CWnd* ref = pAlternateOwner ? pAlternateOwner : (m_pParent ? m_pParent : m_pOwner);
    CRect area;
    if (ref && (m_dwStyle & WS_CHILD)) {
        ref->GetClientRect(&area);
    } else if (ref) {
        ref->GetWindowRect(&area);
    } else {
        CSize s = fw::GetHost().ScreenSize();
        area = CRect(0, 0, s.cx, s.cy);
    }
    // In an area 800 wide, a window 300 wide starts 250 from the left. A window larger than the
    // area gets a negative offset and sticks out on both sides.
    int x = area.left + (area.Width() - m_rect.Width()) / 2;
    int y = area.top + (area.Height() - m_rect.Height()) / 2;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CWnd::BringWindowToTop() {
    // A null insert-after without SWP_NOZORDER means the top of the siblings. Activation and focus
    // stay as they are.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

CWnd* CWnd::ChildWindowFromPoint(POINT clientPoint) const {
    // Runs from the top of the z-order down, so the child that is seen at the point wins. Hidden
    // children are passed over.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        CWnd* c = *it;
        if ((c->m_dwStyle & WS_VISIBLE) && c->m_rect.PtInRect(clientPoint)) return c;
    }
    return nullptr;
}

namespace {
// Goes down to the innermost visible window at the point. The screen point is handed on unchanged
// and converted at each level, as each child has its own client origin.
CWnd* DeepestAt(CWnd* w, CPoint screen) {
    CPoint client = screen;
    w->ScreenToClient(&client);
    CRect cr;
    w->GetClientRect(&cr);
    // A point on the frame, caption or scroll bars belongs to this window, whatever its children
    // cover.
    if (!cr.PtInRect(client)) return w;
    for (auto it = w->m_children.rbegin(); it != w->m_children.rend(); ++it) {
        CWnd* c = *it;
        if ((c->m_dwStyle & WS_VISIBLE) && c->m_rect.PtInRect(client)) return DeepestAt(c, screen);
    }
    return w;
}
} // namespace

CWnd* CWnd::WindowFromPoint(POINT screenPoint) {
    auto& tops = State().topLevel;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        CWnd* w = *it;
        if (!(w->m_dwStyle & WS_VISIBLE)) continue;
        // A top-level m_rect is in screen coordinates, so the point needs no conversion. Disabled
        // windows are found as well.
        if (w->m_rect.PtInRect(screenPoint)) return DeepestAt(w, screenPoint);
    }
    return nullptr;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* p) const {
    p->showCmd = !(m_dwStyle & WS_VISIBLE) ? SW_HIDE
                 : IsZoomed()              ? SW_SHOWMAXIMIZED
                                           : SW_SHOWNORMAL;
    p->rcNormalPosition = m_rect;
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* p) {
    // The move has to come first: maximizing saves the current rectangle as the one to go back to.
    MoveWindow(&p->rcNormalPosition);
    ShowWindow(static_cast<int>(p->showCmd));
    return TRUE;
}

// ---------------------------------------------------------------------------
// State.

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD old = m_dwStyle;
    m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
    if (old != m_dwStyle && m_hWnd) {
        fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
        // Either flag asks for WM_SIZE after a change. The scroll bar functions pass both, because
        // their style bits change the client area and the contents must be laid out again.
        if (nFlags & (SWP_NOSIZE | SWP_NOMOVE)) {
            CRect c;
            GetClientRect(&c);
            SendMessage(WM_SIZE, SIZE_RESTORED,
                        MAKELONG(static_cast<WORD>(c.Width()), static_cast<WORD>(c.Height())));
        }
    }
    return old != m_dwStyle;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT) {
    DWORD old = m_dwExStyle;
    m_dwExStyle = (m_dwExStyle & ~dwRemove) | dwAdd;
    // The flag and the extended style bit say the same thing and are kept in step here, as
    // DragAcceptFiles does from the other side.
    m_acceptFiles = (m_dwExStyle & WS_EX_ACCEPTFILES) != 0;
    return old != m_dwExStyle;
}

// Returns whether the window was visible before, not whether the call worked. Size changes come
// first, then the visible bit with WM_SHOWWINDOW, and WM_SIZE last if the client area ended up
// different.
BOOL CWnd::ShowWindow(int nCmdShow) {
    FW_ASSERT_UI();
    if (!m_hWnd) return FALSE;
    BOOL wasVisible = (m_dwStyle & WS_VISIBLE) != 0;
    bool show = nCmdShow != SW_HIDE;
    fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
    CRect oldClient;
    GetClientRect(&oldClient);
    if (nCmdShow == SW_SHOWMAXIMIZED && !IsZoomed()) {
        m_dwStyle |= WS_MAXIMIZE;
        m_dwStyle &= ~WS_MINIMIZE;
        CRect area;
        // A maximized child fills its parent's client area, a top-level window the whole screen.
        if (m_pParent) {
            m_pParent->GetClientRect(&area);
        } else {
            CSize s = fw::GetHost().ScreenSize();
            area = CRect(0, 0, s.cx, s.cy);
        }
        m_restoreRect = IsIconic() ? m_minimizedFrom : m_rect;
        m_rect = area;
    } else if ((nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNORMAL) && IsZoomed()) {
        m_dwStyle &= ~WS_MAXIMIZE;
        // A null rectangle means no earlier place was saved; the window then keeps its present
        // size.
        if (!m_restoreRect.IsRectNull()) m_rect = m_restoreRect;
    } else if (nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED) {
        fw::MinimizeWindow(this);
    } else if (nCmdShow == SW_RESTORE) {
        fw::RestoreMinimizedWindow(this);
    }
    if (show != static_cast<bool>(wasVisible)) {
        if (show)
            m_dwStyle |= WS_VISIBLE;
        else
            m_dwStyle &= ~WS_VISIBLE;
        SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        // The handler may have destroyed the window, and then nothing more may be done with it.
        if (!m_hWnd) return wasVisible;
        auto& st = State();
        // Focus must not stay inside a hidden window, so it is dropped if it is on this window or
        // on one below it. No WM_KILLFOCUS is sent for this.
        if (!show && st.focus) {
            for (CWnd* w = st.focus; w; w = w->m_pParent)
                if (w == this) {
                    st.focus = nullptr;
                    break;
                }
        }
    }
    fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
    CRect client;
    GetClientRect(&client);
    if (client.Size() != oldClient.Size())
        SendMessage(
            WM_SIZE, IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED,
            MAKELONG(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    if (!m_hWnd) return FALSE;
    // A window counts as visible when it and all its parents have the style; a shown child of a
    // hidden parent does not.
    for (const CWnd* w = this; w; w = w->m_pParent)
        if (!(w->m_dwStyle & WS_VISIBLE)) return FALSE;
    return TRUE;
}

// Returns whether the window was disabled before. Messages and the repaint follow a real change
// alone. Disabling gives up focus and capture before WM_ENABLE, so the handler already sees them
// gone.
BOOL CWnd::EnableWindow(BOOL bEnable) {
    BOOL wasDisabled = (m_dwStyle & WS_DISABLED) != 0;
    if (bEnable)
        m_dwStyle &= ~WS_DISABLED;
    else
        m_dwStyle |= WS_DISABLED;
    if (m_hWnd && wasDisabled != !bEnable) {
        auto& st = State();
        if (!bEnable && st.focus == this) st.focus = nullptr;
        if (!bEnable && st.capture == this) ReleaseCapture();
        SendMessage(WM_ENABLE, bEnable ? TRUE : FALSE, 0);
        Invalidate();
    }
    return wasDisabled;
}

void CWnd::SetWindowText(LPCTSTR s) {
    CString text = s ? s : "";
    // An unchanged text causes no repaint, so callers may set it as often as they like.
    if (text == m_windowText) return;
    m_windowText = text;
    if (m_hWnd) {
        fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
        // The host's title follows the first entry of the top-level list, provided it is not a
        // popup. Other windows show their text in their own caption.
        if (!m_pParent && !(m_dwStyle & WS_POPUP) && State().topLevel.size() &&
            State().topLevel.front() == this)
            fw::GetHost().SetTitle(std::string(m_windowText.GetString()));
    }
}

int CWnd::GetWindowText(LPTSTR buf, int nMaxCount) const {
    if (!buf || nMaxCount <= 0) return 0;
    // nMaxCount includes the closing zero: a text of 10 characters in a buffer of 5 gives 4
    // characters, the zero and a result of 4.
    int n = std::min(m_windowText.GetLength(), nMaxCount - 1);
    std::copy_n(m_windowText.GetString(), n, buf);
    buf[n] = 0;
    return n;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR s) {
    if (CWnd* c = GetDlgItem(nID)) c->SetWindowText(s);
}

int CWnd::GetDlgItemText(int nID, CString& s) const {
    s.Empty();
    if (CWnd* c = GetDlgItem(nID)) c->GetWindowText(s);
    return s.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    char buf[32];
    // The same bits print differently by sign: 0xFFFFFFFF is -1 when signed and 4294967295 when
    // not.
    if (bSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(nValue));
    else
        std::snprintf(buf, sizeof buf, "%u", nValue);
    SetDlgItemText(nID, buf);
}

// Accepts spaces, a minus if signed, digits and spaces again, and nothing else. A missing control
// reads as empty text and fails. A failure returns 0, so lpTrans is needed to tell it from a real
// 0.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    CString s;
    GetDlgItemText(nID, s);
    std::string t = s.GetString();
    size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    bool neg = false;
    if (bSigned && i < t.size() && t[i] == '-') neg = true, ++i;
    size_t start = i;
    long long v = 0;
    bool overflow = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        v = v * 10 + (t[i] - '0');
        // Holding the value at the 32-bit limit keeps a long row of digits from overflowing v; the
        // flag remembers that the number was too large.
        if (v > 0xFFFFFFFFLL) overflow = true, v = 0xFFFFFFFFLL;
        ++i;
    }
    while (i < t.size() && t[i] == ' ')
        ++i;
    // At least one digit must be there and the text used up, so "12a" and "-" fail. The signed
    // limits differ by one: -2147483648 passes, 2147483648 does not.
    bool ok = i > start && i == t.size() && !overflow &&
              (!bSigned || v <= (neg ? 2147483648LL : 2147483647LL));
    if (lpTrans) *lpTrans = ok ? TRUE : FALSE;
    if (!ok) return 0;
    return static_cast<UINT>(neg ? -v : v);
}

CWnd* CWnd::SetFocus() {
    FW_ASSERT_UI();
    auto& st = State();
    CWnd* old = st.focus;
    if (!m_hWnd || old == this) return old;
    // The new focus is in place before the old window hears of it, so a WM_KILLFOCUS handler that
    // asks GetFocus sees the new one.
    st.focus = this;
    fw::GetHost().EnableTextInput(m_textInput);
    if (IsWindow(old)) old->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(this), 0);
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed this window; WM_SETFOCUS
    // would then be wrong.
    if (st.focus == this && m_hWnd)
        SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(IsWindow(old) ? old : nullptr), 0);
    // The old window may have gone during the messages, so it is checked again before it is
    // returned.
    return IsWindow(old) ? old : nullptr;
}

CWnd* CWnd::GetFocus() {
    return State().focus;
}

CWnd* CWnd::SetCapture() {
    FW_ASSERT_UI();
    auto& st = State();
    CWnd* old = st.capture;
    if (!m_hWnd) return old;
    st.capture = this;
    fw::GetHost().CaptureMouse(true);
    // The previous holder is told after the change, with the new window in lParam, so it can end a
    // drag. Setting the capture again on the same window sends nothing.
    if (old && old != this && IsWindow(old))
        old->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(this));
    return old;
}

CWnd* CWnd::GetCapture() {
    return State().capture;
}

BOOL CWnd::ReleaseCapture() {
    auto& st = State();
    CWnd* old = st.capture;
    // Cleared before the message, so a WM_CAPTURECHANGED handler finds no capture and can release
    // again without going round in circles.
    st.capture = nullptr;
    fw::GetHost().CaptureMouse(false);
    if (old && IsWindow(old)) old->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

// The active window is a top-level one, so a child activates its outermost parent. Both windows
// are repainted because the caption colour shows which is active. No activation message is sent.
CWnd* CWnd::SetActiveWindow() {
    auto& st = State();
    CWnd* old = st.active;
    CWnd* top = GetTopLevelParent();
    st.active = top;
    if (old != top) {
        if (IsWindow(old)) fw::detail::AddDirty(fw::detail::VisibleWindowRect(old));
        fw::detail::AddDirty(fw::detail::VisibleWindowRect(top));
    }
    return old;
}

CWnd* CWnd::GetActiveWindow() {
    auto& st = State();
    // While modal windows are open the innermost one counts as active, whatever st.active holds.
    if (!st.modal.empty()) return st.modal.back();
    return st.active;
}

void CWnd::DragAcceptFiles(BOOL bAccept) {
    m_acceptFiles = bAccept != FALSE;
    if (bAccept)
        m_dwExStyle |= WS_EX_ACCEPTFILES;
    else
        m_dwExStyle &= ~WS_EX_ACCEPTFILES;
}

void CWnd::EnableTextInput(BOOL bEnable) {
    m_textInput = bEnable != FALSE;
    // The host has one text input switch for the whole program. It follows the focused window; for
    // others the wish is stored until SetFocus passes it on.
    if (State().focus == this) fw::GetHost().EnableTextInput(m_textInput);
}

// ---------------------------------------------------------------------------
// Painting.

void CWnd::Invalidate(BOOL bErase) {
    InvalidateRect(nullptr, bErase);
}

// Cuts the rectangle, given in client coordinates, to the client area and then to the visible part
// of the window, and adds the rest to the dirty screen area. A null rectangle means the whole
// client area. Painting happens later.
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    CRect r = lpRect ? CRect(*lpRect) : client;
    r.NormalizeRect();
    CRect part;
    if (!part.IntersectRect(r, client)) return;
    // A request without erasing does not cancel an earlier one that asked for it.
    if (bErase) m_erasePending = true;
    CRect screen = part;
    ClientToScreen(&screen);
    CRect vis;
    if (vis.IntersectRect(screen, fw::detail::VisibleWindowRect(this))) fw::detail::AddDirty(vis);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
    if (!lpRect) {
        m_updateRect.SetRectEmpty();
        return;
    }
    // Only a rectangle that covers the update rectangle validates it.
    CRect r(*lpRect);
    if (r.left <= m_updateRect.left && r.top <= m_updateRect.top && r.right >= m_updateRect.right &&
        r.bottom >= m_updateRect.bottom)
        m_updateRect.SetRectEmpty();
}

void CWnd::UpdateWindow() {
    // The call takes no window, so the painting it starts is not limited to this one.
    fw::PaintPendingWindows();
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags) {
    if (flags & RDW_INVALIDATE) InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
    if (flags & RDW_UPDATENOW) UpdateWindow();
    return TRUE;
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL) const {
    CRect screen;
    GetWindowRect(&screen);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    CRect r;
    // Pending damage is kept in screen coordinates, so the client area is compared there and the
    // result converted back. If none of the dirty area touches it, the window's own update
    // rectangle is used instead.
    r.IntersectRect(State().screenDirty, client);
    if (!m_updateRect.IsRectEmpty() && r.IsRectEmpty()) {
        if (lpRect) *lpRect = m_updateRect;
        return TRUE;
    }
    if (!r.IsRectEmpty()) ScreenToClient(&r);
    if (lpRect) *lpRect = r;
    return !r.IsRectEmpty();
}

void CWnd::ScrollWindow(int, int, LPCRECT, LPCRECT) {
    // The window repaints what moved; children move with the contents.
    for (CWnd* c : m_children)
        (void)c;
    Invalidate();
}

void CWnd::DrawNonClient() {
    CRect area;
    GetWindowRect(&area);
    // The window DC counts from the window's top left corner, as GetClientAreaInWindow does, so
    // both can be used together below.
    CWindowDC dc(this);
    CRect whole(0, 0, m_rect.Width(), m_rect.Height());
    CRect client = GetClientAreaInWindow();
    // Border.
    // A plain border is one grey line.  A sizing frame is a face-coloured
    // band in a dark outline, so that it shows against the grey behind MDI
    // children and a user sees where to take hold of it.
    auto band = [&](int b, COLORREF colour) {
        dc.FillSolidRect(CRect(0, 0, whole.right, b), colour);
        dc.FillSolidRect(CRect(0, whole.bottom - b, whole.right, whole.bottom), colour);
        dc.FillSolidRect(CRect(0, 0, b, whole.bottom), colour);
        dc.FillSolidRect(CRect(whole.right - b, 0, whole.right, whole.bottom), colour);
    };
    if (m_dwStyle & WS_THICKFRAME) {
        band(kThickFrame, kFace);
        // Drawn after the wide band and over its outer edge, which leaves a dark outline around
        // the face colour.
        band(kBorder, kDark);
    } else if (m_dwStyle & (WS_BORDER | WS_DLGFRAME)) {
        band(kBorder, kShadow);
    }
    if (m_dwExStyle & WS_EX_CLIENTEDGE) {
        CRect e = client;
        // The sunken edge runs around the client area and its scroll bars, but client leaves the
        // bars out, so their width is added back.
        if (m_dwStyle & WS_VSCROLL) e.right += kScrollBar;
        if (m_dwStyle & WS_HSCROLL) e.bottom += kScrollBar;
        e.InflateRect(2, 2);
        dc.FillSolidRect(CRect(e.left, e.top, e.right, e.top + 2), kShadow);
        dc.FillSolidRect(CRect(e.left, e.top, e.left + 2, e.bottom), kShadow);
        dc.FillSolidRect(CRect(e.left, e.bottom - 2, e.right, e.bottom), RGB(255, 255, 255));
        dc.FillSolidRect(CRect(e.right - 2, e.top, e.right, e.bottom), RGB(255, 255, 255));
    }
    // Caption with the title.
    if (CRect cap = fw::CaptionRect(this); !cap.IsRectEmpty()) {
        bool active = fw::IsActiveCaption(this);
        dc.FillSolidRect(cap, active ? kHighlight : kShadow);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
        CRect text = cap;
        text.left += 4;
        // The text stops before the caption's buttons.
        for (UINT button : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
            if (CRect b = fw::CaptionButtonRect(this, button); !b.IsRectEmpty())
                text.right = std::min<int>(text.right, b.left - 2);
        // A long title is cut off before the buttons. The clip must be lifted again before
        // DrawCaptionButtons, which paints outside it.
        dc.IntersectClipRect(text);
        dc.TextOut(text.left, text.top + 2, m_windowText);
        dc.SelectClipRgn(nullptr);
        fw::DrawCaptionButtons(this, dc);
    }
    if (m_pMenu && !(m_dwStyle & WS_CHILD)) {
        int h = fw::detail::MenuBarHeight(this);
        CRect bar(client.left, client.top - h, client.right, client.top);
        // The menu bar also spans the strip above the vertical scroll bar, which client does not
        // include.
        if (m_dwStyle & WS_VSCROLL) bar.right += kScrollBar;
        fw::detail::DrawMenuBar(this, dc, bar);
    }
    fw::DrawScrollBars(this, dc);
    // With both bars shown, the square where they meet belongs to neither and is filled here.
    if ((m_dwStyle & (WS_HSCROLL | WS_VSCROLL)) == (WS_HSCROLL | WS_VSCROLL))
        dc.FillSolidRect(CRect(client.right, client.bottom, client.right + kScrollBar,
                               client.bottom + kScrollBar),
                         kFace);
}

// ---------------------------------------------------------------------------
// Scroll bars.

namespace {
// The last position leaves a full page in view: a range of 0 to 99 with a page of 10 ends at 90,
// with no page at 99. A page larger than the range leaves just nMin. The wider type keeps extreme
// ranges from overflowing and an nPage of 0 from wrapping.
int ClampPos(const CWnd::ScrollBarState& s, int pos) {
    long long maxPos = static_cast<long long>(s.nMax) -
                       std::max<long long>(static_cast<long long>(s.nPage) - 1, 0);
    if (maxPos < s.nMin) maxPos = s.nMin;
    return static_cast<int>(std::clamp<long long>(pos, s.nMin, maxPos));
}
} // namespace

void CWnd::UpdateScrollVisibility(int nBar) {
    for (int bar = 0; bar < 2; ++bar) {
        if (nBar != SB_BOTH && nBar != bar) continue;
        auto& s = m_scroll[bar];
        long long range = static_cast<long long>(s.nMax) - s.nMin + 1;
        // A bar is wanted when the range holds more than a page: 0 to 99 has 100 values, so a page
        // of 100 hides it and 99 shows it.
        bool want = s.nMax > s.nMin && (s.nPage == 0 || range > s.nPage);
        if (m_scrollAlwaysShown[bar]) want = true;
        DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        // The style is touched on a real change alone. ModifyStyle sends WM_SIZE, whose handler
        // may set the scroll values again, and without this test the two could call each other
        // without end.
        if (want != ((m_dwStyle & bit) != 0))
            ModifyStyle(want ? 0 : bit, want ? bit : 0, SWP_NOSIZE | SWP_NOMOVE);
    }
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
    if (nBar != SB_HORZ && nBar != SB_VERT) return 0;
    auto& s = m_scroll[nBar];
    int old = s.nPos;
    // The position is limited to the range, so callers can pass any value and read back what was
    // kept. The return value is the old position.
    s.nPos = ClampPos(s, nPos);
    if (bRedraw && m_hWnd) fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
    return old;
}

int CWnd::GetScrollPos(int nBar) const {
    return (nBar == SB_HORZ || nBar == SB_VERT) ? m_scroll[nBar].nPos : 0;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    for (int bar = 0; bar < 2; ++bar) {
        if (nBar != SB_BOTH && nBar != bar) continue;
        auto& s = m_scroll[bar];
        s.nMin = nMinPos;
        s.nMax = nMaxPos;
        // The old position may lie outside the new range. The page size is kept and counts in the
        // limit.
        s.nPos = ClampPos(s, s.nPos);
    }
    UpdateScrollVisibility(nBar);
    if (bRedraw && m_hWnd) fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
    int bar = nBar == SB_HORZ ? 0 : 1;
    if (lpMinPos) *lpMinPos = m_scroll[bar].nMin;
    if (lpMaxPos) *lpMaxPos = m_scroll[bar].nMax;
}

// Changes the fields named in fMask and leaves the others. The position is limited last, after
// range and page, so one call can set all three in any combination.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO info, BOOL bRedraw) {
    if ((nBar != SB_HORZ && nBar != SB_VERT) || !info) return FALSE;
    auto& s = m_scroll[nBar];
    if (info->fMask & SIF_RANGE) s.nMin = info->nMin, s.nMax = info->nMax;
    if (info->fMask & SIF_PAGE) s.nPage = info->nPage;
    if (info->fMask & SIF_POS) s.nPos = info->nPos;
    s.nPos = ClampPos(s, s.nPos);
    // Set anew by each call: a later call without SIF_DISABLENOSCROLL lets the bar disappear again
    // when it has nothing to scroll.
    m_scrollAlwaysShown[nBar] = (info->fMask & SIF_DISABLENOSCROLL) != 0;
    UpdateScrollVisibility(nBar);
    if (bRedraw && m_hWnd) fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO info, UINT nMask) const {
    if ((nBar != SB_HORZ && nBar != SB_VERT) || !info) return FALSE;
    const auto& s = m_scroll[nBar];
    // The mask is written into the caller's structure; fields it does not name are left untouched.
    info->fMask = nMask;
    if (nMask & SIF_RANGE) info->nMin = s.nMin, info->nMax = s.nMax;
    if (nMask & SIF_PAGE) info->nPage = s.nPage;
    if (nMask & SIF_POS) info->nPos = s.nPos;
    if (nMask & SIF_TRACKPOS) info->nTrackPos = s.nTrackPos;
    return TRUE;
}

int CWnd::GetScrollLimit(int nBar) const {
    int bar = nBar == SB_HORZ ? 0 : 1;
    const auto& s = m_scroll[bar];
    // Limiting the end of the range gives the highest position that can be reached, such as 90 for
    // 0 to 99 with a page of 10.
    return ClampPos(s, s.nMax);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    DWORD bits = (nBar == SB_HORZ ? WS_HSCROLL : 0) | (nBar == SB_VERT ? WS_VSCROLL : 0) |
                 (nBar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : 0);
    // This sets the style and nothing else, so the next change of range or page can show or hide
    // the bar again by its own rule.
    ModifyStyle(bShow ? 0 : bits, bShow ? bits : 0, SWP_NOSIZE | SWP_NOMOVE);
}

CScrollBar* CWnd::GetScrollBarCtrl(int) const {
    return nullptr;
}

BOOL CWnd::SetMenu(CMenu* pMenu) {
    m_pMenu = pMenu;
    if (m_hWnd) {
        CRect c;
        // Measured after m_pMenu is set, so that WM_SIZE reports the client area left beside the
        // new menu bar.
        GetClientRect(&c);
        fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
        SendMessage(WM_SIZE, SIZE_RESTORED,
                    MAKELONG(static_cast<WORD>(c.Width()), static_cast<WORD>(c.Height())));
    }
    return TRUE;
}

void CWnd::DrawMenuBar() {
    if (m_hWnd) fw::detail::AddDirty(fw::detail::VisibleWindowRect(this));
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    return fw::ShowBox(lpszText ? lpszText : "", lpszCaption ? lpszCaption : "", nType);
}

// ---------------------------------------------------------------------------
// Default handlers: the default processing of the message.

int CWnd::OnCreate(LPCREATESTRUCT) {
    // The default result of WM_CREATE is 0, which lets the creation go on; an override returns -1
    // to stop it.
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnNcDestroy() {
    Default();
}
// The default destroys the window. An override that does not call this keeps the window open.
void CWnd::OnClose() {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
// The result comes from DefWindowProc: nonzero if the window class has a background, which is then
// filled in.
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
// The default turns the release into WM_CONTEXTMENU, so an override that leaves this out gets no
// context menu message.
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint) {
    Default();
}
// The default passes the wheel on to the parent of a child window and returns the parent's answer.
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}
// The default hands the message up to the parent, so a menu can be offered by a window further
// out.
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
void CWnd::OnDropFiles(HDROP) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
// DefWindowProc has no case for this message, so the default does nothing.
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) {
    Default();
}
