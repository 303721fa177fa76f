/*
 * Lets the user switch coefficient quantisation on or off and choose the bit count and number
 * format of the selected part. One dialog class does the work, driven by a QtzFamily table that
 * lists the part types it serves and the record strings holding the two settings. ReadSelected
 * finds the part afresh on opening, on each click of the check box and on OK. Nothing is written
 * before OK, which goes through StoreSelectedStrings.
 */
#include "fir/QtzCoeffs.h"

#include "fir/FirParaDialog.h"
#include "fw/core/crt.h"
#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/MessageBox.h"
#include "res/FirDialogs.h"
#include "schematic/PelkDoc.h"
#include "sim/monitor/MonitorView.h"

namespace {

constexpr int kCheck = 1114;
constexpr int kBits = 1100;
// The four radio buttons need consecutive ids, because the stored format number is used as the
// offset from this one.
constexpr int kReal = 1115; // then Bin, Dec, Hex

// After the types come the string indexes of the bit count and of the format, here 16 and 17. They
// apply to every type in the list, so types can share a family only if their records keep both
// settings at the same places.
const QtzFamily kFir{IDD_QTZCOEFFS,
                     {{"WINLPF", "16"},
                      {"WINHPF", "16"},
                      {"WINBPF", "16"},
                      {"WINBRF", "16"},
                      {"RMZLPF", "16"},
                      {"RMZHPF", "16"},
                      {"RMZBPF", "16"},
                      {"RMZBRF", "16"}},
                     16,
                     17};
const QtzFamily kFirEq{IDD_QTZCOEFFS_EQ, {{"GRAEQ", "16"}, {"PARAEQ", "16"}}, 23, 24};
const QtzFamily kFile{
    IDD_QTZCOEFFS_FIL, {{"FIRFIL", "16"}, {"IIRFIL", "15"}, {"BIQUAD8", "15"}}, 10, 11};
const QtzFamily kIir{IDD_QTZCOEFFS_IIR,
                     {{"BTWLPF", "15"},
                      {"BTWHPF", "15"},
                      {"BTWBPF", "15"},
                      {"BTWBRF", "15"},
                      {"CHBLPF", "15"},
                      {"CHBHPF", "15"},
                      {"CHBBPF", "15"},
                      {"CHBBRF", "15"},
                      {"ICHBLPF", "15"},
                      {"ICHBHPF", "15"},
                      {"ICHBBPF", "15"},
                      {"ICHBBRF", "15"}},
                     12,
                     13};
// The -1 means that there is no format string, and the dialog then leaves the radio buttons alone.
const QtzFamily kBiq{IDD_QTZCOEFFS_BIQ, {{"BIQUAD", "15"}}, 13, -1};
const QtzFamily kIeq{IDD_QTZCOEFFS_IEQ,
                     {{"LOWSH", "15"}, {"HIGHSH", "15"}, {"PEAKING", "15"}, {"NOTCH", "15"}},
                     11,
                     12};

// Quantisation has no flag of its own: a count outside 4 to 32, such as the "0" stored by OnOK,
// means off.
bool BitsOn(const CString& bits) {
    const int n = VAtoi(bits);
    return n >= 4 && n <= 32;
}

} // namespace

IMPLEMENT_DYNAMIC(CQtzCoeffsDialog, CDialog)

BEGIN_MESSAGE_MAP(CQtzCoeffsDialog, CDialog)
ON_BN_CLICKED(kCheck, OnQuantizeBy)
END_MESSAGE_MAP()

CQtzCoeffsDialog::CQtzCoeffsDialog(const QtzFamily& family, CWnd* pParent)
    : CDialog(family.idd, pParent), m_family(family) {}

// The first type in the list with a selected part wins, and type stays null when there is none.
// The strings are copied because the lock ends on return. Looking a part up can also claim a
// record for a new parts number.
CQtzCoeffsDialog::Stored CQtzCoeffsDialog::ReadSelected() const {
    Stored s;
    CPelkDoc* doc = SimDocument();
    if (!doc) return s;
    ParamStore& store = doc->m_params;
    auto lock = store.Lock();
    for (const QtzPartType& t : m_family.types) {
        const int r = ClaimRecordOf(store, t.keyword, "SelectedPart");
        if (r < 0) continue;
        s.type = &t;
        // The result is dereferenced untested, so the family's index must exist in the record of
        // each listed type.
        s.bits = *store.String(t.keyword, r, m_family.bitsString);
        if (m_family.formatString >= 0)
            s.format = *store.String(t.keyword, r, m_family.formatString);
        break;
    }
    return s;
}

void CQtzCoeffsDialog::ShowFormat(const CString& format) {
    if (m_family.formatString < 0) return;
    // "0" Real, "1" Bin, "2" Dec; anything else shows as Hex.
    int shown = 3;
    // The text must match exactly: "2" selects the third button, while "3" or "02" leaves the
    // fourth.
    for (int i = 0; i < 3; ++i)
        if (format == VFormatInt(i)) shown = i;
    CheckRadioButton(kReal, kReal + 3, kReal + shown);
}

void CQtzCoeffsDialog::EnableSettings(bool on) {
    if (CWnd* edit = GetDlgItem(kBits)) edit->EnableWindow(on ? TRUE : FALSE);
    if (m_family.formatString < 0) return;
    for (int i = 0; i < 4; ++i)
        if (CWnd* radio = GetDlgItem(kReal + i)) radio->EnableWindow(on ? TRUE : FALSE);
}

BOOL CQtzCoeffsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    const Stored s = ReadSelected();
    ShowFormat(s.format);
    const bool on = BitsOn(s.bits);
    CheckDlgButton(kCheck, on ? BST_CHECKED : BST_UNCHECKED);
    // When off, the box is blank instead of showing the stored "0".
    SetDlgItemText(kBits, on ? s.bits : CString());
    EnableSettings(on);
    return TRUE;
}

void CQtzCoeffsDialog::OnQuantizeBy() {
    // Switching goes back to the stored settings, whatever was typed or chosen.
    const Stored s = ReadSelected();
    ShowFormat(s.format);
    // With "12" stored, switching on shows "12" again. With "0" stored it shows the type's
    // default, "16" for FIRFIL but "15" for IIRFIL, and "16" when no part is selected.
    const bool on = IsDlgButtonChecked(kCheck) == BST_CHECKED;
    EnableSettings(on);
    if (!on)
        SetDlgItemText(kBits, "");
    else
        SetDlgItemText(kBits,
                       BitsOn(s.bits) ? s.bits : CString(s.type ? s.type->defaultBits : "16"));
}

void CQtzCoeffsDialog::OnOK() {
    const Stored s = ReadSelected();
    const CString typed = ReadParamText(*this, kBits);
    const bool on = IsDlgButtonChecked(kCheck) == BST_CHECKED;
    // The range matters only while the box is checked. Typing "40" gives the message, puts "32" in
    // the box and keeps the dialog open; "2" becomes "4".
    if (on && (VAtoi(typed) > 32 || VAtoi(typed) < 4)) {
        AfxMessageBox("Bits should be 4 to 32.", MB_OK | MB_ICONEXCLAMATION);
        SetDlgItemText(kBits, VAtoi(typed) > 32 ? "32" : "4");
        return;
    }
    // With no part selected, OK just closes the dialog.
    if (s.type) {
        std::vector<EditedString> edits = {{m_family.bitsString, on ? typed : CString("0")}};
        if (m_family.formatString >= 0) {
            // Counting down leaves the lowest checked button in format, and 3 stands if none of
            // the first three is checked. The format is stored even when quantisation is off.
            int format = 3;
            for (int i = 2; i >= 0; --i)
                if (IsDlgButtonChecked(kReal + i) == BST_CHECKED) format = i;
            edits.push_back({m_family.formatString, VFormatInt(format)});
        }
        // Only the two settings change; the coefficients the engine keeps
        // are quantised anew from the unquantised taps at its next run.
        StoreSelectedStrings(s.type->keyword, edits, ClearCoefficients::No);
    }
    EndDialog(IDOK);
}

// These classes differ only in the family they pass; separate types let each be named as a
// template argument when the dialogs are registered.
CQtzCoeffs::CQtzCoeffs(CWnd* pParent) : CQtzCoeffsDialog(kFir, pParent) {}
CQtzCoeffsEq::CQtzCoeffsEq(CWnd* pParent) : CQtzCoeffsDialog(kFirEq, pParent) {}
CQtzCoeffsFil::CQtzCoeffsFil(CWnd* pParent) : CQtzCoeffsDialog(kFile, pParent) {}
CQtzCoeffsIir::CQtzCoeffsIir(CWnd* pParent) : CQtzCoeffsDialog(kIir, pParent) {}
CQtzCoeffsBiq::CQtzCoeffsBiq(CWnd* pParent) : CQtzCoeffsDialog(kBiq, pParent) {}
CQtzCoeffsIeq::CQtzCoeffsIeq(CWnd* pParent) : CQtzCoeffsDialog(kIeq, pParent) {}
