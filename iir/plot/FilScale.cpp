/*
 * Runs the scale dialog and moves its values between a record's strings and the dialog's members.
 * FillFilterScale must run before DoModal, because OnInitDialog derives the enabled state from
 * m_nScale; StoreFilterScale and MarkFilterScaleChanged follow only after OK. While the dialog is
 * open, m_bLinear follows the radio clicks and decides whether the start frequency is checked.
 */
#include "iir/plot/FilScale.h"

#include "fw/core/crt.h"
#include "fw/dlg/DDX.h"
#include "fw/dlg/DlgMessageMap.h"
#include "res/FilScaleDialog.h"

BEGIN_MESSAGE_MAP(CFilScale, CDialog)
ON_BN_CLICKED(IDC_FILSCALE_LINEAR, OnClickedLinear)
ON_BN_CLICKED(IDC_FILSCALE_LOG, OnClickedLog)
ON_BN_CLICKED(IDOK, OnClickedOk)
END_MESSAGE_MAP()

CFilScale::CFilScale(CWnd* pParent) : CDialog(IDD_FILSCALE, pParent) {}

void CFilScale::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_FILSCALE_LINEAR, m_nScale);
    DDX_Text(pDX, IDC_FILSCALE_END, m_dEnd);
    DDX_Text(pDX, IDC_FILSCALE_START, m_dStart);
    DDX_Text(pDX, IDC_FILSCALE_RANGE, m_dRange);
    DDX_Text(pDX, IDC_FILSCALE_OFFSET, m_dOffset);
}

BOOL CFilScale::OnInitDialog() {
    CDialog::OnInitDialog();
    m_bLinear = m_nScale == 0 ? 1 : 0;
    EnableFrequencies();
    return TRUE;
}

void CFilScale::EnableFrequencies() {
    if (CWnd* start = GetDlgItem(IDC_FILSCALE_START)) start->EnableWindow(TRUE);
    if (CWnd* end = GetDlgItem(IDC_FILSCALE_END)) end->EnableWindow(m_bLinear ? TRUE : FALSE);
}

void CFilScale::OnClickedLinear() {
    m_bLinear = 1;
    EnableFrequencies();
}

void CFilScale::OnClickedLog() {
    m_bLinear = 0;
    EnableFrequencies();
}

void CFilScale::OnClickedOk() {
    if (!m_bLinear) {
        CString text;
        // The text is read from the edit itself, since m_dStart is not refreshed by this handler
        // before the check. Returning without CDialog::OnOK leaves the dialog open for a
        // correction. On the linear scale the check is skipped, so a start of zero is accepted.
        GetDlgItemText(IDC_FILSCALE_START, text);
        if (text.GetLength() > 29) text = text.Left(29);
        const double start = VAtof(text);
        // A logarithmic axis needs a start above zero: its decades are
        // counted from it.
        if (start == 0.0) {
            AfxMessageBox("Start Frequency shold not be zero", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (start < 0.0) {
            AfxMessageBox("Start Frequency should be a positive value", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    CDialog::OnOK();
}

void FillFilterScale(CFilScale& dlg, const CString* str, const FilterScaleStrings& s) {
    // Only the exact string "0" selects linear; anything else, an empty string included, selects
    // logarithmic.
    dlg.m_nScale = str[s.log] == "0" ? 0 : 1;
    dlg.m_dStart = VAtof(str[s.start]);
    dlg.m_dEnd = VAtof(str[s.end]);
    dlg.m_dRange = VAtof(str[s.range]);
    // An empty top gain means 20 dB, while a stored "0" stays 0 dB.
    dlg.m_dOffset = str[s.top].IsEmpty() ? 20.0 : VAtof(str[s.top]);
}

void StoreFilterScale(const CFilScale& dlg, CString* str, const FilterScaleStrings& s) {
    str[s.log] = VFormatInt(dlg.m_nScale != 0 ? 1 : 0);
    str[s.start] = VFormatFixed(dlg.m_dStart);
    str[s.end] = VFormatFixed(dlg.m_dEnd);
    str[s.range] = VFormatFixed(dlg.m_dRange);
    str[s.top] = VFormatFixed(dlg.m_dOffset);
}

void MarkFilterScaleChanged(CMonitorView& view) {
    if (CPelkDoc* doc = view.GetDocument()) {
        doc->SetModifiedFlag(TRUE);
        doc->m_bParamsOnlyModified = 1;
    }
}
