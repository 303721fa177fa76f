/*
 * Lets a script work a dialog as a user would, by focus changes, clicks and notifications, so that
 * the program's own handlers run. ScriptDialog picks the window, and each action then looks up its
 * control through FindControl before acting on it. The actions return an empty string on success
 * and otherwise a message saying what stopped them.
 */
#include "fw/dlg/DlgScript.h"

#include "fw/dlg/Buttons.h"
#include "fw/dlg/DDXValues.h"
#include "fw/dlg/Dialog.h"
#include "fw/dlg/ListBox.h"
#include "fw/dlg/ListCtrl.h"

namespace fw {

namespace {

// Sets error only when it returns null, so callers test the pointer first. The words for OK and
// Cancel are tried before the text is read as a number.
CWnd* FindControl(CWnd* dlg, const std::string& control, std::string& error) {
    if (!dlg) {
        error = "no dialog is open";
        return nullptr;
    }
    int id;
    if (control == "OK" || control == "ok")
        id = IDOK;
    else if (control == "Cancel" || control == "cancel")
        id = IDCANCEL;
    else if (auto v = ParseDlgInt(control))
        id = *v;
    else {
        error = "not a control id: " + control;
        return nullptr;
    }
    CWnd* ctl = dlg->GetDlgItem(id);
    if (!ctl) error = "the dialog has no control " + control;
    return ctl;
}

} // namespace

CWnd* ScriptDialog() {
    // The innermost modal dialog comes first, since it is the one taking input. The fallback may
    // be null, which FindControl reports, or a window that is no CDialog.
    const auto& modal = CDialog::ModalDialogs();
    if (!modal.empty()) return modal.back();
    return CWnd::GetActiveWindow();
}

std::string DlgSetText(CWnd* dlg, const std::string& control, const std::string& text) {
    std::string error;
    CWnd* ctl = FindControl(dlg, control, error);
    if (!ctl) return error;
    // The focus moves before the text changes, as when a user enters the field. A window that is
    // no CDialog skips this step and still gets its text.
    if (auto* d = dynamic_cast<CDialog*>(dlg)) d->GotoDlgCtrl(ctl);
    ctl->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return {};
}

std::string DlgCheck(CWnd* dlg, const std::string& control, bool checked) {
    std::string error;
    CWnd* ctl = FindControl(dlg, control, error);
    if (!ctl) return error;
    auto* b = dynamic_cast<CButton*>(ctl);
    if (!b || (!b->IsCheckBox() && !b->IsRadio()))
        return "control " + control + " is no check box or radio button";
    if (!b->IsWindowEnabled()) return "control " + control + " is disabled";
    // A click, as the user makes it: an automatic box changes itself, any
    // other box is changed by the program when it hears of the click.
    if ((b->GetCheck() == BST_CHECKED) != checked) {
        if (b->IsRadio() && !checked) return "a radio button is cleared by checking another";
        b->Click();
    }
    return {};
}

std::string DlgSelect(CWnd* dlg, const std::string& control, const std::string& item) {
    std::string error;
    CWnd* ctl = FindControl(dlg, control, error);
    if (!ctl) return error;
    int index = -1;
    // "#2" means the third item, as indexes start at 0. A lone "#" is looked up as text, but
    // longer text starting with "#" is always taken as an index.
    bool byIndex = item.size() > 1 && item[0] == '#';
    if (byIndex) {
        auto v = ParseDlgInt(item.substr(1));
        if (!v) return "not an index: " + item;
        index = *v;
    }
    CWnd* parent = ctl->GetParent();
    // The id fills the low word and the notification code is added above it: id 1001 with
    // LBN_SELCHANGE (1) gives 0x000103E9.
    WPARAM wp = MAKELONG(static_cast<WORD>(ctl->GetDlgCtrlID()), 0);
    if (auto* lb = dynamic_cast<CListBox*>(ctl)) {
        if (!byIndex) index = lb->FindStringExact(-1, item.c_str());
        if (index < 0 || index >= lb->GetCount()) return "list " + control + " has no item " + item;
        // The selection is set before the parent is told, so a handler that reads the list finds
        // the new item.
        lb->SetCurSel(index);
        if (lb->GetStyle() & LBS_NOTIFY)
            parent->SendMessage(WM_COMMAND, wp | (static_cast<WPARAM>(LBN_SELCHANGE) << 16),
                                reinterpret_cast<LPARAM>(lb));
        return {};
    }
    if (auto* cb = dynamic_cast<CComboBox*>(ctl)) {
        if (!byIndex) index = cb->FindStringExact(-1, item.c_str());
        if (index < 0 || index >= cb->GetCount())
            return "combo box " + control + " has no item " + item;
        cb->SetCurSel(index);
        parent->SendMessage(WM_COMMAND, wp | (static_cast<WPARAM>(CBN_SELCHANGE) << 16),
                            reinterpret_cast<LPARAM>(cb));
        return {};
    }
    if (auto* lv = dynamic_cast<CListCtrl*>(ctl)) {
        // Only the first column is compared, and the first of several equal items wins. Without a
        // match index stays -1 and fails the range check below.
        if (!byIndex)
            for (int i = 0; i < lv->GetItemCount(); ++i)
                if (lv->GetItemText(i, 0).str() == item) {
                    index = i;
                    break;
                }
        if (index < 0 || index >= lv->GetItemCount())
            return "list " + control + " has no item " + item;
        lv->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return {};
    }
    return "control " + control + " has no items";
}

std::string DlgPress(CWnd* dlg, const std::string& control) {
    std::string error;
    CWnd* ctl = FindControl(dlg, control, error);
    if (!ctl) {
        // OK and Cancel work also in a dialog without such buttons.
        if (dlg && (control == "OK" || control == "Cancel")) {
            // With no button to click, the command goes straight to the dialog, and lParam is 0
            // because no control sent it.
            dlg->SendMessage(WM_COMMAND, MAKELONG(control == "OK" ? IDOK : IDCANCEL, BN_CLICKED),
                             0);
            return {};
        }
        return error;
    }
    if (!ctl->IsWindowEnabled()) return "control " + control + " is disabled";
    if (auto* b = dynamic_cast<CButton*>(ctl)) {
        b->Click();
        return {};
    }
    return "control " + control + " is no button";
}

} // namespace fw
