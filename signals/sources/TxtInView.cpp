/*
 * Draws a text sample file against time and lets the user choose the file, its sampling frequency
 * and the scale. The part's record links the classes: the dialog stores strings in it, and the
 * monitor reads them afresh at each drawing, then counts and reads the file itself. The document
 * also carries two shared values, the run length and the automatic Y range, which a drawing sets
 * and Scale Change later takes as its default. A drawing has to count before it reads, because the
 * count sizes the buffer.
 */
#include "signals/sources/TxtInView.h"

#include <algorithm>

#include "fw/core/crt.h"
#include "fw/dlg/DlgMessageMap.h"
#include "res/SignalSourcesDialogs.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/dsp/Fft.h"
#include "signals/formats/TextSamples.h"
#include "signals/plot/PartRecord.h"
#include "signals/plot/ScaleChange.h"
#include "signals/plot/TimePlot.h"
#include "signals/sources/SourceDialogs.h"
#include "signals/sources/SourceFiles.h"
#include "signals/sources/SourceMonitor.h"
#include "sim/engine/OfflineRun.h"

using sigformats::TextStatus;

// --- CTxtInView ---------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CTxtInView, CPrintableMonitorView)

BEGIN_MESSAGE_MAP(CTxtInView, CPrintableMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
END_MESSAGE_MAP()

void CTxtInView::OnDraw(CDC* pDC) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    // Declared before the first return that has something to tell: its destructor hands the
    // collected messages and requests to the monitor base, whichever way the drawing ends.
    sigsrc::PaintNotices notices(*this, pDC);
    const SampleFileParams rec = GetParams("ViewTitle");
    const CString no = rec.str[0];
    if (DrawNoPartsNumber(pDC, no, sigsrc::HelpIndexOf(kKeyword))) return;
    if (rec.str[2].IsEmpty()) {
        notices.Say(sigsrc::NoTxtInFileMessage(no));
        return;
    }
    const CString path = sigsrc::InputPath(*doc, rec.str[2]);
    const CString name = sigsrc::DisplayName(rec.str[2], rec.str[3]);
    int count = 0;
    TextStatus status = sigformats::CountTextSamples(path, &count);
    if (status == TextStatus::CannotOpen) {
        notices.AskFor(sigsrc::MissingFile(kKeyword, no, rec.str[2], name, sigsrc::kTextFilter));
        return;
    }
    // Even a file refused for its format sets the run length, to whatever count the reader left,
    // or 0 if it left none.
    if (status == TextStatus::Illegal) doc->m_nRunLength = count;
    if (status != TextStatus::Ok) {
        notices.Say(sigsrc::TextReadMessage(name, status));
        return;
    }
    // Checked before the buffer is allocated, so the file's size cannot make m_samples grow past
    // the run's capacity. The run length keeps its former value in this case.
    if (count > kMaxRunCapacity) {
        notices.Say(sigsrc::TooLongMessage(name, count));
        return;
    }
    doc->m_nRunLength = count;
    m_samples.assign(static_cast<size_t>(count), 0.0);
    int read = 0;
    // The file is opened a second time here and may have changed since the count, so the status is
    // checked again.
    status = sigformats::ReadTextSamples(path, m_samples.data(), count, &read);
    if (status != TextStatus::Ok) {
        notices.Say(sigsrc::TextReadMessage(name, status));
        return;
    }

    const double fs = VAtof(rec.str[8]);
    // Samples shows the count stored in the record, while the time length uses the count just
    // made.
    sigsrc::DrawCaption(pDC, "Parts Name:TXTIN(Text File Input), Parts Number:" + no,
                        "Sampling frequency:" + rec.str[8] + ", Samples:" + rec.str[11] +
                            ", Time length:" + sigplot::FormatExp(count / fs, 4, 1) + "[s]");
    // The count stored when the file was chosen, within what was read.
    const int total = std::clamp(VAtoi(rec.str[11]), 0, read);
    const int start = sigplot::SamplePosition(VAtof(rec.str[6]), fs);
    int n = total;
    double yRange;
    // With a set scale, n follows the stored X Range and may differ from the samples at hand, so
    // the plot receives total as well. Otherwise the whole file is drawn, up to its largest
    // absolute value.
    if (rec.bScaleSet) {
        n = sigplot::SamplePosition(VAtof(rec.str[4]), fs);
        yRange = VAtof(rec.str[5]);
    } else {
        yRange = sigdsp::MaxAbs(total, m_samples.data());
        // Kept for OnScaleChange, which offers it as the automatic Y range. A drawing with a set
        // scale leaves the former value in place.
        doc->m_dAutoYRange = yRange;
    }
    sigplot::PlotWaveform(pDC, 90, 170, fs, m_samples.data(), n, yRange, start, VAtof(rec.str[7]),
                          total);
}

void CTxtInView::OnScaleChange() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    RunTimeScaleChange<SampleFileParams>(*this, kKeyword, kSampleFileScale,
                                         [doc](const SampleFileParams& rec, TimeScale& s) {
                                             // Samples divided by samples per second give the
                                             // file's length in seconds: 16000 samples at 8000 Hz
                                             // make an X range of 2.
                                             s.xRange = VAtoi(rec.str[11]) / VAtof(rec.str[8]);
                                             s.yRange = doc->m_dAutoYRange;
                                         });
}

// --- CTxtInPara ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTxtInPara, CDialog)
ON_BN_CLICKED(IDC_CHANGE_INPUT_FILE, OnChangeInputFile)
END_MESSAGE_MAP()

CTxtInPara::CTxtInPara(CWnd* pParent, CPelkDoc* doc)
    : CDialog(IDD_TXTINPARA, pParent), m_pDoc(doc ? doc : SimDocument()) {}

BOOL CTxtInPara::OnInitDialog() {
    CDialog::OnInitDialog();
    SampleFileParams rec;
    // m_partsNo is the key under which the other handlers store their strings. Without a record
    // the fields stay unfilled.
    if (!sigsrc::OpenSelectedRecord(*this, m_pDoc, CTxtInView::kKeyword, rec, m_partsNo))
        return TRUE;
    SetDlgItemText(IDC_INPUT_FILE_NAME, rec.str[3]);
    SetDlgItemText(IDC_TXTIN_RATE, rec.str[8]);
    return TRUE;
}

void CTxtInPara::OnChangeInputFile() {
    CString path, name;
    if (!sigsrc::ChooseInputFile(*this, sigsrc::kTextFilter, path, name)) return;
    SetDlgItemText(IDC_INPUT_FILE_NAME, name);
    int count = 0;
    const TextStatus status = sigformats::CountTextSamples(path, &count);
    m_pDoc->m_nRunLength = count;
    // Stored before the status is looked at, so a file that cannot be used still becomes the
    // record's file, with the count the reader left. X Offset returns to 0 because the old offset
    // belonged to the previous file.
    sigsrc::StoreStrings<SampleFileParams>(
        *m_pDoc, CTxtInView::kKeyword, m_partsNo,
        {{2, path}, {3, name}, {6, "0"}, {11, VFormatInt(count)}});
    // A file the monitor will refuse is told now.
    if (status != TextStatus::Ok)
        AfxMessageBox(sigsrc::TextReadMessage(name, status), MB_OK | MB_ICONEXCLAMATION);
}

void CTxtInPara::OnOK() {
    // Only the frequency is written; a changed input file was already stored by OnChangeInputFile.
    sigsrc::StoreStrings<SampleFileParams>(*m_pDoc, CTxtInView::kKeyword, m_partsNo,
                                           {{8, sigsrc::DialogText(*this, IDC_TXTIN_RATE)}});
    CDialog::OnOK();
}
