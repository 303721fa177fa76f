/*
 * Supplies what is particular to TXTOUT: its messages, its caption and the Save command that
 * writes the selected channel as text. The base class computes and keeps the signal while drawing,
 * and OnSaveText writes that kept result.
 */
#include "signals/sinks/TxtOutView.h"

#include "fw/core/crt.h"
#include "fw/gdi/CDC.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/formats/TextSamples.h"

namespace {

const CSinkMonitorView::Kind& TxtOutKind() {
    // The base class stores a reference, so the object is static and shared by the views.
    static const CSinkMonitorView::Kind kind{
        CTxtOutView::kKeyword,
        &CPelkDoc::m_bLineInFeedsTxtOut,
        "LINEIN is not supported as a source of TXTOUT.",
        "Use WAVIN, TXTIN or SIGGEN along with TXTOUT.",
        "Parts Name:TXTOUT(Text File Output), Parts Number:",
        {8, 11, 14},
    };
    return kind;
}

} // namespace

IMPLEMENT_DYNCREATE(CTxtOutView, CSinkMonitorView)

BEGIN_MESSAGE_MAP(CTxtOutView, CSinkMonitorView)
ON_COMMAND(ID_TOOLS_SAVE_TEXT, OnSaveText)
END_MESSAGE_MAP()

CTxtOutView::CTxtOutView() : CSinkMonitorView(TxtOutKind()) {}

void CTxtOutView::DrawSignalInfo(CDC* pDC, const SampleFileParams& rec) {
    // The cast avoids integer division: 8000 samples at 16000 give 0.5, not 0.
    const double seconds =
        Signal().nSampleRate > 0 ? double(Signal().nSamples) / Signal().nSampleRate : 0.0;
    pDC->TextOut(10, 35,
                 "Sampling frequency:" + rec.str[8] + ", Samples:" + rec.str[11] +
                     ", Time length:" + VFormatExp(seconds, 1) + "[s]");
}

void CTxtOutView::OnSaveText() {
    const SampleFileParams rec = GetParams("ViewTitle");
    const CString path = OutputPath(rec);
    // Must come before the write, since it confirms that a signal is held and the path is usable.
    if (!MaySave(rec, path)) return;
    const sigformats::TextStatus status =
        sigformats::WriteTextSamples(path, SelectedOutput().data(), Signal().nSamples);
    if (status != sigformats::TextStatus::Ok) ShowCannotWrite(path);
}
