/*
 * Moves the five scale values between the dialog's controls and its members, and keeps the two
 * frequency edits enabled just while the linear axis is chosen, both at start-up and after a radio
 * click.
 */
#include "signals/fft/FftScale.h"

#include "fw/dlg/DDX.h"
#include "fw/dlg/DlgMessageMap.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CFftScale, CDialog)

BEGIN_MESSAGE_MAP(CFftScale, CDialog)
ON_BN_CLICKED(CFftScale::kLinear, OnLinear)
ON_BN_CLICKED(CFftScale::kLog, OnLog)
END_MESSAGE_MAP()

CFftScale::CFftScale(CWnd* pParent) : CDialog(IDD_FFTSCALE, pParent) {}

void CFftScale::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kEndFreq, m_dEndFreq);
    DDX_Text(pDX, kStartFreq, m_dStartFreq);
    DDX_Radio(pDX, kLinear, m_nXAxis);
    DDX_Text(pDX, kTopDb, m_dTopDb);
    DDX_Text(pDX, kBottomDb, m_dBottomDb);
}

BOOL CFftScale::OnInitDialog() {
    CDialog::OnInitDialog();
    // m_nXAxis is tested here as the caller set it: 0 enables both edits, while the default 1
    // opens the dialog with them disabled.
    EnableFrequencies(m_nXAxis == 0);
    return TRUE;
}

void CFftScale::EnableFrequencies(BOOL enable) {
    for (UINT id : {kStartFreq, kEndFreq})
        if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(enable);
}

void CFftScale::OnLinear() {
    EnableFrequencies(TRUE);
}

void CFftScale::OnLog() {
    EnableFrequencies(FALSE);
}
