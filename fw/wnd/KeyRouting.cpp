/*
 * Routes a message before dispatch: PreTranslateInput picks the stop window, offers the message to
 * the windows up to it, then turns an unclaimed Alt+F4 into WM_CLOSE for the stop.
 */
#include "fw/wnd/KeyRouting.h"

#include "fw/wnd/WndState.h"

namespace fw {

namespace {

bool InTreeOf(const CWnd* w, const CWnd* root) {
    for (const CWnd* p = w; p; p = p->m_pParent)
        if (p == root) return true;
    return false;
}

bool IsAltF4(const MSG& msg) {
    return msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4 && (GetKeyState(VK_MENU) & 0x8000) &&
           !(GetKeyState(VK_CONTROL) & 0x8000);
}

} // namespace

CWnd* InnermostModalWindow() {
    auto& st = detail::State();
    return st.modal.empty() ? nullptr : st.modal.back();
}

bool PreTranslateInput(MSG& msg) {
    CWnd* w = msg.hwnd;
    if (!CWnd::IsWindow(w)) return false;
    CWnd* stop = w->GetTopLevelParent();
    CWnd* modal = InnermostModalWindow();
    if (modal && InTreeOf(w, modal)) stop = modal;
    if (CWnd::WalkPreTranslateTree(stop, &msg)) return true;
    // The walk may have destroyed the stop window, so it is checked again before it gets WM_CLOSE.
    if (IsAltF4(msg) && CWnd::IsWindow(stop)) {
        stop->SendMessage(WM_CLOSE);
        return true;
    }
    return false;
}

} // namespace fw
