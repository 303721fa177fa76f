#include "signals/sinks/OutputFilePara.h"

#include <cstdio>

#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/MessageBox.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/plot/PartRecord.h"
#include "sim/monitor/MonitorView.h"

namespace {

constexpr int kIdChangeOutputFile = 1058;
constexpr int kIdFileName = 1060;

bool CanBeRead(const CString& path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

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
    if (CPelkDoc* doc = SimDocument()) {
        const auto rec = doc->m_params.GetParams<SampleFileParams>(m_kind.keyword, "SelectedPart");
        SetDlgItemText(kIdFileName, rec.str[3]);
    }
    return TRUE;
}

void COutputFilePara::OnChangeOutputFile() {
    CPelkDoc* doc = SimDocument();
    if (!doc) return;
    ParamStore& store = doc->m_params;
    const CString partsNo = store.ResolveKey(m_kind.keyword, "SelectedPart", CString());
    // Claims a record for a number the table does not hold yet.
    const auto rec = store.GetParams<SampleFileParams>(m_kind.keyword, partsNo);
    if (!HasRecordOrSaySo(*doc, m_kind.keyword, partsNo)) return;
    const CString initial = rec.str[3].IsEmpty() ? CString(m_kind.defaultName) : rec.str[3];
    CFileDialog dlg(FALSE, nullptr, initial, OFN_HIDEREADONLY, m_kind.filter, this);
    if (dlg.DoModal() != IDOK) return;
    const CString path = dlg.GetPathName();
    if (CanBeRead(path) &&
        AfxMessageBox(m_kind.overwriteQuestion, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    SetDlgItemText(kIdFileName, dlg.GetFileName());
    auto lock = store.Lock();
    const int r = store.FindRecord(m_kind.keyword, partsNo);
    if (r < 0) return;
    *store.String(m_kind.keyword, r, 2) = path;
    *store.String(m_kind.keyword, r, 3) = dlg.GetFileName();
    *store.String(m_kind.keyword, r, 6) = CString("0");
    MarkParametersChanged(*doc);
}
