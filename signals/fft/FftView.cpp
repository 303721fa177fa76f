/*
 * Draws the spectrum monitor and runs its animation. OnDraw prepares a page or an off-screen
 * bitmap; DrawPass reads the record, checks it, runs the signal and hands one Pass to the normal
 * or the pin-point drawing, which compute through ComputeFrame and draw through ShowSpectrum. The
 * commands and the timer compute nothing themselves: they set m_bIdle, m_bStopRequested and
 * m_bFrameDue and invalidate, and the next screen pass acts on those flags. A printing pass
 * neither ends the animation nor takes the frame that is due.
 */
#include "signals/fft/FftView.h"

#include <algorithm>
#include <cmath>

#include "fw/core/crt.h"
#include "fw/dlg/MessageBox.h"
#include "fw/wnd/App.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/dsp/AnalysisWindow.h"
#include "signals/dsp/Fft.h"
#include "signals/fft/FftScale.h"
#include "signals/sources/SourceDialogs.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kSpectrumLeft = 70;

// Leaves the text colour black whatever it was before, so text drawn after a red line is black.
void RedText(CDC* dc, int x, int y, const CString& text) {
    dc->SetTextColor(kRed);
    dc->TextOut(x, y, text);
    dc->SetTextColor(kBlack);
}

CString TooShortText(int n) {
    return "Number of input data needs to be longer than " + VFormatInt(n) + "!!  ";
}

} // namespace

// What one drawing pass works with: the record's values and the signal.
struct CFftView::Pass {
    // A copy, so a store write during the pass does not show here: after a rate change str[2]
    // still holds the old rate while fs holds the new one.
    SigGenFftParams record;
    bool printing = false;
    double fs = 0;
    int n = 0;
    CString window;
    double t0 = 0;
    double fStart = 0, fEnd = 0;
    double dbTop = 0, dbBottom = 0;
    bool linear = true;
    // Borrowed from the run result that DrawPass holds, so it must not be kept beyond the pass.
    const double* input = nullptr;
    int samples = 0; // S: samples per channel of the signal
    int rate = 0;    // the signal's sampling rate
};

IMPLEMENT_DYNCREATE(CFftView, CPrintableMonitorView)

BEGIN_MESSAGE_MAP(CFftView, CPrintableMonitorView)
ON_COMMAND(ID_TOOLS_FFT_START, OnFftStart)
ON_UPDATE_COMMAND_UI(ID_TOOLS_FFT_START, OnUpdateFftStart)
ON_COMMAND(ID_TOOLS_FFT_STOP, OnFftStop)
ON_UPDATE_COMMAND_UI(ID_TOOLS_FFT_STOP, OnUpdateFftStop)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CFftView::CFftView() : m_spectrum(sigdsp::kFftMaxPoints, 0.0) {}

CFftView::~CFftView() = default;

// --- the record -----------------------------------------------------------------------

bool CFftView::IsFftPoints(int n) {
    return n >= 2 && sigdsp::IsFftSize(n);
}

// --- drawing ---------------------------------------------------------------------------

void CFftView::OnDraw(CDC* pDC) {
    if (pDC->IsPrinting()) {
        // On paper the drawing goes straight to the page, where the bitmap
        // would stand on the screen.
        const int saved = pDC->SaveDC();
        // An origin of -15 puts logical y 0 at 15, where BitBlt puts the bitmap's top row on the
        // screen: text at y 5 lands at 20 either way.
        pDC->OffsetWindowOrg(0, -kBitmapTop);
        DrawPass(pDC);
        pDC->RestoreDC(saved);
        return;
    }
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(pDC, kBitmapWidth, kBitmapHeight);
    CBitmap* old = mem.SelectObject(&bitmap);
    // White all over (on every tick: the pixels are filled directly).
    if (const auto& pixels = bitmap.GetSurface(); pixels && !pixels->IsMono())
        pixels->Fill(0xFFFFFF);
    else
        mem.FillSolidRect(CRect(0, 0, kBitmapWidth + 1, kBitmapHeight + 1), RGB(255, 255, 255));
    DrawPass(&mem);
    pDC->BitBlt(0, kBitmapTop, kBitmapWidth, kBitmapHeight, &mem, 0, 0, SRCCOPY);
    // The bitmap has to leave the DC before the two are destroyed, and the bitmap goes first
    // because it was declared later.
    mem.SelectObject(old);
}

void CFftView::DrawPass(CDC* dc) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    Pass pass;
    pass.printing = dc->IsPrinting() != FALSE;
    pass.record = GetParams("ViewTitle");
    const CString* s = pass.record.str;
    dc->TextOut(60, 5, "Parts Name: FFTMON(FFT Monitor), Parts Number:" + s[0]);
    dc->TextOut(60, 25, "Sampling Freq:" + s[2] + "Hz, Points:" + s[3]);
    m_strMode = s[7];
    pass.fs = VAtof(s[2]);
    pass.n = VAtoi(s[3]);
    pass.window = s[4];
    pass.t0 = VAtof(s[5]);
    pass.fStart = VAtof(s[8]);
    pass.fEnd = VAtof(s[9]);
    pass.dbTop = VAtof(s[10]);
    pass.dbBottom = VAtof(s[11]);
    pass.linear = VAtoi(s[12]) != 0;
    // Checked before the run, so a refused record costs no engine run. Ending the animation also
    // stops the timer, which would otherwise repaint the same refusal at every tick.
    if (!CheckRecord(dc, pass)) {
        if (!pass.printing) EndAnimation();
        return;
    }

    // The run: its arrays hold the longest signal of the sources and at
    // least the largest FFT size of the document's FFT monitors.
    int longestFft = pass.n;
    {
        // The block releases the lock before RunSignal. The count is clamped to the table size
        // before it serves as an index bound, and sizes that are not valid are skipped: records
        // asking for 1024, 8192 and 1000 points give 8192.
        ParamStore& store = doc->m_params;
        auto lock = store.Lock();
        const int count = std::clamp(store.GetCount(kKeyword), 0, kRecordsPerTable);
        for (int r = 0; r < count; ++r)
            if (const int n = VAtoi(*store.String(kKeyword, r, 3)); IsFftPoints(n))
                longestFft = std::max(longestFft, n);
    }
    const OfflineRunResult run = RunSignal(dc, s[1], longestFft);
    if (!run.IsValid() || run.desc.nSampleRate <= 0) {
        if (!pass.printing) EndAnimation();
        RedText(dc, 80, 105, "The source of signal could not be found. ");
        RedText(dc, 80, 125, "Please check the schematic and save it again. ");
        return;
    }
    pass.rate = run.desc.nSampleRate;
    // With 44100 in the record and a run at 48000, fs becomes 48000 and the range 0 to 24000, for
    // this pass and in the store.
    if (pass.rate != VAtoi(s[2])) {
        // The input's rate changed: the frequency range goes back to 0 .. fs/2.
        pass.fs = pass.rate;
        pass.fStart = 0;
        pass.fEnd = pass.fs * 0.5;
        const CString rateText = VFormatFixed(pass.fs);
        {
            // Only these three strings are the monitor's to write.
            ParamStore& store = doc->m_params;
            auto lock = store.Lock();
            // The record is looked up again by parts number under the lock, since pass.record is a
            // copy. If it is gone, the new values serve this pass alone.
            if (const int r = store.FindRecord(kKeyword, s[0]); r >= 0) {
                SigGenFftParams& stored = store.Records<SigGenFftParams>(kKeyword)[r];
                stored.str[2] = rateText;
                stored.str[8] = VFormatInt(0); // "0"
                stored.str[9] = VFormatFixed(pass.fEnd);
            }
        }
        // The heading with the old rate was drawn before the run, so it is painted over and
        // written again.
        dc->FillSolidRect(CRect(60, 25, kBitmapWidth, 45), RGB(255, 255, 255));
        dc->TextOut(60, 25, "Sampling Freq:" + rateText + "Hz, Points:" + s[3]);
    }
    // Channels 0 and 1 both read the left output; any other value reads the right one.
    const bool right = run.desc.nSelChannel != 0 && run.desc.nSelChannel != 1;
    pass.input = right ? run.outR.data() : run.outL.data();
    // The frame checks compare against samples, so the reported count is first limited to what
    // outL holds.
    pass.samples = std::clamp(run.desc.nSamples, 0, static_cast<int>(run.outL.size()));

    if (m_strMode == "norm")
        DrawNormal(dc, pass);
    else if (m_strMode == "pin")
        DrawPinPoint(dc, pass);
    // Any other mode (the spectrogram was never offered) draws no spectrum.
}

// The first condition that fails draws its text and ends the pass, so later checks can count on
// the earlier ones: the FFT size is judged only for a part that has a number and a connected
// input.
bool CFftView::CheckRecord(CDC* dc, const Pass& pass) {
    const CString* s = pass.record.str;
    if (DrawNoPartsNumber(dc, s[0], kHelpIndex)) return false;
    CPelkDoc* doc = GetDocument();
    if (s[1].IsEmpty()) {
        RedText(dc, 100, 60, "Port I1 of " + s[0] + " is opened");
        RedText(dc, 100, 80, "or there might be duplicated Parts Number. ");
        RedText(dc, 100, 100, "Check the schematic and save it again.");
        return false;
    }
    if (doc->m_bFeedbackLoop) {
        RedText(dc, 100, 60, "Feedback-Loops are not allowed!!");
        RedText(dc, 100, 80, "Check the schematic and save it again.");
        return false;
    }
    if (doc->m_bLineInFeedsFftMon) {
        RedText(dc, 100, 60, "LINEIN/LINEOUT has 'Freq-Domain' mode.");
        RedText(dc, 100, 80, "Double-click on LINEIN/LINEOUT and change parameters.");
        return false;
    }
    if (!IsFftPoints(pass.n)) {
        // Only a stored record can hold such a size: the dialog offers the
        // eight sizes alone.
        const CString text =
            "FFT Points of " + s[0] + " needs to be a power of two from 2 to 8192!!  ";
        if (!pass.printing) ShowOnce(text);
        RedText(dc, 100, 60, text);
        RedText(dc, 100, 80, "Change FFT parameters.");
        return false;
    }
    return true;
}

void CFftView::DrawNormal(CDC* dc, const Pass& pass) {
    RedText(dc, 60, 45, "[Tools] -> [FFT Start] to start FFT, [FFT Stop] to stop.");
    const int n = pass.n;
    // Not even one frame fits. The position goes back to 0 as well, so nothing points into the
    // former, longer signal.
    if (n > pass.samples) {
        if (!pass.printing) {
            m_nFrameStart = 0;
            EndAnimation();
            ShowOnce(TooShortText(n));
        }
        return;
    }
    if (pass.printing) {
        // Paper shows what the screen shows and changes nothing.
        if (AnimationRuns() && m_nSpectrumPoints > 0) ShowSpectrum(dc, pass, 100);
        return;
    }
    // The signal has become shorter than the frame to come: nothing is left
    // to animate.
    if (AnimationRuns() && m_nFrameStart + n > pass.samples) EndAnimation();
    // A frame is computed only when one is due; other repaints fall through to ShowSpectrum with
    // the spectrum already in m_spectrum.
    if (AnimationRuns()) {
        if (m_bFrameDue) {
            const int start = m_nFrameStart;
            ComputeFrame(pass, start);
            m_bFrameDue = false;
            // With 1024 points and 4096 samples, frames 0, 1024 and 2048 move on, and 3072 ends
            // the animation because 3072 + 2048 exceeds 4096. This test comes before the stop
            // request, so stopping on the last frame ends instead of pausing. A pause leaves
            // m_nFrameStart where it is, which is why resuming shows the same frame again.
            if (start + 2 * n > pass.samples)
                EndAnimation(); // that was the last whole frame
            else if (m_bStopRequested)
                KillFrameTimer(); // paused on this frame
            else
                m_nFrameStart = start + n;
        }
        if (m_nSpectrumPoints > 0) ShowSpectrum(dc, pass, 100);
        return;
    }
    if (m_bStarted) {
        // The first pass after the animation ended shows its last spectrum
        // once more.
        m_bStarted = 0;
        if (m_nSpectrumPoints > 0) ShowSpectrum(dc, pass, 90);
    }
}

void CFftView::DrawPinPoint(CDC* dc, const Pass& pass) {
    // The mode may have been changed while the normal animation was running, and its timer would
    // go on repainting this fixed frame.
    if (!pass.printing) EndAnimation();
    const int n = pass.n;
    const int samples = pass.samples;
    // A start point before the signal starts is its first sample.
    const double at = std::max(0.0, std::trunc(pass.rate * pass.t0));
    // The position stays a double until this test has passed, so a huge start time cannot overflow
    // an int. At 48000 Hz a start of 0.5 s gives 24000; with 48000 samples and 1024 points the
    // last start that fits is 46976.
    if (at + n > samples) {
        if (n > samples) {
            m_nFrameStart = 0;
            if (!pass.printing) ShowOnce(TooShortText(n));
        } else {
            m_nFrameStart = samples - n;
            if (!pass.printing)
                ShowOnce("'Start Point' needs to be smaller than   \r\n" +
                         VFormatFixed(static_cast<double>(samples - n - 1) / pass.rate) +
                         "[s]. Change FFT parameters.  ");
        }
        return;
    }
    m_nFrameStart = static_cast<int>(at);
    ComputeFrame(pass, m_nFrameStart);
    ShowSpectrum(dc, pass, 80);
}

// Relies on the callers for start + n <= samples and for a valid n; nothing is checked here. The
// result replaces the previous spectrum, and its size and start are stored with it so that later
// repaints can draw it without computing.
void CFftView::ComputeFrame(const Pass& pass, int start) {
    const double* window = sigdsp::WindowTable(sigdsp::WindowFromName(pass.window), pass.n);
    sigdsp::ComputeFft(pass.n, pass.input, m_spectrum.data(), start, window);
    m_nSpectrumPoints = pass.n;
    m_nShownStart = start;
}

void CFftView::ShowSpectrum(CDC* dc, const Pass& pass, int y) {
    fftplot::SpectrumScale scale;
    scale.fs = pass.fs;
    scale.start = m_nShownStart;
    scale.window = pass.window;
    scale.showTime = true;
    scale.logAxis = !pass.linear;
    scale.fStart = pass.fStart;
    scale.fEnd = pass.fEnd;
    scale.dbTop = pass.dbTop;
    scale.dbBottom = pass.dbBottom;
    // The automatic range applies only to a linear axis whose record has no scale of its own;
    // otherwise the record's two dB values stand.
    if (pass.linear && !pass.record.bScaleSet) {
        // The automatic range: from 20 dB above the peak's decade down 100 dB.
        const double peak = std::max(sigdsp::MaxAbs(m_nSpectrumPoints, m_spectrum.data()), 1e-20);
        // The floor of 1e-20 keeps log10 finite for a silent frame. Both the cast and the division
        // by 10 drop towards zero: a peak of 30 gives 29.5, then 29, then 2, so the range is 40 to
        // -60; a peak of 0.5 gives -6, then 0, so it is 20 to -80.
        const int db =
            static_cast<int>(std::clamp(std::trunc(20.0 * std::log10(peak)), -400.0, 400.0));
        scale.dbTop = 10 * (db / 10) + 20;
        scale.dbBottom = scale.dbTop - 100;
        // Kept for OnScaleChange, which offers it as the top value while the record has no scale
        // of its own.
        if (!pass.printing)
            if (CPelkDoc* doc = GetDocument()) doc->m_dFftAutoTopDb = scale.dbTop;
    }
    fftplot::DrawSpectrum(dc, kSpectrumLeft, y, scale, m_spectrum.data(), m_nSpectrumPoints);
}

// --- the animation -----------------------------------------------------------------------

bool CFftView::AnimationRuns() const {
    // True during a pause as well; m_bStopRequested is what tells a paused animation from a moving
    // one.
    return m_bIdle == 0;
}

void CFftView::KillFrameTimer() {
    // A timer belongs to a window, so without a handle there is none to kill.
    if (GetSafeHwnd()) KillTimer(kFrameTimer);
}

// Leaves m_bStarted alone, because DrawNormal needs it to show the last spectrum in the pass after
// the end. m_nFrameStart is kept too and is reset by the next fresh start.
void CFftView::EndAnimation() {
    m_bIdle = 1;
    m_bStopRequested = 0;
    m_bFrameDue = false;
    KillFrameTimer();
}

void CFftView::OnFftStart() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    // Unsaved changes block the start unless they concern parameters alone.
    if (doc->IsModified() && !doc->m_bParamsOnlyModified) {
        CWinApp* app = AfxGetApp();
        MessageBox("Save the schematic before you see FFTMON!!  ", app ? app->m_pszAppName : "",
                   MB_OK);
        Invalidate();
        return;
    }
    if (AnimationRuns() && m_bStopRequested) {
        // Paused: go on from the frame shown last, which is shown again first.
        m_bStopRequested = 0;
    } else {
        m_nFrameStart = 0;
        m_bIdle = 0;
        m_bStarted = 1;
        m_bStopRequested = 0;
    }
    // Due at once, so the first frame does not wait for the first tick.
    m_bFrameDue = true;
    SetTimer(kFrameTimer, kFramePeriodMs);
    // The user asks again: what stops the animation may be told again.
    CPrintableMonitorView::OnUpdate(this, 0, nullptr);
    Invalidate(TRUE);
}

void CFftView::OnFftStop() {
    // A second stop is ignored. The flag then stays set for the whole pause, which is how
    // OnFftStart knows to resume instead of beginning at 0.
    if (!AnimationRuns() || m_bStopRequested) return;
    // The timer ends now; the one frame still due is drawn and the animation
    // pauses on it.
    m_bStopRequested = 1;
    KillFrameTimer();
    m_bFrameDue = true;
    Invalidate(FALSE);
}

void CFftView::OnUpdateFftStart(CCmdUI* pCmdUI) {
    // m_strMode comes from the last drawing pass, so both commands stay disabled until a pass has
    // read a record in normal mode.
    pCmdUI->Enable((!AnimationRuns() || m_bStopRequested) && m_strMode == "norm");
}

void CFftView::OnUpdateFftStop(CCmdUI* pCmdUI) {
    pCmdUI->Enable(AnimationRuns() && !m_bStopRequested && m_strMode == "norm");
}

void CFftView::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kFrameTimer) {
        // The tick only marks a frame as due. Several ticks before one repaint still give one
        // frame, so slow painting delays the animation but skips nothing.
        m_bFrameDue = true;
        Invalidate(FALSE);
    }
    CPrintableMonitorView::OnTimer(nIDEvent);
}

void CFftView::OnDestroy() {
    // Done before the base class handles the message, while the window still has its handle.
    KillFrameTimer();
    CPrintableMonitorView::OnDestroy();
}

void CFftView::OnScaleChange() {
    if (AnimationRuns() && !m_bStopRequested && m_strMode == "norm") {
        AfxMessageBox("[Tools] -> [FFT Stop] before [Scale Change]. ", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    const SigGenFftParams record = GetParams("ViewTitle");
    if (!HasRecordOrSaySo(*doc, kKeyword, ViewTitle())) return;
    const CString* s = record.str;
    CFftScale dlg;
    // Without a stored scale the dialog starts from the last automatic range: a top of 40 is
    // offered with a bottom of -60.
    dlg.m_dTopDb = record.bScaleSet ? VAtof(s[10]) : doc->m_dFftAutoTopDb;
    dlg.m_dBottomDb = record.bScaleSet ? VAtof(s[11]) : doc->m_dFftAutoTopDb - 100;
    // The stored flag and the radio index run opposite ways: "1" in the record means linear, which
    // is index 0 in the dialog. The write below turns it back.
    dlg.m_nXAxis = s[12] == "1" ? 0 : 1;
    dlg.m_dStartFreq = VAtof(s[8]);
    dlg.m_dEndFreq = VAtof(s[9]);
    if (dlg.DoModal() == IDOK)
        sigsrc::StoreStrings<SigGenFftParams>(*doc, kKeyword, ViewTitle(),
                                              {{12, dlg.m_nXAxis == 0 ? "1" : "0"},
                                               {8, VFormatFixed(dlg.m_dStartFreq)},
                                               {9, VFormatFixed(dlg.m_dEndFreq)},
                                               {10, VFormatFixed(dlg.m_dTopDb)},
                                               {11, VFormatFixed(dlg.m_dBottomDb)}},
                                              1);
    // Reached after Cancel too, where it just repaints with the unchanged record.
    Invalidate(TRUE);
}
