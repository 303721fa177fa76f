/*
 * Drives the running program as a user would, through a headless host and window messages. Mouse,
 * key and text input goes into the host at screen coordinates, while menu and command calls send
 * WM_COMMAND to the main frame. Actions finish by pumping messages until idle, so a caller sees
 * their effects on return. Failures come back as text, with an empty string for success. Time
 * moves only when AdvanceClock sets the host's clock.
 */
#include "fw/wnd/Automation.h"

#include <sstream>
#include <vector>

#include "fw/wnd/App.h"
#include "fw/wnd/DocView.h"
#include "fw/wnd/Frame.h"
#include "fw/wnd/Menu.h"
#include "fw/wnd/WndState.h"

namespace fw::automation {

HeadlessHost& Host() {
    auto* h = dynamic_cast<HeadlessHost*>(&GetHost());
    // Any other kind of host is replaced by a static one, which lives until the program ends, so
    // the installed pointer stays good.
    if (!h) {
        static HeadlessHost own;
        SetHost(&own);
        h = &own;
    }
    return *h;
}

namespace {

CWnd* FindIn(CWnd* w, const std::string& title) {
    CString t;
    w->GetWindowText(t);
    // The window itself is tested before its children, so an outer window wins over an inner one
    // with the same title. A hidden window cannot match, but its children are still searched.
    if (t.GetString() == title && (w->GetStyle() & WS_VISIBLE)) return w;
    for (CWnd* c : w->m_children)
        if (dynamic_cast<CFrameWnd*>(c) || dynamic_cast<CView*>(c) || c->GetParent() == w)
            if (CWnd* f = FindIn(c, title)) return f;
    return nullptr;
}

CFrameWnd* MainFrame() {
    if (CWinApp* app = AfxGetApp())
        if (auto* f = dynamic_cast<CFrameWnd*>(app->m_pMainWnd); f && CWnd::IsWindow(f)) return f;
    // Without a usable main window in the application, the frame added last to the top-level list
    // is taken.
    auto& tops = detail::State().topLevel;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (auto* f = dynamic_cast<CFrameWnd*>(*it)) return f;
    return nullptr;
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : path) {
        if (c == '>') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last part has no '>' after it and is added here. "File > Save As..." gives "File" and
    // "Save As...", as spaces around a part are trimmed but those inside it stay.
    out.push_back(cur);
    for (auto& s : out) {
        while (!s.empty() && s.front() == ' ')
            s.erase(s.begin());
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
    }
    return out;
}

CPoint ToScreen(CWnd*& window, CPoint p, std::string& error) {
    if (!window) {
        CView* v = ActiveView();
        if (!v) {
            error = "no active view";
            return p;
        }
        window = v;
        // Points for the active view count from the top of the scrolled content. With the view
        // scrolled down by 400, the point (100, 500) becomes (100, 100) in the window. A window
        // passed in by the caller gets no such shift.
        if (auto* sv = dynamic_cast<CScrollView*>(v)) p -= sv->GetDeviceScrollPosition();
    }
    if (!CWnd::IsWindow(window)) {
        error = "no such window";
        return p;
    }
    window->ClientToScreen(&p);
    return p;
}

} // namespace

CWnd* FindWindowByTitle(const std::string& title) {
    auto& tops = detail::State().topLevel;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (CWnd* w = FindIn(*it, title)) return w;
    return nullptr;
}

CView* ActiveView() {
    CFrameWnd* main = MainFrame();
    if (!main) return nullptr;
    CFrameWnd* f = main->GetActiveFrame();
    CView* v = f ? f->GetActiveView() : nullptr;
    return CWnd::IsWindow(v) ? v : nullptr;
}

std::string MenuCommand(const std::string& path) {
    CFrameWnd* main = MainFrame();
    if (!main || !main->GetMenu()) return "no menu";
    RunUntilIdle(); // the menu as the user would see it now
    std::vector<std::string> parts = SplitPath(path);
    CMenu* menu = main->GetMenu();
    for (size_t i = 0; i < parts.size(); ++i) {
        CMenu::Item* found = nullptr;
        // Captions must match exactly, case included, and the first match wins.
        for (auto& it : menu->m_items)
            if (!(it.flags & MF_SEPARATOR) && MenuCaptionPlain(it.text).GetString() == parts[i]) {
                found = &it;
                break;
            }
        if (!found) return "no menu item \"" + parts[i] + "\" in \"" + path + "\"";
        if (i + 1 < parts.size()) {
            // Every part but the last has to be a popup. Its update message is sent before going
            // down, so that the disabled flags tested below are current.
            if (!found->sub) return "\"" + parts[i] + "\" is not a popup";
            // The popup is updated as when it opens.
            main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(found->sub.get()), 0);
            menu = found->sub.get();
            continue;
        }
        if (found->sub) return "\"" + parts[i] + "\" is a popup";
        if (found->flags & (MF_GRAYED | MF_DISABLED))
            return "menu item \"" + path + "\" is disabled";
        main->SendMessage(WM_COMMAND, found->id, 0);
        RunUntilIdle();
        return "";
    }
    return "empty menu path";
}

std::string Command(UINT id) {
    CFrameWnd* main = MainFrame();
    if (!main) return "no main window";
    // The command is sent directly, without the disabled check that MenuCommand makes.
    main->SendMessage(WM_COMMAND, id, 0);
    RunUntilIdle();
    return "";
}

namespace {
std::string Mouse(CWnd* window, CPoint p, unsigned mods, MouseButton b, int clicks) {
    std::string err;
    CPoint s = ToScreen(window, p, err);
    if (!err.empty()) return err;
    HeadlessHost& h = Host();
    // The pointer is moved to the spot before any button goes down, as with a real mouse. Zero
    // clicks make this a pure move, and two clicks follow each other with no clock step between
    // them.
    h.MouseMove(s.x, s.y, mods);
    for (int i = 0; i < clicks; ++i) {
        h.MouseDown(s.x, s.y, b, mods);
        h.MouseUp(s.x, s.y, b, mods);
    }
    RunUntilIdle();
    return "";
}
} // namespace

std::string Click(CWnd* window, CPoint p, unsigned mods) {
    return Mouse(window, p, mods, MouseButton::Left, 1);
}
std::string DoubleClick(CWnd* window, CPoint p, unsigned mods) {
    return Mouse(window, p, mods, MouseButton::Left, 2);
}
std::string RightClick(CWnd* window, CPoint p, unsigned mods) {
    return Mouse(window, p, mods, MouseButton::Right, 1);
}
std::string MoveMouse(CWnd* window, CPoint p, unsigned mods) {
    return Mouse(window, p, mods, MouseButton::Left, 0);
}

std::string Drag(CWnd* window, CPoint from, CPoint to, unsigned mods) {
    std::string err;
    CWnd* w = window;
    CPoint a = ToScreen(w, from, err);
    if (!err.empty()) return err;
    // The first ToScreen may have filled in the active view. Starting again from the caller's
    // value makes the end point get the same scroll shift as the start point.
    w = window;
    CPoint b = ToScreen(w, to, err);
    HeadlessHost& h = Host();
    h.MouseMove(a.x, a.y, mods);
    h.MouseDown(a.x, a.y, MouseButton::Left, mods);
    // A few steps on the way, as a hand would move.
    for (int i = 1; i <= 4; ++i)
        h.MouseMove(a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4, mods | 0);
    h.MouseUp(b.x, b.y, MouseButton::Left, mods);
    RunUntilIdle();
    return "";
}

std::string Key(UINT vk, unsigned mods) {
    HeadlessHost& h = Host();
    h.KeyDown(vk, mods);
    h.KeyUp(vk, mods);
    RunUntilIdle();
    return "";
}

std::string Type(const std::string& utf8) {
    Host().Text(utf8);
    RunUntilIdle();
    return "";
}

bool RunUntilIdle() {
    return PumpUntilIdle();
}

void AdvanceClock(DWORD ms) {
    HeadlessHost& h = Host();
    // The clock stops at each due time on the way, so a timer handler reads the time it was due.
    // Waiting 250 ms with timers due after 100 and 200 ms sets the clock to 100, 200 and then 250.
    DWORD target = h.TickCount() + ms;
    RunUntilIdle();
    // The bound ends the loop even if a timer is due again at once every time.
    for (int guard = 0; guard < 1000000; ++guard) {
        DWORD due;
        // The signed difference keeps the order right when the tick count wraps: due 5 against
        // target 0xFFFFFFF0 gives 21, so that timer lies after the target.
        if (!detail::NextTimerDue(due) || static_cast<int32_t>(due - target) > 0) break;
        if (static_cast<int32_t>(due - h.TickCount()) > 0) h.SetClock(due);
        RunUntilIdle();
    }
    h.SetClock(target);
    RunUntilIdle();
}

const Surface& Screen() {
    // Pending paints are done first, so the surface shows the current state. The result refers to
    // the host's own surface and changes with later painting.
    PaintPendingWindows();
    return GetHost().Screen();
}

} // namespace fw::automation
