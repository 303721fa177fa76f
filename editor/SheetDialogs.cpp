/*
 * Lets the user pick a sheet size, with a stored list of favourites, and choose which of eight
 * layers are shown, edited and highlighted. The size dialog checks typed and stored sizes against
 * the same range and writes its list to the INI file after each addition or deletion, so those
 * changes stay even if the dialog is then cancelled. In the layer dialog the check boxes hold the
 * working state: each click handler settles the boxes, then Notify copies them into the members
 * and posts a message to the owning view. Without an owner the same dialog works modally and reads
 * the boxes on OK.
 */
#include "editor/SheetDialogs.h"

#include <cstring>

#include "editor/PelkView.h"
#include "editor/PelkViewEnv.h"
#include "fw/core/crt.h"
#include "fw/core/profile.h"
#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/Edit.h"
#include "fw/dlg/ListBox.h"
#include "fw/dlg/MessageBox.h"
#include "res/EditDialogs.h"
#include "res/resource.h"

namespace {

constexpr const char* kSizeSection = "MyStdSheetSize";
// Both the number of INI keys, Size0 to Size9, and the limit on list entries.
constexpr int kSavedSizes = 10;

CString SizeKey(int i) {
    CString key;
    key.Format("Size%d", i);
    return key;
}

// Writes the form that ParseSize reads, so the lower-case x must stay the same in both.
CString SizeText(int width, int height) {
    CString text;
    text.Format("%dx%d", width, height);
    return text;
}

void SizeOutOfRange() {
    AfxMessageBox("図面ｻｲｽﾞの設定が有効範囲外です", MB_ICONEXCLAMATION, BoxText::Utf8);
}

} // namespace

// --- free sheet size ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSetFreeSize, CDialog)
ON_LBN_SELCHANGE(IDC_SIZE_LIST, OnSelectSize)
ON_BN_CLICKED(IDC_SIZE_ADD, OnAdd)
ON_BN_CLICKED(IDC_SIZE_DELETE, OnDelete)
END_MESSAGE_MAP()

CSetFreeSize::CSetFreeSize(CWnd* pParent) : CDialog(IDD_SETFREESIZE, pParent) {}

// Splits at the first x: "1000x750" gives 1000 and 750. Both outputs are already written when the
// range check fails, so callers must use them only after a true result.
bool CSetFreeSize::ParseSize(const char* text, int& width, int& height) {
    const char* x = text ? std::strchr(text, 'x') : nullptr;
    if (!x || x[1] == '\0') return false;
    width = VAtoi(std::string(text, x).c_str());
    height = VAtoi(x + 1);
    return IsValidSize(width, height);
}

BOOL CSetFreeSize::OnInitDialog() {
    BOOL result = CDialog::OnInitDialog();
    // Four digits are enough for the upper limits, 4000 and 3000.
    for (UINT id : {IDC_SIZE_X, IDC_SIZE_Y})
        if (CWnd* edit = GetDlgItem(static_cast<int>(id))) edit->SendMessage(EM_LIMITTEXT, 4);
    CString text;
    text.Format("%d", m_nWidth);
    SetDlgItemText(IDC_SIZE_X, text);
    text.Format("%d", m_nHeight);
    SetDlgItemText(IDC_SIZE_Y, text);
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SIZE_LIST));
    const CString& ini = ThePelkViewEnv().m_strIniFile;
    if (list && !ini.IsEmpty())
        for (int i = 0; i < kSavedSizes; ++i) {
            CString saved = GetPrivateProfileString(kSizeSection, SizeKey(i), "", ini);
            int w, h;
            // Empty or invalid entries are left out of the list, so the next SaveList no longer
            // keeps them.
            if (!saved.IsEmpty() && ParseSize(saved, w, h)) list->AddString(saved);
        }
    UpdateButtons();
    return result;
}

// Fills both outputs even when it returns false; OnAdd and OnOK therefore read into locals first.
bool CSetFreeSize::ReadEdits(int& width, int& height) const {
    CString w, h;
    GetDlgItemText(IDC_SIZE_X, w);
    GetDlgItemText(IDC_SIZE_Y, h);
    width = VAtoi(w);
    height = VAtoi(h);
    return IsValidSize(width, height);
}

// Must run after each change of the list or its selection, as adding depends on the count and
// deleting on a selected entry.
void CSetFreeSize::UpdateButtons() {
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SIZE_LIST));
    if (!list) return;
    const int count = list->GetCount();
    if (CWnd* add = GetDlgItem(IDC_SIZE_ADD)) add->EnableWindow(count < kSavedSizes);
    if (CWnd* del = GetDlgItem(IDC_SIZE_DELETE))
        del->EnableWindow(count >= 1 && list->GetCurSel() != LB_ERR);
}

void CSetFreeSize::SaveList() const {
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SIZE_LIST));
    const CString& ini = ThePelkViewEnv().m_strIniFile;
    if (!list || ini.IsEmpty()) return;
    // All ten keys are rewritten. With three entries, Size3 to Size9 get an empty text, which
    // loading skips; otherwise deleted sizes would come back.
    for (int i = 0; i < kSavedSizes; ++i) {
        CString text;
        if (i < list->GetCount()) list->GetText(i, text);
        WritePrivateProfileString(kSizeSection, SizeKey(i), text, ini);
    }
}

void CSetFreeSize::OnSelectSize() {
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SIZE_LIST));
    if (!list) return;
    CString text;
    int w, h;
    if (list->GetCurSel() != LB_ERR && list->GetText(list->GetCurSel(), text) != LB_ERR &&
        ParseSize(text, w, h)) {
        SetDlgItemInt(IDC_SIZE_X, static_cast<UINT>(w));
        SetDlgItemInt(IDC_SIZE_Y, static_cast<UINT>(h));
    }
    UpdateButtons();
}

void CSetFreeSize::OnAdd() {
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SIZE_LIST));
    if (!list || list->GetCount() >= kSavedSizes) return;
    int w, h;
    if (!ReadEdits(w, h)) {
        SizeOutOfRange();
        return;
    }
    const CString text = SizeText(w, h);
    // A size already in the list is ignored without a message.
    if (list->FindStringExact(-1, text) != LB_ERR) return;
    // AddString returns the index where the entry landed, so the new size is selected even in a
    // sorted list. Selecting from code sends no LBN_SELCHANGE, hence the explicit UpdateButtons.
    list->SetCurSel(list->AddString(text));
    UpdateButtons();
    SaveList();
}

void CSetFreeSize::OnDelete() {
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SIZE_LIST));
    if (!list || list->GetCurSel() == LB_ERR) return;
    list->DeleteString(static_cast<UINT>(list->GetCurSel()));
    UpdateButtons();
    SaveList();
}

void CSetFreeSize::OnOK() {
    int w, h;
    if (!ReadEdits(w, h)) {
        SizeOutOfRange();
        return;
    }
    // The members change only once both numbers are accepted, so a refused size leaves the
    // caller's values alone.
    m_nWidth = w;
    m_nHeight = h;
    EndDialog(IDOK);
}

// --- layers ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSetLayer, CDialog)
ON_BN_CLICKED_RANGE(IDC_LAYER_SHOW0, IDC_LAYER_SHOW0 + 7, OnShowLayer)
ON_BN_CLICKED_RANGE(IDC_LAYER_EDIT0, IDC_LAYER_EDIT0 + 7, OnEditLayer)
ON_BN_CLICKED(IDC_LAYER_HIGHLIGHT, OnHighlight)
END_MESSAGE_MAP()

CSetLayer::CSetLayer(CPelkView* pOwner) : CDialog(IDD_SETLAYER, pOwner), m_pOwner(pOwner) {}

BOOL CSetLayer::CreateModeless() {
    return Create(IDD_SETLAYER, m_pOwner);
}

// Repairs the preset state before showing it: an empty mask becomes all eight layers, and a hidden
// edit layer gives way to the lowest visible one. With mask 0x0C and edit layer 0, the edit layer
// becomes 2.
BOOL CSetLayer::OnInitDialog() {
    BOOL result = CDialog::OnInitDialog();
    m_nVisibleMask &= 0xFF;
    if (m_nVisibleMask == 0) m_nVisibleMask = 0xFF;
    if (!(m_nVisibleMask & LayerBit(m_nEditLayer))) {
        for (int n = 0; n < 8; ++n)
            if (m_nVisibleMask & LayerBit(n)) {
                m_nEditLayer = n;
                break;
            }
    }
    SetBoxes();
    return result;
}

void CSetLayer::SetBoxes() {
    for (int n = 0; n < 8; ++n) {
        CheckDlgButton(static_cast<int>(IDC_LAYER_SHOW0) + n,
                       (m_nVisibleMask & LayerBit(n)) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(static_cast<int>(IDC_LAYER_EDIT0) + n,
                       n == m_nEditLayer ? BST_CHECKED : BST_UNCHECKED);
    }
    CheckDlgButton(IDC_LAYER_HIGHLIGHT, m_bHighlight ? BST_CHECKED : BST_UNCHECKED);
}

// Rebuilds the members from the boxes; layers 0 and 3 shown give 1 | 8 = 9. If no edit box is
// checked, m_nEditLayer keeps its old value.
void CSetLayer::ReadBack() {
    int mask = 0;
    for (int n = 0; n < 8; ++n)
        if (IsDlgButtonChecked(static_cast<int>(IDC_LAYER_SHOW0) + n) == BST_CHECKED)
            mask |= LayerBit(n);
    m_nVisibleMask = mask;
    for (int n = 0; n < 8; ++n)
        if (IsDlgButtonChecked(static_cast<int>(IDC_LAYER_EDIT0) + n) == BST_CHECKED) {
            m_nEditLayer = n;
            break;
        }
    m_bHighlight = IsDlgButtonChecked(IDC_LAYER_HIGHLIGHT) == BST_CHECKED ? 1 : 0;
}

void CSetLayer::Notify(WPARAM code) {
    if (!m_pOwner) return;
    // The message carries only the code, so the members must be current before it is posted. Does
    // nothing without an owner, where OnOK does the reading.
    ReadBack();
    m_pOwner->PostMessage(WM_LAYER_DIALOG, code, 0);
}

// The handler does the toggling itself: a box found checked is cleared, and one found clear is
// checked.
void CSetLayer::OnShowLayer(UINT nID) {
    const int n = static_cast<int>(nID - IDC_LAYER_SHOW0);
    if (IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED) {
        // The edit layer cannot be hidden.
        if (IsDlgButtonChecked(static_cast<int>(IDC_LAYER_EDIT0) + n) != BST_CHECKED)
            CheckDlgButton(static_cast<int>(nID), BST_UNCHECKED);
    } else {
        CheckDlgButton(static_cast<int>(nID), BST_CHECKED);
    }
    Notify(kLayerDialogChanged);
}

void CSetLayer::OnEditLayer(UINT nID) {
    const int n = static_cast<int>(nID - IDC_LAYER_EDIT0);
    // The edit layer must be visible, so choosing one also shows it. The loop then leaves exactly
    // one edit box checked; the previous edit layer stays shown.
    CheckDlgButton(static_cast<int>(IDC_LAYER_SHOW0) + n, BST_CHECKED);
    for (int k = 0; k < 8; ++k)
        CheckDlgButton(static_cast<int>(IDC_LAYER_EDIT0) + k, k == n ? BST_CHECKED : BST_UNCHECKED);
    Notify(kLayerDialogChanged);
}

void CSetLayer::OnHighlight() {
    // Reads the state before the click took effect and sets the opposite.
    const bool on = IsDlgButtonChecked(IDC_LAYER_HIGHLIGHT) == BST_CHECKED;
    CheckDlgButton(IDC_LAYER_HIGHLIGHT, on ? BST_UNCHECKED : BST_CHECKED);
    Notify(kLayerDialogChanged);
}

void CSetLayer::OnOK() {
    // Enter does nothing in the view's dialog.
    if (m_pOwner) return;
    ReadBack();
    EndDialog(IDOK);
}

void CSetLayer::OnCancel() {
    if (m_pOwner) {
        // With an owner the window is not ended here; the view is told of the close and gets the
        // final box states through Notify. EndDialog is for the modal case only.
        Notify(kLayerDialogClosed);
        return;
    }
    EndDialog(IDCANCEL);
}
