/*
 * Ties the LINEIN capture thread to the document and the user interface, and holds the parameter
 * dialogs for LINEIN and LINEOUT. The document's m_pLineInThread both owns the running thread and
 * tells whether there is one: OnLineInBegin releases the new thread into it and EndLineIn takes it
 * back. While a capture runs, the newest samples are in its exchange; once it ends, they are kept
 * in the document's m_lineInBlock, which seeds the next new exchange. The dialogs write to the
 * stored record first and then pass the result to a running thread.
 */
#include "signals/realtime/LineInView.h"

#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/MessageBox.h"
#include "res/SignalRealtimeDialogs.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/realtime/LineImages.h"
#include "signals/realtime/LineInTh.h"
#include "signals/realtime/LineOutTh.h"
#include "signals/sources/SourceDialogs.h"

// --- CLineInView -----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CLineInView, CLineMonitorView)

BEGIN_MESSAGE_MAP(CLineInView, CLineMonitorView)
ON_COMMAND(ID_TOOLS_LINEIN_BEGIN, OnLineInBegin)
ON_COMMAND(ID_TOOLS_LINEIN_END, OnLineInEnd)
ON_UPDATE_COMMAND_UI(ID_TOOLS_LINEIN_BEGIN, OnUpdateBegin)
ON_UPDATE_COMMAND_UI(ID_TOOLS_LINEIN_END, OnUpdateEnd)
END_MESSAGE_MAP()

CLineThread* CLineInView::Thread() const {
    CPelkDoc* doc = GetDocument();
    return doc ? doc->m_pLineInThread : nullptr;
}

void CLineInView::GetSamples(double* left, double* right) const {
    CPelkDoc* doc = StoreDocument();
    // Without a document both output arrays are left untouched.
    if (!doc) return;
    const LineInBlock* block = &doc->m_lineInBlock;
    auto latest = std::make_unique<LineInBlock>();
    // During a capture the document's own block is out of date, since EndLineIn refreshes it only
    // at the end, so the samples come from the exchange instead.
    if (doc->m_pLineInThread) {
        doc->m_pLineInThread->Exchange()->CopyLatest(*latest);
        block = latest.get();
    }
    std::copy(block->left, block->left + LineInBlock::kSamples, left);
    std::copy(block->right, block->right + LineInBlock::kSamples, right);
}

int CLineInView::GetFormat(int* fs, int* bits, int* channels, int* frames) {
    *fs = fw::kAudioSampleRate;
    *bits = fw::kAudioBitsPerSample;
    *channels = fw::kAudioChannels;
    *frames = fw::kAudioBlockFrames;
    return 0;
}

void CLineInView::OnDraw(CDC* pDC) {
    const LineAudioParams rec = GetParams("ViewTitle");
    pDC->TextOut(60, 5, "Parts Name: LINEIN(Line Input), Parts Number:" + rec.str[0]);
    lineaudio::RedText(pDC, 60, 25, "Choose [Tools] -> [LINEIN Begin] to see the wave");
    DrawThreadPicture(pDC);
}

void CLineInView::OnLineInBegin() {
    CPelkDoc* doc = GetDocument();
    // A second Begin is ignored while a capture runs; otherwise the release below would overwrite
    // the only owning pointer to the first thread.
    if (!doc || doc->m_pLineInThread) return;
    // A LINEOUT still playing keeps reading the exchange it began with, so a
    // new capture feeds the same one.
    std::shared_ptr<lineaudio::LineInExchange> exchange =
        doc->m_pLineOutThread ? doc->m_pLineOutThread->Exchange()
                              : std::make_shared<lineaudio::LineInExchange>(doc->m_lineInBlock);
    CString why;
    std::unique_ptr<CLineInTh> th = CLineInTh::Start(GetParams("ViewTitle"), exchange, &why);
    if (!th) {
        AfxMessageBox("LINEIN could not begin capturing.  \r\n" + why + "  ",
                      MB_OK | MB_ICONEXCLAMATION, BoxText::Utf8);
        return;
    }
    // Set only after a successful start, so a failed Begin does not make LINEOUT believe that a
    // signal is arriving.
    exchange->SetCapturing(true);
    Began(*th);
    // From here on the document owns the thread, and EndLineIn must be the one to take it back.
    doc->m_pLineInThread = th.release();
}

void CLineInView::EndThread(CPelkDoc& doc) {
    EndLineIn(doc);
}

void EndLineIn(CPelkDoc& doc) {
    // Null when no capture was running, which makes a repeated End harmless.
    if (const std::unique_ptr<CLineInTh> th = EndThreadIn(doc.m_pLineInThread)) {
        th->Exchange()->SetCapturing(false);
        // Saves the last published block before th is destroyed, as the exchange may go with it
        // unless a LINEOUT still shares it.
        th->Exchange()->CopyLatest(doc.m_lineInBlock);
    }
}

// --- CLineInPara, CLineOutPara ---------------------------------------------------------

namespace {

// The window names of radios kRect .. kBartlett.
constexpr const char* kWindowNames[] = {"rect", "han", "ham", "black", "black-h", "bart"};
// Must match the number of names above. The radio ids have to be consecutive in the same order:
// "ham" at index 2 belongs to kRect + 2.
constexpr int kWindowCount = 6;

} // namespace

BEGIN_MESSAGE_MAP(CLineInPara, CDialog)
ON_BN_CLICKED(CLineInPara::kTimeDomain, OnTimeDomain)
ON_BN_CLICKED(CLineInPara::kFreqDomain, OnFreqDomain)
ON_BN_CLICKED(CLineInPara::kRect, OnRect)
ON_BN_CLICKED(CLineInPara::kRect + 1, OnHanning)
ON_BN_CLICKED(CLineInPara::kRect + 2, OnHamming)
ON_BN_CLICKED(CLineInPara::kRect + 3, OnBlackman)
ON_BN_CLICKED(CLineInPara::kRect + 4, OnBlackmanHarris)
ON_BN_CLICKED(CLineInPara::kBartlett, OnBartlett)
END_MESSAGE_MAP()

CLineInPara::CLineInPara(CWnd* pParent) : CLineInPara(IDD_LINEINPARA, "LINEIN", pParent) {}

// Both dialogs are built through this constructor. The keyword picks the record in OnInitDialog
// and the thread in OnOK, so the handlers can be shared.
CLineInPara::CLineInPara(UINT templateId, const char* keyword, CWnd* pParent)
    : CDialog(templateId, pParent), m_keyword(keyword) {}

CLineOutPara::CLineOutPara(CWnd* pParent) : CLineInPara(IDD_LINEOUTPARA, "LINEOUT", pParent) {}

BOOL CLineInPara::OnInitDialog() {
    CDialog::OnInitDialog();
    LineAudioParams rec;
    // Also fills m_partsNo, which OnOK needs to find the same record again. On failure the dialog
    // still opens, but its controls are not set from a record.
    if (!sigsrc::OpenSelectedRecord(*this, SimDocument(), m_keyword, rec, m_partsNo)) return TRUE;
    SetDlgItemText(kSamplingFreq, rec.str[15]);
    SetDlgItemText(kDevice, "Primary Sound Device");
    const bool freq = rec.str[5] == "freq";
    CheckDlgButton(kFreqDomain, freq ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kTimeDomain, freq ? BST_UNCHECKED : BST_CHECKED);
    // A window name that is not in the table checks no radio, and OnOK then leaves string 3 as it
    // was.
    for (int i = 0; i < kWindowCount; ++i)
        if (rec.str[3] == kWindowNames[i]) CheckWindow(kRect + i);
    if (rec.str[5] == "time") EnableWindows(FALSE);
    return TRUE;
}

void CLineInPara::OnOK() {
    CString window;
    // Stops at the first checked radio. Switching to the time domain disables the radios without
    // unchecking them, so their window is stored in that mode too.
    for (int i = 0; i < kWindowCount && window.IsEmpty(); ++i)
        if (IsDlgButtonChecked(static_cast<int>(kRect + i))) window = kWindowNames[i];
    CPelkDoc* doc = SimDocument();
    if (doc) {
        const CString mode = IsDlgButtonChecked(kFreqDomain) ? "freq" : "time";
        // Choosing the frequency domain with the second window stores "freq" in string 5 and "han"
        // in string 3.
        std::vector<sigsrc::StoredString> strings{{5, mode}};
        if (!window.IsEmpty()) strings.push_back({3, window});
        sigsrc::StoreStrings<LineAudioParams>(*doc, m_keyword, m_partsNo, strings);
        // A running thread draws with the record from its next block on.
        CLineThread* thread = CString(m_keyword) == "LINEIN"
                                  ? static_cast<CLineThread*>(doc->m_pLineInThread)
                                  : doc->m_pLineOutThread;
        // The record is read back after the store, so the thread receives the new strings together
        // with those this dialog does not edit.
        if (thread)
            thread->UpdateParams(doc->m_params.GetParams<LineAudioParams>(m_keyword, m_partsNo));
    }
    CDialog::OnOK();
}

void CLineInPara::OnTimeDomain() {
    CheckDlgButton(kTimeDomain, BST_CHECKED);
    CheckDlgButton(kFreqDomain, BST_UNCHECKED);
    // Only greys out the window radios; their check marks stay, so returning to the frequency
    // domain brings back the earlier choice.
    EnableWindows(FALSE);
}

void CLineInPara::OnFreqDomain() {
    CheckDlgButton(kFreqDomain, BST_CHECKED);
    CheckDlgButton(kTimeDomain, BST_UNCHECKED);
    EnableWindows(TRUE);
}

void CLineInPara::CheckWindow(UINT id) {
    // Goes through all six radios so that exactly one stays checked: kRect + 1 checks the second
    // and clears the other five.
    for (int i = 0; i < kWindowCount; ++i)
        CheckDlgButton(static_cast<int>(kRect + i), kRect + i == id ? BST_CHECKED : BST_UNCHECKED);
}

void CLineInPara::EnableWindows(BOOL enable) {
    // A radio missing from the dialog template is skipped.
    for (int i = 0; i < kWindowCount; ++i)
        if (CWnd* radio = GetDlgItem(static_cast<int>(kRect + i))) radio->EnableWindow(enable);
}
