// The window layer's shared state on the UI thread: the live windows, focus,
// capture, timers, the message queue and the screen's dirty rectangle.
// Internal to fw/wnd.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "fw/wnd/Host.h"
#include "fw/wnd/ScrollBars.h"
#include "fw/wnd/Wnd.h"

namespace fw::detail {

struct Timer {
    CWnd* wnd;
    UINT_PTR id;
    DWORD interval;
    DWORD due;
};

struct WndState {
    std::vector<CWnd*> topLevel; // bottom to top
    std::unordered_set<const CWnd*> live;
    CWnd* focus = nullptr;
    CWnd* capture = nullptr;
    CWnd* active = nullptr;
    std::vector<Timer> timers;
    std::vector<CWnd*> modal; // innermost last

    // Queue (guarded: PostMessage comes from any thread).
    std::mutex queueMutex;
    std::deque<MSG> queue;
    std::vector<std::function<void()>> afterMessage;
    bool quit = false;
    int quitCode = 0;

    const MSG* current = nullptr;
    int paintDepth = 0;
    int dispatchDepth = 0;
    CRect screenDirty; // screen coordinates
    CRect presentDirty;
    bool inPaintPass = false;
    CRect paintClip; // screen: what the current repaint covers
    DWORD lastMessageTime = 0;

    // Input.
    // Key state as of the message being handled, and as of the last host
    // event turned into a message.
    BYTE keys[256] = {};
    bool capsToggle = false, numToggle = false;
    KeySnapshot input;
    CPoint cursorPos;
    HCURSOR cursor = nullptr;
    bool cursorChanged = false; // not yet shown by the host
    int cursorShowCount = 0;
    struct Click {
        CWnd* wnd = nullptr;
        UINT message = 0;
        DWORD time = 0;
        CPoint pt;
        bool valid = false;
    } lastClick;
    CWnd* lastMouseWnd = nullptr;
};

WndState& State();
bool IsLive(const CWnd* w);
// Adds the rectangle (screen coordinates) to what must be repainted.
void AddDirty(const CRect& screen);
// Adds the rectangle (screen) to what the host must show again.
void AddPresent(const CRect& screen);
// Top-left of the window (and of its client area) in screen coordinates.
CPoint WindowOrigin(const CWnd* w);
CPoint ClientOrigin(const CWnd* w);
// The part of the window's rectangle (screen) not cut off by its ancestors'
// client areas; empty for a hidden window.
CRect VisibleWindowRect(const CWnd* w);
// Messages from host events go through here.
void TranslateHostEvent(const HostEvent& e);
// Runs functions queued with PostToUiThread.
void RunAfterMessage();
// Fires due timers by posting WM_TIMER; returns whether one fired.
bool PostDueTimers(DWORD now);
// Earliest due time of any timer; false when there is none.
bool NextTimerDue(DWORD& due);
void RemoveTimersOf(CWnd* w);
// Shows the cursor last set, if it changed: once per message, so a cursor
// set by the window class and then by the window's own handler never
// flickers through the first.
void ApplyCursor();
// Sends WM_SETCURSOR and applies the cursor for the window under the mouse.
void UpdateCursorFor(CWnd* w, UINT hit, UINT mouseMessage);
// The menu bar of a frame: height and clicks (fw/wnd/Menu.cpp).
int MenuBarHeight(const CWnd* w);
void DrawMenuBar(CWnd* w, CDC& dc, const CRect& barInWindow);
bool MenuBarClick(CWnd* w, CPoint inWindow);
// The rectangles of the menu bar's titles, in screen coordinates.
std::vector<CRect> MenuBarTitleRects(CWnd* w);
// A raised (or, pressed, sunken) button face: caption buttons, scroll bar
// parts, popup menus.
void DrawRaisedBox(CDC& dc, const CRect& r, bool pressed);
// Alt and a letter open the menu bar's popup with that mnemonic.
bool OpenMenuByMnemonic(CWnd* w, UINT vk);

} // namespace fw::detail

namespace fw {
// Whether the window's caption is drawn as active (the active top-level
// window, or the active child of an MDI frame).
bool IsActiveCaption(const CWnd* w);
// A click activates the window's top-level window and its MDI child frame.
void ActivateOnClick(CWnd* w);
// The idle-time command-UI update of every frame (without an application).
void IdleUpdateAllFrames();
} // namespace fw
