/*
 * Loads the selected part's FFT settings into the dialog's radios, list and edits, and on OK turns
 * the controls back into strings of that record. Two tables tie the radios to their stored names
 * and serve both directions, so a new choice needs a row there besides its control and click
 * handler. OnInitDialog passes m_partsNo to the record lookup, and OnOK stores under it.
 */
#include "signals/fft/FftPara.h"

#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/ListBox.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/fft/FftView.h"
#include "signals/sources/SourceDialogs.h"
#include "sim/monitor/MonitorView.h"

namespace {

// The window radios and the names they store, in the order OK reads them.
struct NamedRadio {
    UINT id;
    const char* name;
};
constexpr NamedRadio kWindows[] = {
    {CFftPara::kRect, "rect"},
    {CFftPara::kHanning, "han"},
    {CFftPara::kHamming, "ham"},
    {CFftPara::kBlackman, "black"},
    {CFftPara::kBlackmanHarris, "black-h"},
    {CFftPara::kBartlett, "bart"},
};
constexpr NamedRadio kModes[] = {
    {CFftPara::kNormal, "norm"},
    {CFftPara::kPinPoint, "pin"},
    {CFftPara::kSpectrogram, "spectro"},
};
// OnInitDialog selects by index into this array, so its loop count 8 and its fallback index 7 must
// follow a change here.
constexpr const char* kPointChoices[] = {"64", "128", "256", "512", "1024", "2048", "4096", "8192"};

} // namespace

IMPLEMENT_DYNAMIC(CFftPara, CDialog)

BEGIN_MESSAGE_MAP(CFftPara, CDialog)
ON_BN_CLICKED(CFftPara::kRect, OnRect)
ON_BN_CLICKED(CFftPara::kHanning, OnHanning)
ON_BN_CLICKED(CFftPara::kHamming, OnHamming)
ON_BN_CLICKED(CFftPara::kBlackman, OnBlackman)
ON_BN_CLICKED(CFftPara::kBlackmanHarris, OnBlackmanHarris)
ON_BN_CLICKED(CFftPara::kBartlett, OnBartlett)
ON_BN_CLICKED(CFftPara::kNormal, OnNormal)
ON_BN_CLICKED(CFftPara::kPinPoint, OnPinPoint)
ON_BN_CLICKED(CFftPara::kSpectrogram, OnSpectrogram)
END_MESSAGE_MAP()

CFftPara::CFftPara(CWnd* pParent) : CDialog(IDD_FFTPARA, pParent) {}

BOOL CFftPara::OnInitDialog() {
    CDialog::OnInitDialog();
    SigGenFftParams record;
    if (!sigsrc::OpenSelectedRecord(*this, SimDocument(), CFftView::kKeyword, record, m_partsNo))
        return TRUE;
    // A stored name that matches no row leaves the radios as they are.
    for (const NamedRadio& w : kWindows)
        if (record.str[4] == w.name) CheckWindow(w.id);
    SetDlgItemText(kSamplingFreq, record.str[2]);
    SetDlgItemText(kStartPoint, record.str[5]);
    if (auto* points = dynamic_cast<CComboBox*>(GetDlgItem(kPoints))) {
        int selected = 7; // "8192" unless the record names one of the others
        for (int i = 0; i < 8; ++i) {
            points->AddString(kPointChoices[i]);
            if (record.str[3] == kPointChoices[i]) selected = i;
        }
        points->SetCurSel(selected);
    }
    // Going through CheckMode also sets the start point edit to enabled or disabled to suit the
    // loaded mode.
    for (const NamedRadio& m : kModes)
        if (record.str[7] == m.name) CheckMode(m.id);
    return TRUE;
}

void CFftPara::CheckWindow(UINT id) {
    for (const NamedRadio& w : kWindows)
        CheckDlgButton(static_cast<int>(w.id), w.id == id ? BST_CHECKED : BST_UNCHECKED);
}

void CFftPara::CheckMode(UINT id) {
    for (const NamedRadio& m : kModes)
        CheckDlgButton(static_cast<int>(m.id), m.id == id ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* start = GetDlgItem(kStartPoint)) start->EnableWindow(id == kPinPoint);
}

void CFftPara::OnOK() {
    CString window, mode;
    // The first checked radio in table order wins; with none checked the string stays empty and is
    // stored that way.
    for (const NamedRadio& w : kWindows)
        if (window.IsEmpty() && IsDlgButtonChecked(static_cast<int>(w.id))) window = w.name;
    for (const NamedRadio& m : kModes)
        if (mode.IsEmpty() && IsDlgButtonChecked(static_cast<int>(m.id))) mode = m.name;
    CString points;
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kPoints)); list && list->GetCurSel() >= 0)
        list->GetLBText(list->GetCurSel(), points);
    // The indices are those OnInitDialog reads; string 2, the sampling frequency, is shown but not
    // written back. The start point is stored in every mode, so its text is kept even while the
    // edit is disabled. Without a document nothing is stored and the dialog still closes.
    if (CPelkDoc* doc = SimDocument())
        sigsrc::StoreStrings<SigGenFftParams>(
            *doc, CFftView::kKeyword, m_partsNo,
            {{3, points}, {4, window}, {5, sigsrc::DialogText(*this, kStartPoint)}, {7, mode}});
    CDialog::OnOK();
}
