/*
 * Runs the dialog that sets four on/off print options and a resolution that is either typed or
 * automatic. The check boxes travel through DoDataExchange, while the resolution is handled by
 * hand: OnInitDialog turns the stored number into a box state and an edit text, and OnOK turns
 * those back into a number. A stored 0 stands for automatic, and ShowAutoResolution keeps the box
 * and the edit in step.
 */
#include "editor/PrintOpt.h"

#include "fw/dlg/Buttons.h"
#include "fw/dlg/DDX.h"
#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/Edit.h"
#include "fw/dlg/MessageBox.h"
#include "res/PrintDialogs.h"
#include "res/resource.h"

namespace {

// Digits in the largest accepted value, 300; it limits both typing and parsing.
constexpr int kResolutionDigits = 3;

// A number of decimal digits only (blanks around it allowed); false for
// anything else, so a stray sign or letter is refused like a bad value.
bool ParseResolution(CString text, int& value) {
    text.TrimLeft();
    text.TrimRight();
    // At most three digits keep v at 999 or below, so the sum cannot overflow; value stays
    // untouched on failure.
    if (text.IsEmpty() || text.GetLength() > kResolutionDigits) return false;
    int v = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CPrintOpt, CDialog)
ON_BN_CLICKED(IDC_PRINT_AUTO_RES, OnAutoResolution)
END_MESSAGE_MAP()

CPrintOpt::CPrintOpt(CWnd* pParent) : CDialog(IDD_PRINTOPT, pParent) {}

void CPrintOpt::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PRINT_SHEET_FRAME, m_bSheetFrame);
    DDX_Check(pDX, IDC_PRINT_PART_NUMBER, m_bPartNumber);
    DDX_Check(pDX, IDC_PRINT_PART_NAME, m_bPartName);
    DDX_Check(pDX, IDC_PRINT_COMPAT, m_bCompatible);
}

BOOL CPrintOpt::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_PRINT_RES)))
        edit->LimitText(kResolutionDigits);
    if (m_nResolution) {
        SetDlgItemInt(IDC_PRINT_RES, static_cast<UINT>(m_nResolution));
        ShowAutoResolution(false);
    } else {
        ShowAutoResolution(true);
    }
    return TRUE;
}

void CPrintOpt::ShowAutoResolution(bool automatic) {
    CheckDlgButton(IDC_PRINT_AUTO_RES, automatic ? BST_CHECKED : BST_UNCHECKED);
    // Only the automatic choice overwrites the text; after unticking, the number shown stays as
    // the starting point for editing.
    if (automatic) SetDlgItemInt(IDC_PRINT_RES, static_cast<UINT>(m_nAutoResolution));
    if (CWnd* edit = GetDlgItem(IDC_PRINT_RES)) edit->EnableWindow(automatic ? FALSE : TRUE);
}

// The box toggles itself; the edit follows its new state.
void CPrintOpt::OnAutoResolution() {
    ShowAutoResolution(IsDlgButtonChecked(IDC_PRINT_AUTO_RES) == BST_CHECKED);
}

void CPrintOpt::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (IsDlgButtonChecked(IDC_PRINT_AUTO_RES) == BST_CHECKED) {
        m_nResolution = 0;
    } else {
        CString text;
        GetDlgItemText(IDC_PRINT_RES, text);
        int value = 0;
        // 49 and 301 parse but fail the range; a refusal keeps the dialog open and m_nResolution
        // as it was.
        if (!ParseResolution(text, value) || value < kMinResolution || value > kMaxResolution) {
            AfxMessageBox("解像度の設定が有効範囲外です", MB_OK | MB_ICONEXCLAMATION,
                          BoxText::Utf8);
            if (CWnd* edit = GetDlgItem(IDC_PRINT_RES)) GotoDlgCtrl(edit);
            return;
        }
        m_nResolution = value;
    }
    EndDialog(IDOK);
}
