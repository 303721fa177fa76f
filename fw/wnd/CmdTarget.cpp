// CCmdTarget: message-map lookup; CCmdUI: the idle-time command update.
#include <cassert>

#include "fw/wnd/Wnd.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The entry with a null pfn ends the table, and the null base in the map ends FindEntry's walk
    // up the classes.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

// Searches the most derived class first, so its entry hides one for the same message in a base.
// Commands and notifications must also match the code and fall within the entry's id range, both
// ends included.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT message, int nCode, UINT nID) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage != message) continue;
            if (message == WM_COMMAND || message == WM_NOTIFY) {
                if (e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
            } else {
                return e;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const AFX_MSGMAP_ENTRY* e = FindEntry(WM_COMMAND, nCode, nID);
    if (!e) return FALSE;
    // With pHandlerInfo given this is only a question: it names the target and runs no handler.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    fw::MsgArgs args;
    args.message = WM_COMMAND;
    args.nID = nID;
    args.nCode = nCode;
    args.pExtra = pExtra;
    LRESULT r = e->pfn(this, args);
    // A command handler that returns 0 counts as not having handled it, so the caller can try
    // another target.
    if (nCode == CN_COMMAND) return r != 0 ? TRUE : FALSE;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        auto* ui = static_cast<CCmdUI*>(pExtra);
        // A handler that calls ContinueRouting passes the update on.
        if (ui && ui->m_bContinueRouting) {
            // Reset so that the next target asked with the same object starts without the request.
            ui->m_bContinueRouting = FALSE;
            return FALSE;
        }
        return TRUE;
    }
    return TRUE;
}

void CCmdTarget::BeginWaitCursor() {
    SetCursor(reinterpret_cast<HCURSOR>(IDC_WAIT));
}
void CCmdTarget::EndWaitCursor() {
    SetCursor(reinterpret_cast<HCURSOR>(IDC_ARROW));
}
void CCmdTarget::RestoreWaitCursor() {
    BeginWaitCursor();
}

void CCmdUI::Enable(BOOL bOn) {
    m_enabled = bOn != FALSE;
    m_bEnableChanged = TRUE;
}
void CCmdUI::SetCheck(int nCheck) {
    m_check = nCheck;
}
// Sets m_check too, so a toolbar, which reads only that, shows the radio choice as a pressed
// button.
void CCmdUI::SetRadio(BOOL bOn) {
    m_radio = bOn != FALSE;
    m_check = bOn ? 1 : 0;
}
void CCmdUI::SetText(LPCTSTR lpszText) {
    m_textSet = true;
    m_text = lpszText ? lpszText : "";
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    if (m_nID == 0 || !pTarget) return TRUE;
    m_bEnableChanged = FALSE;
    BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // No handler updated the item, so it is enabled exactly when a command handler exists. Passing
    // info keeps OnCmdMsg from running that command.
    if (!handled && bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        // Someone who handles the command itself keeps it enabled.
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
