// The message queue and loop: posting from any thread, host events turned
// into messages for the right window, double clicks, key state, timers on the
// loop clock, repainting of what was invalidated, and modal loops.
#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <thread>

#include "fw/wnd/App.h"
#include "fw/wnd/BoxQueue.h"
#include "fw/wnd/Cursor.h"
#include "fw/wnd/Frame.h"
#include "fw/wnd/FrameTracking.h"
#include "fw/wnd/KeyRouting.h"
#include "fw/wnd/WndDC.h"
#include "fw/wnd/WndState.h"

// One drop: its paths and the drop point in the receiving window's client coordinates. Drops()
// owns it while its address travels as the wParam of WM_DROPFILES.
struct HDROP__ {
    std::vector<std::string> files;
    CPoint pt;
};

namespace fw {
namespace {

constexpr DWORD INFINITE_WAIT = 0xFFFFFFFF;
constexpr UINT kDoubleClickTime = 500;
constexpr int kDoubleClickBox = 2; // pixels either way
constexpr COLORREF kDesktop = RGB(58, 110, 165);

std::thread::id& UiThreadId() {
    static std::thread::id id;
    return id;
}
// Until SetUiThread has run, IsUiThread answers true on any thread. The first call fixes the
// thread and later calls change nothing.
bool g_uiThreadSet = false;

std::vector<std::unique_ptr<HDROP__>>& Drops() {
    static std::vector<std::unique_ptr<HDROP__>> drops;
    return drops;
}

std::function<std::string(const std::string&)>& TextConverter() {
    static std::function<std::string(const std::string&)> conv;
    return conv;
}

bool g_noMoreInput = false;

} // namespace

void SetUiThread() {
    if (!g_uiThreadSet) {
        UiThreadId() = std::this_thread::get_id();
        g_uiThreadSet = true;
    }
}

bool IsUiThread() {
    return !g_uiThreadSet || std::this_thread::get_id() == UiThreadId();
}

void SetTextToCp932(std::function<std::string(const std::string& utf8)> conv) {
    TextConverter() = std::move(conv);
}

bool IsPainting() {
    return detail::State().paintDepth > 0;
}

bool HostHasNoMoreInput() {
    return g_noMoreInput;
}

namespace detail {

WndState& State() {
    static WndState state;
    return state;
}

bool IsLive(const CWnd* w) {
    return w && State().live.count(w) != 0;
}

// Dirty areas are merged into one bounding rectangle, so (0,0,10,10) and (90,90,100,100) repaint
// all of (0,0,100,100). The Wake lets a waiting loop get round to the repaint.
void AddDirty(const CRect& screen) {
    if (screen.IsRectEmpty()) return;
    auto& st = State();
    st.screenDirty.UnionRect(st.screenDirty, screen);
    GetHost().Wake();
}

void AddPresent(const CRect& screen) {
    if (screen.IsRectEmpty()) return;
    auto& st = State();
    st.presentDirty.UnionRect(st.presentDirty, screen);
}

// Works in mutual recursion with ClientOrigin: a child's m_rect is relative to its parent's client
// area, a top-level window's is in screen coordinates.
CPoint WindowOrigin(const CWnd* w) {
    if (!w->m_pParent) return w->m_rect.TopLeft();
    return ClientOrigin(w->m_pParent) + w->m_rect.TopLeft();
}

CPoint ClientOrigin(const CWnd* w) {
    return WindowOrigin(w) + w->GetClientAreaInWindow().TopLeft();
}

// Clips the window against the client area of each ancestor and gives an empty rectangle as soon
// as nothing is left. Siblings lying on top are not taken into account.
CRect VisibleWindowRect(const CWnd* w) {
    if (!w || !IsLive(w) || !w->IsWindowVisible()) return CRect();
    CRect r;
    w->GetWindowRect(&r);
    for (const CWnd* p = w->m_pParent; p; p = p->m_pParent) {
        CRect c;
        p->GetClientRect(&c);
        p->ClientToScreen(&c);
        if (!r.IntersectRect(r, c)) return CRect();
    }
    return r;
}

void RunAfterMessage() {
    auto& st = State();
    for (;;) {
        std::vector<std::function<void()>> fns;
        {
            std::lock_guard<std::mutex> lock(st.queueMutex);
            // The batch is swapped out under the lock and run without it, because a function may
            // call PostToUiThread, which takes the same non-recursive mutex. Functions added
            // meanwhile run in the next turn of the outer loop.
            fns.swap(st.afterMessage);
        }
        if (fns.empty()) break;
        for (auto& f : fns)
            f();
    }
}

bool NextTimerDue(DWORD& due) {
    auto& st = State();
    if (st.timers.empty()) return false;
    due = st.timers.front().due;
    // The signed difference keeps the order right when the clock wraps: with due 0xFFFFFFF0 and
    // t.due 0x10 the difference is +32, so the timer before the wrap stays the earlier one.
    for (const Timer& t : st.timers)
        if (static_cast<int32_t>(t.due - due) < 0) due = t.due;
    return true;
}

bool PostDueTimers(DWORD now) {
    auto& st = State();
    bool any = false;
    for (Timer& t : st.timers) {
        if (static_cast<int32_t>(now - t.due) >= 0) {
            // One WM_TIMER per due timer however late the loop is.
            t.due = now + t.interval;
            ::PostMessage(t.wnd, WM_TIMER, t.id, 0);
            any = true;
        }
    }
    return any;
}

void RemoveTimersOf(CWnd* w) {
    auto& v = State().timers;
    v.erase(std::remove_if(v.begin(), v.end(), [w](const Timer& t) { return t.wnd == w; }),
            v.end());
}

namespace {

// Climbs to the owner where there is no parent, so a popup owned by the modal window still counts
// as part of its tree and gets input.
bool InTree(const CWnd* w, const CWnd* root) {
    for (const CWnd* p = w; p; p = p->m_pParent ? p->m_pParent : p->m_pOwner)
        if (p == root) return true;
    return false;
}

bool EnabledChain(const CWnd* w) {
    for (const CWnd* p = w; p; p = p->m_pParent)
        if (!p->IsWindowEnabled()) return false;
    return true;
}

UINT MouseKeyFlags() {
    const BYTE* k = State().input.keys;
    UINT f = 0;
    if (k[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (k[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (k[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (k[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (k[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

// Each event's modifier bits overwrite the held state of Shift, Ctrl and Alt, so a release that
// was not reported cannot leave one of them stuck past the next event that carries modifiers.
void SetMods(unsigned mods) {
    auto& in = State().input;
    in.keys[VK_SHIFT] = (mods & kModShift) ? 0x80 : 0;
    in.keys[VK_CONTROL] = (mods & kModCtrl) ? 0x80 : 0;
    in.keys[VK_MENU] = (mods & kModAlt) ? 0x80 : 0;
    in.caps = (mods & kModCapsLock) != 0;
    in.num = (mods & kModNumLock) != 0;
}

// Freezes the input state with the message. ProcessMessage copies it into st.keys, so a handler
// sees the keys as they were when the event came in, even if later events are already translated.
std::shared_ptr<const KeySnapshot> Snapshot() {
    return std::make_shared<KeySnapshot>(State().input);
}

LPARAM PackPoint(CPoint p) {
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

// Queues a mouse message for the capturing window or else the window under the point. A capturing
// window gets client messages wherever the pointer is, with no frame hit test. An ncMsg of WM_NULL
// means that over the frame nothing is queued.
void MouseEvent(UINT clientMsg, UINT ncMsg, CPoint screen) {
    auto& st = State();
    CWnd* target = st.capture;
    UINT hit = HTCLIENT;
    if (!target) {
        target = CWnd::WindowFromPoint(screen);
        if (!target) return;
        hit = FrameHitTest(target, screen);
    }
    if (!st.modal.empty() && !InTree(target, st.modal.back()))
        return; // a modal window is up: the rest of the program gets no input
    if (!EnabledChain(target)) return;
    st.lastMouseWnd = target;
    MSG msg;
    msg.hwnd = target;
    msg.time = GetHost().TickCount();
    msg.pt = screen;
    if (hit != HTCLIENT) {
        // Over the frame the pointer shows what a press there would do.
        if (clientMsg == WM_MOUSEMOVE) SetFrameCursor(hit);
        if (ncMsg == WM_NULL) return;
        msg.message = ncMsg;
        msg.wParam = hit;
        msg.lParam = PackPoint(screen);
    } else {
        CPoint client = screen;
        target->ScreenToClient(&client);
        msg.message = clientMsg;
        if (clientMsg == WM_LBUTTONDOWN || clientMsg == WM_RBUTTONDOWN ||
            clientMsg == WM_MBUTTONDOWN) {
            auto& c = st.lastClick;
            // The second press must hit the same window with the same button, in time and place:
            // presses at 1000 ms (50,50) and 1400 ms (52,49) pair up, while one at 1501 ms is too
            // late. A window class without CS_DBLCLKS gets two plain presses.
            bool dbl = c.valid && c.wnd == target && c.message == clientMsg &&
                       msg.time - c.time <= kDoubleClickTime &&
                       std::abs(c.pt.x - screen.x) <= kDoubleClickBox &&
                       std::abs(c.pt.y - screen.y) <= kDoubleClickBox &&
                       (target->GetClassStyle() & CS_DBLCLKS);
            if (dbl) {
                msg.message = clientMsg + 2; // ...BUTTONDBLCLK
                // Forgetting the click makes a quick third press an ordinary one that starts a new
                // pair, not a second double click.
                c.valid = false;
            } else {
                c = {target, clientMsg, msg.time, screen, true};
            }
        }
        msg.wParam = MouseKeyFlags();
        msg.lParam = PackPoint(client);
    }
    msg.fwKeys = Snapshot();
    std::lock_guard<std::mutex> lock(st.queueMutex);
    st.queue.push_back(msg);
}

// Keys go to the focus window unless a modal window is up and the focus lies outside its tree;
// then the modal window itself gets them. With no focus the active window is next, then the last
// top-level window. Null only when none of these exists.
CWnd* KeyTarget() {
    auto& st = State();
    CWnd* t = st.focus;
    if (!st.modal.empty() && (!t || !InTree(t, st.modal.back()))) t = st.modal.back();
    if (!t) t = st.active;
    if (!t && !st.topLevel.empty()) t = st.topLevel.back();
    return t;
}

// Unlike ::PostMessage this attaches the key snapshot and pointer position of the event. It does
// not wake the host, since the loop itself is translating the event and looks at the queue next.
void Post(CWnd* w, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& st = State();
    MSG msg;
    msg.fwKeys = Snapshot();
    msg.hwnd = w;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetHost().TickCount();
    msg.pt = st.cursorPos;
    std::lock_guard<std::mutex> lock(st.queueMutex);
    st.queue.push_back(msg);
}

} // namespace

// Updates st.input and the pointer position first, then queues messages with a snapshot of them.
// GetKeyState does not read st.input: it follows only when ProcessMessage reaches the message.
void TranslateHostEvent(const HostEvent& e) {
    auto& st = State();
    CPoint pt(e.x, e.y);
    switch (e.type) {
    case HostEvent::Type::MouseMove:
        st.cursorPos = pt;
        SetMods(e.mods);
        MouseEvent(WM_MOUSEMOVE, WM_NULL, pt);
        break;
    case HostEvent::Type::MouseDown:
    case HostEvent::Type::MouseUp: {
        st.cursorPos = pt;
        SetMods(e.mods);
        bool down = e.type == HostEvent::Type::MouseDown;
        UINT vk = e.button == MouseButton::Left    ? VK_LBUTTON
                  : e.button == MouseButton::Right ? VK_RBUTTON
                                                   : VK_MBUTTON;
        st.input.keys[vk] = down ? 0x80 : 0;
        UINT base = e.button == MouseButton::Left    ? WM_LBUTTONDOWN
                    : e.button == MouseButton::Right ? WM_RBUTTONDOWN
                                                     : WM_MBUTTONDOWN;
        UINT nc = e.button == MouseButton::Left    ? WM_NCLBUTTONDOWN
                  : e.button == MouseButton::Right ? WM_NCRBUTTONDOWN
                                                   : WM_NCMBUTTONDOWN;
        // Each button's up message is its down message plus one (0x201 and 0x202 for the left). A
        // release over a frame passes WM_NULL, so it queues nothing unless the mouse is captured.
        MouseEvent(down ? base : base + 1, down ? nc : WM_NULL, pt);
        break;
    }
    case HostEvent::Type::MouseWheel: {
        st.cursorPos = pt;
        SetMods(e.mods);
        // The wheel goes to the focus window, and to the window under the pointer only when there
        // is no focus. The point stays in screen coordinates, and the notches go signed into the
        // high word: -120 is packed as 0xFF88.
        CWnd* t = st.focus ? st.focus : CWnd::WindowFromPoint(pt);
        if (!t || (!st.modal.empty() && !InTree(t, st.modal.back()))) break;
        Post(t, WM_MOUSEWHEEL,
             MAKELONG(static_cast<WORD>(MouseKeyFlags()),
                      static_cast<WORD>(static_cast<short>(e.wheel))),
             PackPoint(pt));
        break;
    }
    case HostEvent::Type::KeyDown:
    case HostEvent::Type::KeyUp: {
        SetMods(e.mods);
        bool down = e.type == HostEvent::Type::KeyDown;
        UINT vk = e.key & 0xFF;
        // Must come after SetMods: for a modifier key the event itself then decides whether it is
        // down, whatever the modifier bits said.
        st.input.keys[vk] = down ? 0x80 : 0;
        CWnd* t = KeyTarget();
        if (!t) break;
        bool alt = (st.input.keys[VK_MENU] & 0x80) != 0;
        UINT msg = down ? (alt || vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN)
                        : (alt ? WM_SYSKEYUP : WM_KEYUP);
        DWORD flags = 1; // repeat count
        // Bit 29 says Alt is held, bit 30 that the key was down before, bit 31 that it is being
        // released. A repeated press with Alt gives 0x60000001, a plain release 0xC0000001.
        if (alt) flags |= 1u << 29;
        if (!down || e.repeat) flags |= 1u << 30;
        if (!down) flags |= 1u << 31;
        Post(t, msg, vk, static_cast<LPARAM>(flags));
        break;
    }
    case HostEvent::Type::Text: {
        CWnd* t = KeyTarget();
        if (!t) break;
        std::string bytes;
        // ASCII text needs no conversion. Other text goes through the converter, and without one
        // it leaves bytes empty, so no message is queued.
        bool ascii = std::all_of(e.text.begin(), e.text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii)
            bytes = e.text;
        else if (TextConverter())
            bytes = TextConverter()(e.text);
        // Characters typed with Alt (and without Ctrl, which with Alt makes
        // AltGr) are the system's: mnemonics, never text.
        bool alt = (st.input.keys[VK_MENU] & 0x80) && !(st.input.keys[VK_CONTROL] & 0x80);
        // Each byte is a message of its own, so a two-byte character arrives as two WM_CHAR in a
        // row. The cast to unsigned char keeps a lead byte such as 0x82 from becoming a huge
        // sign-extended wParam.
        for (char c : bytes)
            Post(t, alt ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(c),
                 alt ? 1 | (1u << 29) : 1);
        break;
    }
    case HostEvent::Type::DropFiles: {
        CWnd* t = CWnd::WindowFromPoint(pt);
        // The nearest window up the parent chain that accepts files takes the drop; if there is
        // none the drop is ignored.
        while (t && !t->m_acceptFiles)
            t = t->m_pParent;
        if (!t || e.files.empty()) break;
        auto drop = std::make_unique<HDROP__>();
        drop->files = e.files;
        drop->pt = pt;
        t->ScreenToClient(&drop->pt);
        Post(t, WM_DROPFILES, reinterpret_cast<WPARAM>(drop.get()), 0);
        // Moving the unique_ptr leaves the object where it is, so the address already put in the
        // message stays valid.
        Drops().push_back(std::move(drop));
        break;
    }
    case HostEvent::Type::Resize: {
        // Top-level windows that filled the screen keep filling it.
        CRect screen(0, 0, e.width, e.height);
        // A copy, because size handlers run by MoveWindow may create or destroy top-level windows;
        // IsLive then skips the ones that are gone.
        std::vector<CWnd*> tops = st.topLevel;
        for (CWnd* w : tops)
            if (IsLive(w) && !(w->GetStyle() & WS_POPUP)) w->MoveWindow(0, 0, e.width, e.height);
        AddDirty(screen);
        break;
    }
    case HostEvent::Type::Quit: {
        CWinApp* app = AfxGetApp();
        // WM_CLOSE lets the main window ask its questions and refuse. Only without a live main
        // window is the loop told to quit directly.
        if (app && CWnd::IsWindow(app->m_pMainWnd))
            app->m_pMainWnd->PostMessage(WM_CLOSE);
        else
            PostQuitMessage(0);
        break;
    }
    case HostEvent::Type::NoMoreInput:
        // Stays set until ResetQuit. WaitForWork then returns false once the queue is empty, which
        // also ends modal loops.
        g_noMoreInput = true;
        break;
    case HostEvent::Type::None:
        break;
    }
}

void UpdateCursorFor(CWnd* w, UINT hit, UINT mouseMessage) {
    if (!CWnd::IsWindow(w)) return;
    w->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(w),
                   MAKELONG(static_cast<WORD>(hit), static_cast<WORD>(mouseMessage)));
}

} // namespace detail

// ---------------------------------------------------------------------------

void PostToUiThread(std::function<void()> fn) {
    auto& st = detail::State();
    {
        std::lock_guard<std::mutex> lock(st.queueMutex);
        st.afterMessage.push_back(std::move(fn));
    }
    // Woken after the lock is released, so the UI thread does not run straight into a mutex still
    // held here.
    GetHost().Wake();
}

bool QuitPosted() {
    return detail::State().quit;
}
int QuitCode() {
    return detail::State().quitCode;
}
void ResetQuit() {
    detail::State().quit = false;
    g_noMoreInput = false;
}

const std::vector<CWnd*>& TopLevelWindows() {
    return detail::State().topLevel;
}

namespace {

// Paints a window's frame and client area, then its children, so children land on top of their
// parent and later siblings on top of earlier ones. A hidden window, or one outside the dirty
// area, ends the descent for its whole subtree.
void PaintTree(CWnd* w, const CRect& dirty) {
    auto& st = detail::State();
    if (!CWnd::IsWindow(w) || !(w->GetStyle() & WS_VISIBLE)) return;
    CRect vis;
    if (!vis.IntersectRect(detail::VisibleWindowRect(w), dirty)) return;
    st.paintClip = vis;
    w->DrawNonClient();
    CRect client;
    w->GetClientRect(&client);
    w->ClientToScreen(&client);
    CRect c;
    if (c.IntersectRect(client, vis) && !w->IsIconic()) {
        // The visible part is in screen coordinates, and the update rectangle is wanted in client
        // coordinates.
        w->m_updateRect = c - detail::ClientOrigin(w);
        {
            CClientDC dc(w);
            w->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(&dc)), 0);
        }
        // The erase and paint handlers may destroy the window, so it is checked after each before
        // its members are touched again.
        if (!CWnd::IsWindow(w)) return;
        st.paintClip = vis;
        ++st.paintDepth;
        w->SendMessage(WM_PAINT);
        --st.paintDepth;
        if (!CWnd::IsWindow(w)) return;
        w->m_updateRect.SetRectEmpty();
        w->m_erasePending = false;
    }
    // A copy, since painting a child may change the list; PaintTree checks each child before using
    // it.
    std::vector<CWnd*> kids = w->m_children;
    for (CWnd* k : kids)
        PaintTree(k, dirty);
}

} // namespace

void PaintPendingWindows() {
    auto& st = detail::State();
    // A handler that asks for a repaint while a pass is running returns here at once; the area it
    // invalidated waits for the next pass.
    if (st.inPaintPass) return;
    Surface& screen = GetHost().Screen();
    CRect dirty;
    if (!dirty.IntersectRect(st.screenDirty, CRect(0, 0, screen.Width(), screen.Height()))) {
        st.screenDirty.SetRectEmpty();
        return;
    }
    // Cleared before painting, so that what handlers invalidate during the pass is kept and not
    // wiped at its end.
    st.screenDirty.SetRectEmpty();
    st.inPaintPass = true;
    std::uint32_t desk = ToPixel(kDesktop);
    for (int y = dirty.top; y < dirty.bottom; ++y)
        std::fill(screen.Row(y) + dirty.left, screen.Row(y) + dirty.right, desk);
    std::vector<CWnd*> tops = st.topLevel;
    for (CWnd* w : tops)
        PaintTree(w, dirty);
    st.inPaintPass = false;
    detail::AddPresent(dirty);
    // Boxes raised while painting come now, after the paint, unless a
    // message is being handled (UpdateWindow in a handler): then after it.
    if (st.dispatchDepth == 0) ShowPendingBoxes();
}

namespace {

void Present() {
    auto& st = detail::State();
    if (!st.presentDirty.IsRectEmpty()) {
        CRect r = st.presentDirty;
        // Emptied before the host is called, so anything added during that call is kept for the
        // next Present.
        st.presentDirty.SetRectEmpty();
        GetHost().Present(r);
    }
}

} // namespace

// Gives the next message in a fixed order: queued messages, host events, quit, and only then
// painting and timers. The second round picks up what painting and timers queued. False means
// nothing is left to do now, and only then is the screen shown to the host. With remove false the
// message stays in the queue.
bool PeekMessage(MSG& msg, bool remove) {
    auto& st = detail::State();
    detail::RunAfterMessage();
    ShowPendingBoxes();
    for (int round = 0; round < 2; ++round) {
        for (;;) {
            {
                // The lock covers only the look at the queue. TranslateHostEvent locks the same
                // mutex to add messages, so holding it longer would deadlock.
                std::lock_guard<std::mutex> lock(st.queueMutex);
                if (!st.queue.empty()) {
                    msg = st.queue.front();
                    if (remove) st.queue.pop_front();
                    return true;
                }
            }
            // Input is turned into messages one event at a time, once the
            // messages before it are handled, so capture and focus changes
            // made by a handler apply to the next event.
            HostEvent e;
            if (!GetHost().PollEvent(e)) break;
            detail::TranslateHostEvent(e);
        }
        // WM_QUIT is made up from the flag once the queue and the host's events are used up, so
        // messages posted before the quit are still delivered. The flag is not cleared, so each
        // nested loop sees the quit in turn.
        if (st.quit) {
            msg = MSG();
            msg.message = WM_QUIT;
            msg.wParam = static_cast<WPARAM>(st.quitCode);
            return true;
        }
        if (round == 0) {
            // Queue empty: repaint, then timers that are due.
            PaintPendingWindows();
            detail::PostDueTimers(GetHost().TickCount());
        }
    }
    Present();
    return false;
}

namespace {

bool IsMouseDown(UINT m) {
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN ||
           m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDBLCLK || m == WM_NCLBUTTONDOWN ||
           m == WM_NCRBUTTONDOWN;
}

} // namespace

void DispatchMessage(MSG& msg) {
    auto& st = detail::State();
    if (!msg.hwnd) {
        if (CWinApp* app = AfxGetApp()) app->OnThreadMessage(msg);
        return;
    }
    if (!CWnd::IsWindow(msg.hwnd)) return; // the window went away while the message waited
    st.lastMessageTime = msg.time;
    // Handlers may run a modal loop that dispatches further messages, so the outer message is put
    // back afterwards. The depth count tells the outermost dispatch, where the cursor is applied.
    const MSG* saved = st.current;
    st.current = &msg;
    ++st.dispatchDepth;
    CWnd* w = msg.hwnd;
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MBUTTONDBLCLK && !st.capture)
        detail::UpdateCursorFor(w, HTCLIENT, msg.message);
    if (IsMouseDown(msg.message) && CWnd::IsWindow(w)) ActivateOnClick(w);
    // The cursor and activation handlers above may have destroyed the window, hence another check
    // before the message is delivered.
    if (CWnd::IsWindow(w)) w->WindowProc(msg.message, msg.wParam, msg.lParam);
    --st.dispatchDepth;
    st.current = saved;
    if (st.dispatchDepth == 0) detail::ApplyCursor();
    // The handler has returned, so the drop can go; a handler must copy what it needs and not keep
    // the HDROP.
    if (msg.message == WM_DROPFILES) {
        auto& drops = Drops();
        auto* h = reinterpret_cast<HDROP__*>(msg.wParam);
        drops.erase(
            std::remove_if(drops.begin(), drops.end(), [h](const auto& d) { return d.get() == h; }),
            drops.end());
    }
    detail::RunAfterMessage();
    ShowPendingBoxes();
}

namespace {

// Key-down messages of control keys become WM_CHAR too (printable
// characters come as text from the host).
void TranslateMessage(const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return;
    auto& st = detail::State();
    UINT ch = 0;
    switch (msg.wParam) {
    case VK_RETURN:
        ch = '\r';
        break;
    case VK_BACK:
        ch = 8;
        break;
    case VK_TAB:
        ch = 9;
        break;
    case VK_ESCAPE:
        ch = 27;
        break;
    default:
        // Ctrl with a letter gives the control codes 1 to 26: Ctrl+C is 67 - 65 + 1 = 3. The Ctrl
        // state is that of this message's snapshot.
        if ((st.keys[VK_CONTROL] & 0x80) && msg.wParam >= 'A' && msg.wParam <= 'Z')
            ch = static_cast<UINT>(msg.wParam - 'A' + 1);
    }
    if (ch) ::PostMessage(msg.hwnd, WM_CHAR, ch, msg.lParam);
}

} // namespace

void ProcessMessage(MSG& msg) {
    // Has to come first, because pre-translation already reads GetKeyState for accelerators and
    // Alt+F4. Messages without a snapshot, such as those from ::PostMessage, leave the key state
    // of the previous message in place.
    if (msg.fwKeys) {
        auto& st = detail::State();
        std::copy(std::begin(msg.fwKeys->keys), std::end(msg.fwKeys->keys), std::begin(st.keys));
        st.capsToggle = msg.fwKeys->caps;
        st.numToggle = msg.fwKeys->num;
    }
    bool handled = false;
    if (msg.hwnd && CWnd::IsWindow(msg.hwnd)) {
        if (CWinApp* app = AfxGetApp())
            handled = app->PreTranslateMessage(&msg);
        else
            handled = PreTranslateInput(msg);
    }
    // A message taken here skips DispatchMessage, so the deferred functions and boxes it would
    // have run at its end are run now.
    if (handled) {
        detail::RunAfterMessage();
        ShowPendingBoxes();
        return;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
}

void RunIdle() {
    if (CWinApp* app = AfxGetApp()) {
        LONG count = 0;
        // OnIdle is called again while it asks for more, at most 16 times, with counts 0 to 15.
        while (app->OnIdle(count++) && count < 16) {
        }
    } else {
        IdleUpdateAllFrames();
    }
    PaintPendingWindows();
    Present();
}

bool PumpUntilIdle() {
    // Bounded, so a window that invalidates itself on every paint cannot
    // hang a script.
    for (int round = 0; round < 1000; ++round) {
        MSG msg;
        while (PeekMessage(msg)) {
            if (msg.message == WM_QUIT) return false;
            ProcessMessage(msg);
        }
        RunIdle();
        // Idle updates may have queued or invalidated more.
        auto& st = detail::State();
        // Other threads may add messages or functions, so both lists are looked at under the lock.
        // Any leftover work starts another round.
        std::lock_guard<std::mutex> lock(st.queueMutex);
        if (st.queue.empty() && st.afterMessage.empty() && st.screenDirty.IsRectEmpty())
            return !st.quit;
    }
    return !detail::State().quit;
}

// Blocks until there may be something to do. True means look at the queue again, not that a
// message is there: a timer may have come due or Wake been called. False means no more input will
// come.
bool WaitForWork() {
    auto& st = detail::State();
    {
        std::lock_guard<std::mutex> lock(st.queueMutex);
        if (!st.queue.empty() || !st.afterMessage.empty()) return true;
    }
    if (g_noMoreInput) return false;
    Host& host = GetHost();
    DWORD timeout = INFINITE_WAIT;
    DWORD due;
    if (detail::NextTimerDue(due)) {
        DWORD now = host.TickCount();
        // With due 1500 and now 1450 the wait is 50 ms. An overdue timer gives 0; the plain
        // unsigned difference would wrap to a wait of weeks.
        timeout = static_cast<int32_t>(due - now) <= 0 ? 0 : due - now;
    }
    HostEvent e;
    // The event has already left the host, so it must be translated here or it would be lost.
    if (host.WaitEvent(e, timeout)) detail::TranslateHostEvent(e);
    return !g_noMoreInput;
}

} // namespace fw

// ---------------------------------------------------------------------------

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& st = fw::detail::State();
    MSG msg;
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // The host's clock may be read only on the UI thread, so a message from another thread takes
    // the time of the last dispatched one. Whether the window still exists is checked at dispatch.
    msg.time = fw::IsUiThread() ? fw::GetHost().TickCount() : st.lastMessageTime;
    {
        std::lock_guard<std::mutex> lock(st.queueMutex);
        st.queue.push_back(msg);
    }
    fw::GetHost().Wake();
    return TRUE;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(this, message, wParam, lParam);
}

void PostQuitMessage(int nExitCode) {
    auto& st = fw::detail::State();
    // Only sets the flag; PeekMessage turns it into WM_QUIT when no other message is waiting.
    st.quit = true;
    st.quitCode = nExitCode;
    fw::GetHost().Wake();
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*) {
    assert(fw::IsUiThread());
    if (!m_hWnd) return 0;
    auto& timers = fw::detail::State().timers;
    DWORD now = fw::GetHost().TickCount();
    // An interval of 0 would be due again at each check, so the shortest is 1 ms.
    nElapse = std::max<UINT>(nElapse, 1);
    // Setting a timer with an id this window already uses restarts it with the new interval and
    // adds no second one.
    for (auto& t : timers)
        if (t.wnd == this && t.id == nIDEvent) {
            t.interval = nElapse;
            t.due = now + nElapse;
            return nIDEvent;
        }
    timers.push_back({this, nIDEvent, nElapse, now + nElapse});
    fw::GetHost().Wake();
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    auto& v = fw::detail::State().timers;
    auto it = std::remove_if(v.begin(), v.end(), [&](const fw::detail::Timer& t) {
        return t.wnd == this && t.id == nIDEvent;
    });
    // Worked out before the erase, which invalidates the iterator.
    bool found = it != v.end();
    v.erase(it, v.end());
    // A WM_TIMER already queued for it is dropped too.
    auto& st = fw::detail::State();
    std::lock_guard<std::mutex> lock(st.queueMutex);
    st.queue.erase(std::remove_if(st.queue.begin(), st.queue.end(),
                                  [&](const MSG& m) {
                                      return m.hwnd == this && m.message == WM_TIMER &&
                                             m.wParam == nIDEvent;
                                  }),
                   st.queue.end());
    return found;
}

// Runs a nested loop until EndModalLoop is called, the window is destroyed, a quit is posted or
// input ends. The last two return -1, as does destruction without a result. While this window is
// last in st.modal, input is limited to its tree.
int CWnd::RunModalLoop(DWORD) {
    auto& st = fw::detail::State();
    m_modalActive = true;
    m_modalResult = -1;
    st.modal.push_back(this);
    while (m_modalActive && m_hWnd) {
        MSG msg;
        if (fw::PeekMessage(msg)) {
            if (msg.message == WM_QUIT) {
                m_modalResult = -1;
                break; // the quit stays posted for the outer loop
            }
            fw::ProcessMessage(msg);
            continue;
        }
        fw::RunIdle();
        // Idle work may have ended the loop; waiting now could block with nothing left to wake it.
        if (!m_modalActive) break;
        if (!fw::WaitForWork()) {
            m_modalResult = -1;
            break;
        }
    }
    // Removes this window by value and not simply the last entry, so the entries of other loops
    // stay whatever their order.
    st.modal.erase(std::remove(st.modal.begin(), st.modal.end(), this), st.modal.end());
    m_modalActive = false;
    return m_modalResult;
}

// Only records the result; RunModalLoop leaves once the message or idle work in progress has
// returned.
void CWnd::EndModalLoop(int nResult) {
    m_modalResult = nResult;
    m_modalActive = false;
}

// ---------------------------------------------------------------------------
// Input state.

SHORT GetKeyState(int nVirtKey) {
    auto& st = fw::detail::State();
    int v = nVirtKey & 0xFF;
    // The high bit makes the SHORT negative while the key is down, so both a test for < 0 and a
    // mask with 0x8000 work. The low bit reports the toggle of Caps Lock and Num Lock only.
    int r = (st.keys[v] & 0x80) ? 0x8000 : 0;
    if ((v == VK_CAPITAL && st.capsToggle) || (v == VK_NUMLOCK && st.numToggle)) r |= 1;
    return static_cast<SHORT>(r);
}

SHORT GetAsyncKeyState(int vKey) {
    return GetKeyState(vKey);
}

BOOL GetCursorPos(LPPOINT p) {
    *p = fw::detail::State().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    // The stored position follows only if the host really moved the pointer, so GetCursorPos keeps
    // matching it; the result is TRUE either way.
    if (fw::GetHost().WarpMouse(x, y)) fw::detail::State().cursorPos = CPoint(x, y);
    return TRUE;
}

UINT DragQueryFile(HDROP h, UINT iFile, LPSTR buf, UINT cch) {
    if (!h) return 0;
    // Index 0xFFFFFFFF asks for the number of files, and a null buffer for the length of one path
    // without its terminator.
    if (iFile == 0xFFFFFFFF) return static_cast<UINT>(h->files.size());
    if (iFile >= h->files.size()) return 0;
    const std::string& f = h->files[iFile];
    if (!buf) return static_cast<UINT>(f.size());
    if (cch == 0) return 0;
    // One place is kept for the terminator, so a long path is cut: "a.txt" with cch 4 gives "a.t"
    // and returns 3.
    UINT n = std::min<UINT>(static_cast<UINT>(f.size()), cch - 1);
    std::copy_n(f.data(), n, buf);
    buf[n] = 0;
    return n;
}

BOOL DragQueryPoint(HDROP h, LPPOINT p) {
    if (!h) return FALSE;
    *p = h->pt;
    return TRUE;
}

void DragFinish(HDROP) {} // the loop frees the drop after its message

DWORD GetTickCount() {
    // Read from the host, so code that measures time follows the same clock as the timers,
    // including one moved by a test.
    return fw::GetHost().TickCount();
}
DWORD GetMessageTime() {
    return fw::detail::State().lastMessageTime;
}
UINT GetDoubleClickTime() {
    return fw::kDoubleClickTime;
}
