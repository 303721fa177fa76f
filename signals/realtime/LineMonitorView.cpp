/*
 * Runs the user-interface side of a real-time audio thread for both line monitors. Began ties a
 * view to the thread it started, by sharing the thread's frame slot and registering a failure
 * callback; EndThreadOfView undoes this and serves End, a device failure and the window's
 * destruction alike. The scale and channel commands store into the document's record first and
 * then hand a fresh copy to the running thread, which draws with its own copy until it gets a new
 * one.
 */
#include "signals/realtime/LineMonitorView.h"

#include "fw/core/crt.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/fft/FftScale.h"
#include "signals/plot/PartRecord.h"
#include "signals/plot/ScaleChange.h"
#include "signals/realtime/LineThread.h"
#include "signals/sources/SourceDialogs.h"
#include "signals/sources/SourceMonitor.h"
#include "signals/sources/WavInView.h"

IMPLEMENT_DYNAMIC(CLineMonitorView, CMonitorView)

BEGIN_MESSAGE_MAP(CLineMonitorView, CMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
ON_COMMAND(ID_VIEW_CHANNEL_SELECT, OnChannelSelect)
ON_WM_DESTROY()
END_MESSAGE_MAP()

void CLineMonitorView::Began(CLineThread& thread) {
    // The callback captures this view, so it must not outlive it: OnDestroy ends the thread while
    // m_bRunning is set, and CLineThread::Stop clears the callback.
    thread.OnDeviceFailure([this] { EndThreadOfView(); });
    m_pictures = thread.Frames();
    m_pictures->Attach(this);
    m_bRunning = 1;
}

void CLineMonitorView::EndThreadOfView() {
    CPelkDoc* doc = GetDocument();
    // Thread() belongs to the document, so this can also end a thread that another view began;
    // m_pictures is null here in that case.
    if (!doc || !Thread()) return;
    EndThread(*doc);
    if (m_pictures) m_pictures->Attach(nullptr);
    m_pictures.reset();
    m_bRunning = 0;
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void CLineMonitorView::OnUpdateBegin(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetDocument() && !Thread());
}

void CLineMonitorView::OnUpdateEnd(CCmdUI* pCmdUI) {
    pCmdUI->Enable(Thread() != nullptr);
}

void CLineMonitorView::OnDestroy() {
    CMonitorView::OnDestroy();
    // The thread this view began ends before the window goes.
    if (m_bRunning) EndThreadOfView();
}

bool CLineMonitorView::DrawThreadPicture(CDC* pDC) const {
    // Printed output skips the picture and keeps just the text that OnDraw writes itself.
    return m_pictures && !pDC->IsPrinting() && m_pictures->BlitTo(pDC);
}

void CLineMonitorView::PassRecordToThread() {
    if (CLineThread* thread = Thread()) thread->UpdateParams(GetParams("ViewTitle"));
}

void CLineMonitorView::OnScaleChange() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    const LineAudioParams rec = GetParams("ViewTitle");
    // Anything other than "freq" counts as time mode, an empty string 5 included.
    if (rec.str[5] != "freq") {
        RunTimeScaleChange<LineAudioParams>(*this, Keyword(), TimeScaleStrings{11, 12, 13, 14},
                                            [](const LineAudioParams& r, TimeScale& s) {
                                                // One block's time and the full 16-bit range.
                                                const double fs = VAtof(r.str[15]);
                                                // With 2048 frames at 48000 Hz this gives 2048 /
                                                // 48000, about 0.0427 s; a sampling frequency of
                                                // zero gives 0 instead of a division by zero.
                                                s.xRange = fs > 0 ? VAtoi(r.str[18]) / fs : 0.0;
                                                s.yRange = 40000.0;
                                            });
        PassRecordToThread();
        return;
    }
    if (HasRecordOrSaySo(*doc, Keyword(), ViewTitle())) {
        CFftScale dlg;
        dlg.m_dStartFreq = VAtof(rec.str[6]);
        dlg.m_dEndFreq = VAtof(rec.str[7]);
        // The dialog's index runs opposite to the record: "1" (linear) becomes index 0 and
        // anything else index 1. The store after OK maps it back the same way.
        dlg.m_nXAxis = rec.str[10] == "1" ? 0 : 1;
        dlg.m_dTopDb = rec.bScaleSet == 1 ? VAtof(rec.str[8]) : 150.0;
        dlg.m_dBottomDb = rec.bScaleSet == 1 ? VAtof(rec.str[9]) : 50.0;
        if (dlg.DoModal() == IDOK) {
            sigsrc::StoreStrings<LineAudioParams>(*doc, Keyword(), ViewTitle(),
                                                  {{6, VFormatFixed(dlg.m_dStartFreq)},
                                                   {7, VFormatFixed(dlg.m_dEndFreq)},
                                                   {8, VFormatFixed(dlg.m_dTopDb)},
                                                   {9, VFormatFixed(dlg.m_dBottomDb)},
                                                   {10, dlg.m_nXAxis == 0 ? "1" : "0"}},
                                                  1);
            PassRecordToThread();
        }
    }
    Invalidate(TRUE);
}

void CLineMonitorView::OnChannelSelect() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    const LineAudioParams rec = GetParams("ViewTitle");
    if (HasRecordOrSaySo(*doc, Keyword(), ViewTitle())) {
        CWavChSel dlg;
        // No choice for a one-channel record.
        dlg.m_nChannel = rec.str[17] == "1" ? 0 : (rec.str[19] == "1" ? 1 : 2);
        if (dlg.DoModal() == IDOK) {
            // Channel 0, the one-channel case, stores nothing, so string 19 keeps its value.
            if (dlg.m_nChannel == 1 || dlg.m_nChannel == 2)
                sigsrc::StoreStrings<LineAudioParams>(*doc, Keyword(), ViewTitle(),
                                                      {{19, dlg.m_nChannel == 1 ? "1" : "2"}});
            PassRecordToThread();
            sigsrc::RefreshSchematic();
        }
    }
    Invalidate(TRUE);
}
