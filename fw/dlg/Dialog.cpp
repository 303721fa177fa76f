/*
 * Runs dialogs made from templates: builds the window and its controls, moves the focus, and turns
 * keys and clicks into commands. DoModal and Create share CreateFromTemplate, then call
 * OnInitDialog before the window is shown. Keys enter through PreTranslateMessage and end as focus
 * moves, clicks or WM_COMMAND, which OnCommand passes to OnOK or OnCancel when the program's map
 * does not take it. EndDialog records the result and stops the modal loop or hides a modeless
 * window. Tab order, radio groups and mnemonics rely on m_controls keeping template order, while
 * m_owned holds the controls the dialog itself must free.
 */
#include "fw/dlg/Dialog.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "fw/dlg/Buttons.h"
#include "fw/dlg/ListBox.h"
#include "fw/dlg/DDX.h"
#include "fw/dlg/DlgText.h"
#include "fw/wnd/Host.h"
#include "fw/wnd/Menu.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

std::function<void(CDialog&)>& ModalHook() {
    static std::function<void(CDialog&)> hook;
    return hook;
}

// Running modal dialogs, the innermost last. DoModal adds and removes the entries.
std::vector<CDialog*>& ModalStack() {
    static std::vector<CDialog*> stack;
    return stack;
}

UINT DlgCode(CWnd* w) {
    return w ? static_cast<UINT>(w->SendMessage(WM_GETDLGCODE)) : 0;
}

bool IsPushButton(CWnd* w) {
    return DlgCode(w) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

// A window counts as its own descendant here, so the dialog itself passes too.
bool IsDescendant(const CWnd* ancestor, const CWnd* w) {
    for (; w; w = w->GetParent())
        if (w == ancestor) return true;
    return false;
}

} // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
    DestroyDialogWindow();
}

void CDialog::SetModalHook(std::function<void(CDialog&)> hook) {
    ModalHook() = std::move(hook);
}

const std::vector<CDialog*>& CDialog::ModalDialogs() {
    return ModalStack();
}

// A template set directly on the dialog goes before the lookup by id.
const DlgTemplate* CDialog::ResolveTemplate() const {
    return m_pTemplate ? m_pTemplate : fw::FindDialogTemplate(m_nIDHelp);
}

void CDialog::DestroyDialogWindow() {
    // The window goes before m_owned is cleared, so the control objects still exist while their
    // windows are torn down. Controls put in by SubclassDlgItem are not in m_owned and are left to
    // their owner.
    if (m_hWnd) DestroyWindow();
    m_controls.clear();
    m_owned.clear();
}

bool CDialog::CreateFromTemplate(const DlgTemplate& t, CWnd* owner) {
    // A modeless dialog made again after its window was destroyed starts
    // without the controls of its last window.
    m_controls.clear();
    m_owned.clear();
    m_baseUnits = fw::GetDialogBaseUnits(t.font);
    LOGFONT lf = fw::DialogLogFont(t.font);
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    // The end state is reset so the same object can be run again after an earlier result.
    m_bEnded = false;
    m_nModalResult = -1;
    m_defId = IDOK;

    CRect client = fw::DialogItemRect(0, 0, t.cx, t.cy, m_baseUnits);
    // Created hidden whatever the template says, so the building and OnInitDialog are not seen.
    // DoModal and Create show the window afterwards.
    DWORD style = t.style & ~WS_VISIBLE;
    bool child = (style & WS_CHILD) != 0;
    CString caption(fw::Utf8ToCp932(t.caption));
    if (!CreateEx(0, nullptr, caption, style, CRect(0, 0, client.Width(), client.Height()),
                  child ? owner : nullptr, 0))
        return false;
    if (!child) SetOwner(owner);
    m_classBackground = fw::DlgColours::kFace;

    // Grow the window by its frame so the client area has the template's size.
    CRect inWindow = GetClientAreaInWindow();
    CRect wr;
    GetWindowRect(&wr);
    // The window was first made at the client size. If 300 wide leaves a client of 292, the frame
    // takes 8 and the window becomes 308 wide.
    int w = client.Width() + (wr.Width() - inWindow.Width());
    int h = client.Height() + (wr.Height() - inWindow.Height());
    if (child) {
        MoveWindow(fw::DluToPixelX(t.x, m_baseUnits), fw::DluToPixelY(t.y, m_baseUnits), w, h,
                   FALSE);
    } else {
        CRect area(CPoint(0, 0), fw::GetHost().ScreenSize());
        // Centred on the owner, or on the screen when there is none. An owner from 100 to 900 and
        // a dialog 300 wide give x = 100 + 250 = 350.
        if (owner && CWnd::IsWindow(owner)) owner->GetWindowRect(&area);
        int x = area.left + (area.Width() - w) / 2, y = area.top + (area.Height() - h) / 2;
        CSize screen = fw::GetHost().ScreenSize();
        // Taking the maximum with 0 last means a dialog wider than the screen starts at the left
        // edge, so its caption's start stays in view.
        x = std::max(0, std::min(x, static_cast<int>(screen.cx) - w));
        y = std::max(0, std::min(y, static_cast<int>(screen.cy) - h));
        MoveWindow(x, y, w, h, FALSE);
    }

    for (const DlgItemTemplate& item : t.items) {
        std::unique_ptr<CWnd> ctl = fw::MakeDialogControl(item);
        // An item whose control cannot be made is left out, and the rest of the dialog is still
        // built.
        if (!ctl) continue;
        CRect r = fw::DialogItemRect(item.x, item.y, item.cx, item.cy, m_baseUnits);
        if (!fw::CreateDialogControl(ctl.get(), item, r, this)) continue;
        // Both lists are filled together: this one gives the order, the other the ownership.
        m_controls.push_back(ctl.get());
        m_owned.push_back(std::move(ctl));
    }
    // The first default push button in template order takes Enter; without one it stays IDOK.
    for (CWnd* c : m_controls)
        if (DlgCode(c) & DLGC_DEFPUSHBUTTON) {
            m_defId = static_cast<UINT>(c->GetDlgCtrlID());
            break;
        }
    return true;
}

// Puts the caller's object in place of the template's control by making a new window for it and
// destroying the old one. The dialog never takes ownership of ctl, so ctl has to outlive the
// dialog's window.
BOOL CDialog::SubclassDlgItem(UINT nID, CWnd* ctl) {
    if (!ctl || !m_hWnd) return FALSE;
    int index = -1;
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (static_cast<UINT>(m_controls[i]->GetDlgCtrlID()) == nID) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0) return FALSE;
    CWnd* old = m_controls[static_cast<size_t>(index)];
    // Doing it again with the same object is harmless and succeeds.
    if (old == ctl) return TRUE;
    if (ctl->m_hWnd) return FALSE; // already a window elsewhere
    const DlgTemplate* t = ResolveTemplate();
    DlgItemTemplate item;
    // Starts from the template item for what the old window cannot tell; id, style, text and
    // rectangle are then taken from the call and the live control.
    if (const DlgItemTemplate* ti = t ? t->Find(nID) : nullptr) item = *ti;
    item.id = nID;
    item.style = old->GetStyle();
    CString text;
    old->GetWindowText(text);
    // Emptied because CreateDialogControl would convert item text from UTF-8, while the text read
    // above is already CP932.
    item.text.clear();
    CRect r = old->m_rect;
    // Read before the old window is destroyed, as the focus could not be traced to it afterwards.
    bool hadFocus = CWnd::GetFocus() == old;
    // Create the new window with the old one's text bytes as they are.
    if (!fw::CreateDialogControl(ctl, item, r, this)) return FALSE;
    ctl->SetWindowText(text);
    if (auto* fresh = dynamic_cast<CControlWnd*>(ctl)) {
        if (auto* was = dynamic_cast<CControlWnd*>(old)) fresh->SetFont(was->GetFont(), FALSE);
    }
    // A combo box's window is its field; the open list's height comes along.
    if (auto* fresh = dynamic_cast<CComboBox*>(ctl))
        if (auto* was = dynamic_cast<CComboBox*>(old))
            fresh->SetDroppedHeight(was->GetDroppedHeight());
    // Taking over the same slot keeps the control's place in the tab order and in its radio group.
    m_controls[static_cast<size_t>(index)] = ctl;
    old->DestroyWindow();
    m_owned.erase(std::remove_if(m_owned.begin(), m_owned.end(),
                                 [old](const auto& p) { return p.get() == old; }),
                  m_owned.end());
    if (hadFocus) ctl->SetFocus();
    return TRUE;
}

// Returns the result given to EndDialog, or -1 when there is no template or the window cannot be
// made. The window is gone on return, but the dialog's members remain for the caller to read.
int CDialog::DoModal() {
    const DlgTemplate* t = ResolveTemplate();
    if (!t) return -1;
    // The top-level window is used because disabling just a child would leave the rest of the
    // owner open to input.
    CWnd* owner = m_pParentWnd ? m_pParentWnd->GetTopLevelParent() : CWnd::GetActiveWindow();
    if (owner && !CWnd::IsWindow(owner)) owner = nullptr;
    // The focus goes back where it was when the dialog is over.
    CWnd* previousFocus = CWnd::GetFocus();
    if (!CreateFromTemplate(*t, owner)) return -1;
    m_bModal = true;
    BOOL focusFirst = OnInitDialog();
    // OnInitDialog may already have called EndDialog. The dialog is then never shown, no loop runs
    // and that result is returned.
    if (!m_bEnded) {
        // Remembered so that an owner which was disabled before, for example by another dialog, is
        // not enabled at the end.
        bool ownerWasEnabled = owner && owner->IsWindowEnabled();
        if (ownerWasEnabled) owner->EnableWindow(FALSE);
        ModalStack().push_back(this);
        ShowWindow(SW_SHOW);
        SetActiveWindow();
        if (focusFirst) FocusFirstControl();
        // The hook runs with the dialog shown and on the stack. If it ends the dialog, the loop is
        // not entered at all.
        if (ModalHook()) ModalHook()(*this);
        if (!m_bEnded) {
            RunModalLoop();
            // The loop stopped without EndDialog, which counts as a cancel.
            if (!m_bEnded) m_nModalResult = IDCANCEL;
        }
        ModalStack().erase(std::remove(ModalStack().begin(), ModalStack().end(), this),
                           ModalStack().end());
        // The owner is enabled before it is made active below. It may have been destroyed while
        // the dialog ran, so it is checked again.
        if (ownerWasEnabled && CWnd::IsWindow(owner)) owner->EnableWindow(TRUE);
        if (m_hWnd) ShowWindow(SW_HIDE);
        if (owner && CWnd::IsWindow(owner)) owner->SetActiveWindow();
    }
    m_bModal = false;
    DestroyDialogWindow();
    // Done last, after the activation of the owner, which could otherwise move the focus again.
    if (previousFocus && CWnd::IsWindow(previousFocus) && previousFocus->IsWindowEnabled())
        previousFocus->SetFocus();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    if (nIDTemplate) m_nIDHelp = nIDTemplate;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    const DlgTemplate* t = ResolveTemplate();
    if (!t) return FALSE;
    CWnd* owner = m_pParentWnd;
    // A child dialog sits inside the given window itself, while a popup belongs to the top-level
    // window above it.
    if (owner && !(t->style & WS_CHILD)) owner = owner->GetTopLevelParent();
    if (!CreateFromTemplate(*t, owner)) return FALSE;
    m_bModal = false;
    BOOL focusFirst = OnInitDialog();
    // A modeless dialog appears only if its template says so; otherwise the program shows it.
    // Ending it in OnInitDialog also keeps it hidden, though TRUE is still returned.
    if (!m_bEnded && (t->style & WS_VISIBLE)) {
        ShowWindow(SW_SHOW);
        if (focusFirst) FocusFirstControl();
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // When a field fails its check, the dialog stays open with the focus on that field.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// Does not destroy the window. DoModal does that once its loop has returned, and a modeless dialog
// is just hidden, so its owner still has to destroy it.
void CDialog::EndDialog(int nResult) {
    m_bEnded = true;
    m_nModalResult = nResult;
    if (m_bModal) {
        // No loop runs yet when this is called from OnInitDialog or the modal hook; m_bEnded alone
        // then tells DoModal not to start one.
        if (IsInModalLoop()) EndModalLoop(nResult);
    } else if (m_hWnd) {
        ShowWindow(SW_HIDE);
    }
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchange::Failure&) {
        return FALSE;
    }
    return TRUE;
}

int CDialog::IndexOf(const CWnd* ctl) const {
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i] == ctl) return static_cast<int>(i);
    return -1;
}

// Describes the controls as they are now, with indexes equal to those of m_controls, so a result
// from NextTabItem or NextGroupItem can be used there directly. It is rebuilt for each move
// because visibility, enabling and checks may change.
std::vector<fw::NavItem> CDialog::NavItems() const {
    std::vector<fw::NavItem> items;
    for (CWnd* c : m_controls) {
        fw::NavItem n;
        n.style = c->GetStyle();
        // The control's own visibility: a dialog not yet shown still has an order.
        n.canFocus =
            (c->GetStyle() & WS_VISIBLE) && c->IsWindowEnabled() && !(DlgCode(c) & DLGC_STATIC);
        n.isRadio = (DlgCode(c) & DLGC_RADIOBUTTON) != 0;
        n.checked = n.isRadio && c->SendMessage(BM_GETCHECK) == BST_CHECKED;
        items.push_back(n);
    }
    return items;
}

CWnd* CDialog::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    // A null or unknown control has index -1, which FocusFirstControl uses to ask for the first
    // item.
    int i = fw::NextTabItem(NavItems(), IndexOf(pWndCtl), bPrevious);
    return i < 0 ? nullptr : m_controls[static_cast<size_t>(i)];
}

CWnd* CDialog::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    int i = fw::NextGroupItem(NavItems(), IndexOf(pWndCtl), bPrevious);
    return i < 0 ? nullptr : m_controls[static_cast<size_t>(i)];
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    if (!pWndCtrl) return;
    pWndCtrl->SetFocus();
    // An edit field gets all its text selected, as when tabbing into it.
    if (DlgCode(pWndCtrl) & DLGC_HASSETSEL) pWndCtrl->SendMessage(EM_SETSEL, 0, -1);
    Invalidate(); // the default button's frame may move
}

void CDialog::NextDlgCtrl() {
    CWnd* focus = CWnd::GetFocus();
    GotoDlgCtrl(GetNextDlgTabItem(IsDescendant(this, focus) ? focus : nullptr, FALSE));
}

void CDialog::PrevDlgCtrl() {
    CWnd* focus = CWnd::GetFocus();
    GotoDlgCtrl(GetNextDlgTabItem(IsDescendant(this, focus) ? focus : nullptr, TRUE));
}

void CDialog::FocusFirstControl() {
    CWnd* first = GetNextDlgTabItem(nullptr, FALSE);
    if (first)
        GotoDlgCtrl(first);
    else
        SetFocus();
}

void CDialog::SetDefID(UINT nID) {
    m_defId = nID;
    // Push buttons are repainted because the default one may look different.
    for (CWnd* c : m_controls)
        if (IsPushButton(c)) c->Invalidate();
}

DWORD CDialog::GetDefID() const {
    return MAKELONG(static_cast<WORD>(m_defId), DC_HASDEFID);
}

UINT CDialog::GetEffectiveDefID() const {
    CWnd* focus = CWnd::GetFocus();
    // A focused push button takes Enter in place of the stored default, which applies again when
    // the focus moves to another kind of control.
    if (focus && IsDescendant(this, focus) && IsPushButton(focus))
        return static_cast<UINT>(focus->GetDlgCtrlID());
    return m_defId;
}

void CDialog::CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck) {
    // Both ends are included and the ids must be consecutive for the group to be covered; ids
    // without a control are passed over.
    for (int id = nIDFirst; id <= nIDLast; ++id)
        if (CWnd* w = GetDlgItem(id))
            w->SendMessage(BM_SETCHECK, id == nIDCheck ? BST_CHECKED : BST_UNCHECKED);
}

int CDialog::GetCheckedRadioButton(int nIDFirst, int nIDLast) const {
    for (int id = nIDFirst; id <= nIDLast; ++id)
        if (CWnd* w = GetDlgItem(id); w && w->SendMessage(BM_GETCHECK) == BST_CHECKED) return id;
    // Zero means that none in the range is checked.
    return 0;
}

void CDialog::CheckDlgButton(int nIDButton, UINT nCheck) {
    if (CWnd* w = GetDlgItem(nIDButton)) w->SendMessage(BM_SETCHECK, nCheck);
}

UINT CDialog::IsDlgButtonChecked(int nIDButton) const {
    CWnd* w = GetDlgItem(nIDButton);
    return w ? static_cast<UINT>(w->SendMessage(BM_GETCHECK)) : 0;
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    if (lpRect) *lpRect = fw::MapDialogRect(CRect(*lpRect), m_baseUnits);
}

void CDialog::OnControlDisabled(CWnd* ctl) {
    CWnd* focus = CWnd::GetFocus();
    // Acts only if the disabled control had the focus or nothing has it; a focus elsewhere stays.
    if (focus && focus != ctl) return;
    // OK is preferred, then the next tab item. The dialog takes the focus itself when neither can,
    // so that keys still reach it.
    CWnd* ok = GetDlgItem(IDOK);
    if (ok && ok != ctl && ok->IsWindowEnabled() && (ok->GetStyle() & WS_VISIBLE))
        GotoDlgCtrl(ok);
    else if (CWnd* next = GetNextDlgTabItem(ctl, FALSE); next && next != ctl)
        GotoDlgCtrl(next);
    else
        SetFocus();
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    // The program's own map comes first; OK and Cancel fall back to the
    // virtual handlers.
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    // An lParam of 0 means that no control sent the command, as with the close box or Escape
    // without a Cancel button.
    if (code == BN_CLICKED || lParam == 0) {
        if (id == IDOK) {
            OnOK();
            return TRUE;
        }
        if (id == IDCANCEL) {
            OnCancel();
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // The caption's close box is Cancel.
        SendMessage(WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), 0);
        return 0;
    case DM_GETDEFID:
        return static_cast<LRESULT>(GetDefID());
    case DM_SETDEFID:
        SetDefID(static_cast<UINT>(wParam));
        return TRUE;
    case WM_NEXTDLGCTL:
        // A nonzero lParam makes wParam the control to go to; otherwise wParam gives the
        // direction, nonzero for backwards.
        if (lParam)
            GotoDlgCtrl(reinterpret_cast<CWnd*>(wParam));
        else if (wParam)
            PrevDlgCtrl();
        else
            NextDlgCtrl();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(&m_font);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// Returns true when a control was found for the letter, even if nothing could take the focus. The
// first usable match in template order wins, so a letter used twice reaches only the first.
bool CDialog::ChooseMnemonic(char ch) {
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (size_t i = 0; i < m_controls.size(); ++i) {
        CWnd* c = m_controls[i];
        CString text;
        c->GetWindowText(text);
        if (!ch || fw::MnemonicOf(text) != ch) continue;
        // A hidden or disabled control is passed over, so a later one with the same letter can
        // answer.
        if (!(c->GetStyle() & WS_VISIBLE) || !c->IsWindowEnabled()) continue;
        UINT code = DlgCode(c);
        auto* button = dynamic_cast<CButton*>(c);
        if (code & DLGC_STATIC ||
            (button && !button->IsPushButton() && !button->IsCheckBox() && !button->IsRadio())) {
            // A label or a group box: the next control that takes the focus.
            CWnd* next = GetNextDlgTabItem(c, FALSE);
            // Goes by template order without asking for a tab stop. The tab item found above is
            // used only when nothing after the label can take the focus.
            for (size_t k = i + 1; k < m_controls.size(); ++k) {
                CWnd* n = m_controls[k];
                if ((n->GetStyle() & WS_VISIBLE) && n->IsWindowEnabled() &&
                    !(DlgCode(n) & DLGC_STATIC)) {
                    next = n;
                    break;
                }
            }
            if (next) GotoDlgCtrl(next);
            return true;
        }
        if (button) {
            // A push button is pressed; a check box or radio button gets the
            // focus and is clicked.
            if (!button->IsPushButton()) GotoDlgCtrl(button);
            button->Click();
            return true;
        }
        GotoDlgCtrl(c);
        return true;
    }
    return false;
}

// Returns true when the key is used up, and false to let it go on to the focused control. The
// control's WM_GETDLGCODE answer decides which keys the dialog must leave to it.
bool CDialog::HandleDialogKey(MSG* pMsg) {
    CWnd* target = pMsg->hwnd;
    if (!target || !IsDescendant(this, target)) return false;
    UINT key = static_cast<UINT>(pMsg->wParam);
    // The message is passed along, since a control's answer may depend on the key. The dialog
    // itself as target wants no keys.
    UINT code = target == this ? 0
                               : static_cast<UINT>(target->SendMessage(
                                     WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg)));
    if (pMsg->message == WM_SYSCHAR) return true; // Alt and a character is never text
    if (pMsg->message == WM_SYSKEYDOWN) {
        // Alt and a letter or digit is a mnemonic of this dialog, found or not.
        bool alnum = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
        // Ctrl with Alt is left alone because AltGr is reported as that pair on many keyboards.
        if (!alnum || (GetKeyState(VK_CONTROL) & 0x8000)) return false;
        ChooseMnemonic(static_cast<char>(key));
        return true;
    }
    if (pMsg->message == WM_CHAR) {
        // The characters of keys the dialog handled are not typed.
        if ((key == '\t' && !(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) ||
            ((key == '\r' || key == 0x1B) && !(code & DLGC_WANTALLKEYS)))
            return true;
        // A plain character where the focus takes none is a mnemonic.
        if (key > ' ' && key < 0x7F && !(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))
            return ChooseMnemonic(static_cast<char>(key));
        return false;
    }
    if (pMsg->message != WM_KEYDOWN) return false;
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (key) {
    case VK_TAB:
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return false;
        if (shift)
            PrevDlgCtrl();
        else
            NextDlgCtrl();
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) return false;
        if (target == this) return false;
        // Left and Up go back, Right and Down go forward, within the control's group.
        CWnd* next = GetNextDlgGroupItem(target, key == VK_LEFT || key == VK_UP);
        if (next && next != target) {
            GotoDlgCtrl(next);
            // An automatic radio button is chosen by moving onto it.
            if (auto* b = dynamic_cast<CButton*>(next); b && b->IsAutoRadio()) b->Click();
        }
        return true;
    }
    case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS) return false;
        UINT id = GetEffectiveDefID();
        CWnd* button = GetDlgItem(static_cast<int>(id));
        // A disabled or hidden default button uses up Enter without any action. If no control has
        // the id, the command is still sent with a null lParam.
        if (button && (!button->IsWindowEnabled() || !(button->GetStyle() & WS_VISIBLE)))
            return true;
        SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(id), BN_CLICKED),
                    reinterpret_cast<LPARAM>(button));
        return true;
    }
    case VK_ESCAPE: {
        if (code & DLGC_WANTALLKEYS) return false;
        CWnd* cancel = GetDlgItem(IDCANCEL);
        // A disabled Cancel button blocks Escape, while a dialog without such a button can still
        // be cancelled.
        if (cancel && !cancel->IsWindowEnabled()) return true;
        SendMessage(WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return true;
    }
    default:
        return false;
    }
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // Other messages, and keys the dialog does not use, get the base class's handling.
    if (m_hWnd &&
        (pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR ||
         pMsg->message == WM_SYSKEYDOWN || pMsg->message == WM_SYSCHAR) &&
        HandleDialogKey(pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// Controls made from template items.

namespace fw {

std::map<std::string, DialogControlFactory>& DialogControlClasses() {
    // A static inside the function is made on first use, so classes can be registered from other
    // static initialisers in whatever order they run.
    static std::map<std::string, DialogControlFactory> m;
    return m;
}

void RegisterDialogControlClass(const std::string& className, DialogControlFactory factory) {
    // Registering a name again replaces its earlier factory; controls already made are not
    // affected.
    DialogControlClasses()[className] = std::move(factory);
}

BOOL CreateDialogControl(CWnd* ctl, const DlgItemTemplate& item, const CRect& rect, CDialog* dlg) {
    CString text(Utf8ToCp932(item.text));
    DWORD style = item.style | WS_CHILD;
    if (auto* c = dynamic_cast<CControlWnd*>(ctl)) {
        // The font is set before the window is made, so creation can already measure with it. No
        // repaint is asked for, as there is no window yet.
        c->SetFont(dlg->GetDialogFont(), FALSE);
        return c->CreateFromItem(item, text, style, rect, dlg);
    }
    return ctl->Create(nullptr, text, style, rect, dlg, item.id);
}

} // namespace fw
