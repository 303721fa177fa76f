// CFftView: the FFTMON monitor.  Every drawing pass runs the engine back from
// the part on the monitor's input I1 to the sources, windows one frame of N
// samples, takes its FFT and draws the spectrum (FftPlot.h) into a
// 1000 x 700 off-screen bitmap, which is then copied to the window in one
// operation.
//
// Normal mode animates: FFT Start runs the frame timer (id 1, every 30 ms);
// each tick asks for the next frame, and the drawing pass that follows
// computes and draws exactly that one frame, so a repaint between ticks
// (a box closing, a window moving) shows the current frame again instead of
// skipping ahead.  Frames follow each other without overlap until no whole
// frame is left.  FFT Stop ends the timer at once: one more frame is drawn
// and the animation pauses there; FFT Start shows that frame again and goes
// on after it.  An animation that has reached its end, or found no signal,
// is over: the next FFT Start begins at frame 0.  Closing the monitor kills
// the timer.  Pin Point mode shows the one frame that begins at the record's
// start point.  Scale Change edits the record's dB range, frequency range and
// axis (refused while the animation runs, and for a part without a record).
//
// What a pass refuses, it draws as red text in place of the spectrum (no
// parts number, an open input, a feedback loop, LINEIN feeding the monitor,
// FFT points that are no power of two from 2 to 8192, no signal), and its
// boxes are shown once per condition: a tick or a repaint that finds the
// same condition raises nothing (CMonitorView::ShowOnce and RunSignal).  The
// run's arrays come from the run context's capacity, planned for the longest
// FFT size of the document's FFT monitors.
#pragma once

#include <vector>

#include "schematic/ParamRecords.h"
#include "signals/fft/FftPlot.h"
#include "sim/monitor/MonitorView.h"

class CFftView : public CPrintableMonitorView {
    DECLARE_DYNCREATE(CFftView)
  public:
    static constexpr const char* kKeyword = "FFTMON";
    static constexpr int kHelpIndex = 0; // the FFTMON entry of the help flags
    static constexpr UINT_PTR kFrameTimer = 1;
    static constexpr UINT kFramePeriodMs = 30;
    static constexpr int kBitmapWidth = 1000;
    static constexpr int kBitmapHeight = 700;
    // Where the bitmap stands in the view.
    static constexpr int kBitmapTop = 15;

    CFftView();
    ~CFftView() override;

    // The accessors of the document's FFTMON table (the store's lookup
    // contract: key is a parts number, "SelectedPart" or "ViewTitle").
    SigGenFftParams GetParams(const CString& key) const {
        return CMonitorView::GetParams<SigGenFftParams>(kKeyword, key);
    }
    void SetParams(const SigGenFftParams& record, const CString& key) const {
        CMonitorView::SetParams<SigGenFftParams>(kKeyword, record, key);
    }
    // True for the FFT sizes a record may ask for: a power of two from 2 to
    // 8192.
    static bool IsFftPoints(int n);

    void OnDraw(CDC* pDC) override;
    // One drawing pass in bitmap coordinates (OnDraw copies the bitmap to
    // (0, kBitmapTop) of the view).
    void DrawPass(CDC* dc);

    // --- the animation, as the commands see it -------------------------
    bool IsIdle() const { return m_bIdle != 0; }
    bool IsStopRequested() const { return m_bStopRequested != 0; }
    // The first sample of the frame the next tick computes.
    int FrameStart() const { return m_nFrameStart; }
    // The last spectrum computed: its N magnitudes (none before the first
    // frame) and the first sample of its frame.
    const double* Spectrum() const { return m_spectrum.data(); }
    int SpectrumPoints() const { return m_nSpectrumPoints; }
    int SpectrumStart() const { return m_nShownStart; }
    const CString& Mode() const { return m_strMode; }

    void OnFftStart();
    void OnFftStop();
    void OnUpdateFftStart(CCmdUI* pCmdUI);
    void OnUpdateFftStop(CCmdUI* pCmdUI);
    void OnScaleChange();
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();

  protected:
    DECLARE_MESSAGE_MAP()

  private:
    struct Pass;
    // The checks before the run; false when the pass ends with red text.
    bool CheckRecord(CDC* dc, const Pass& pass);
    void DrawNormal(CDC* dc, const Pass& pass);
    void DrawPinPoint(CDC* dc, const Pass& pass);
    // Windows and transforms the frame that starts at `start`.
    void ComputeFrame(const Pass& pass, int start);
    // The last spectrum at origin (70, y).
    void ShowSpectrum(CDC* dc, const Pass& pass, int y);
    // The animation is over: no timer, no frame due, no stop pending.
    void EndAnimation();
    void KillFrameTimer();
    bool AnimationRuns() const;

    std::vector<double> m_spectrum; // magnitudes of the last frame
    int m_nSpectrumPoints = 0;      // N of m_spectrum; 0 before the first frame
    int m_nShownStart = 0;          // first sample of that frame
    int m_nFrameStart = 0;
    int m_bIdle = 1;
    int m_bStarted = 0;       // a fresh start, until the redraw after the end
    int m_bStopRequested = 0; // FFT Stop: the next frame pauses
    bool m_bFrameDue = false; // a tick (or Start, or Stop) asked for a frame
    CString m_strMode;        // string 7 of the last pass
};
