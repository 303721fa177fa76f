/*
 * Lets the user choose the output file of a TXTOUT or WAVOUT part. Opening the dialog finds the
 * selected part, keeps its number in m_partsNo and shows the stored name. The button handler looks
 * the record up again by that number and writes the choice straight into the document. Both
 * dialogs run the same code and differ only in their Kind.
 */
#include "signals/sinks/OutputFilePara.h"

#include <cstdio>

#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/MessageBox.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/plot/PartRecord.h"
#include "signals/sources/SourceDialogs.h"
#include "sim/monitor/MonitorView.h"

namespace {

constexpr int kIdChangeOutputFile = 1058;
constexpr int kIdFileName = 1060;

// Opening with "rb" neither creates nor truncates the file, so the test leaves it unchanged. A
// missing file gives false, and OnChangeOutputFile then asks no overwrite question.
bool CanBeRead(const CString& path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// The base class keeps only a reference to its Kind, so both objects need static storage to
// outlive the dialogs.
const COutputFilePara::Kind kTxtOut{"TXTOUT", IDD_TXTOUTPARA, "test1.txt",
                                    "TEXT Files (*.txt)|*.txt|All Files (*.*)|*.*||",
                                    "Do you wan to overwrite the TEXT file??  "};
const COutputFilePara::Kind kWavOut{"WAVOUT", IDD_WAVOUTPARA, "test1.wav",
                                    "WAVE Files (*.wav)|*.wav|All Files (*.*)|*.*||",
                                    "Do you wan to overwrite the WAVE file??  "};

} // namespace

IMPLEMENT_DYNAMIC(COutputFilePara, CDialog)

BEGIN_MESSAGE_MAP(COutputFilePara, CDialog)
ON_BN_CLICKED(kIdChangeOutputFile, OnChangeOutputFile)
END_MESSAGE_MAP()

COutputFilePara::COutputFilePara(const Kind& kind, CWnd* pParent)
    : CDialog(kind.idd, pParent), m_kind(kind) {}

CTxtOutPara::CTxtOutPara(CWnd* pParent) : COutputFilePara(kTxtOut, pParent) {}

CWavOutPara::CWavOutPara(CWnd* pParent) : COutputFilePara(kWavOut, pParent) {}

BOOL COutputFilePara::OnInitDialog() {
    CDialog::OnInitDialog();
    SampleFileParams rec;
    if (sigsrc::OpenSelectedRecord(*this, SimDocument(), m_kind.keyword, rec, m_partsNo))
        SetDlgItemText(kIdFileName, rec.str[3]);
    return TRUE;
}

void COutputFilePara::OnChangeOutputFile() {
    CPelkDoc* doc = SimDocument();
    if (!doc) return;
    const auto rec = doc->m_params.GetParams<SampleFileParams>(m_kind.keyword, m_partsNo);
    // Checked before the file dialog opens, so nobody picks a file that cannot be stored.
    if (!HasRecordOrSaySo(*doc, m_kind.keyword, m_partsNo)) return;
    const CString initial = rec.str[3].IsEmpty() ? CString(m_kind.defaultName) : rec.str[3];
    CFileDialog dlg(FALSE, nullptr, initial, OFN_HIDEREADONLY, m_kind.filter, this);
    if (dlg.DoModal() != IDOK) return;
    const CString path = dlg.GetPathName();
    if (CanBeRead(path) &&
        AfxMessageBox(m_kind.overwriteQuestion, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    SetDlgItemText(kIdFileName, dlg.GetFileName());
    // String 2 takes the full path, which the Save commands resolve; string 3 takes the bare name
    // shown here. For /data/a.txt they become "/data/a.txt" and "a.txt".
    sigsrc::StoreStrings<SampleFileParams>(*doc, m_kind.keyword, m_partsNo,
                                           {{2, path}, {3, dlg.GetFileName()}, {6, CString("0")}});
}
