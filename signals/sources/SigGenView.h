// SIGGEN: a one-channel source that synthesises a sine, square, triangle,
// sawtooth or white-noise signal (signals/dsp/WaveGenerator.h).
//
//   CSigGenView   the monitor: the parameters and the signal against time
//                 (ten periods while the scale is automatic), View > Scale
//                 Change.
//   CSigGenPara   the parameter dialog.
//
// The record (SigGenFftParams of the SIGGEN table): 2 X Range, 3 Y Range,
// 4 X Offset, 5 Y Offset ("%f" from Scale Change), 6 sampling frequency,
// 7 signal frequency, 8 wave code ("SIN", "SQ", "TRI", "SAW", "WH"),
// 9 magnitude, 10 time length in seconds (as typed), flag: 1 once Scale
// Change set the scale.  The sample count is trunc(rate x time length).
#pragma once

#include <vector>

#include "fw/dlg/Dialog.h"
#include "schematic/ParamRecords.h"
#include "signals/dsp/WaveGenerator.h"
#include "sim/monitor/MonitorView.h"

class CPelkDoc;

class CSigGenView : public CPrintableMonitorView {
    DECLARE_DYNCREATE(CSigGenView)
  public:
    static constexpr const char* kKeyword = "SIGGEN";

    SigGenFftParams GetParams(const CString& key) const {
        return CMonitorView::GetParams<SigGenFftParams>(kKeyword, key);
    }
    void SetParams(const SigGenFftParams& record, const CString& key) const {
        CMonitorView::SetParams<SigGenFftParams>(kKeyword, record, key);
    }

    // The waveform the wave code names (record string 8: "SIN", "SQ", "TRI",
    // "SAW", anything else white noise) into out[0 .. n-1]; fs and freq in
    // Hz.  It uses no member: the engine calls it without a view.  A refused
    // parameter leaves zeros and is named in the result.
    static sigdsp::WaveStatus GenerateWave(const CString& code, double fs, double freq,
                                           double magnitude, double* out, int n);

    // Generates the signal again on every drawing (white noise goes on with
    // its sequence); the document's run length becomes its sample count.
    void OnDraw(CDC* pDC) override;
    void OnScaleChange();

  private:
    std::vector<double> m_samples;
    DECLARE_MESSAGE_MAP()
};

// The count above which OK warns that the arrays may become huge.
constexpr int kSigGenWarnSamples = 10000000;
extern const char* const kSigGenHugeWarning;

class CSigGenPara : public CDialog {
  public:
    // doc: the schematic document (null: the application's).
    explicit CSigGenPara(CWnd* pParent = nullptr, CPelkDoc* doc = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSine();
    void OnSquare();
    void OnTriangle();
    void OnSawtooth();
    void OnWhiteNoise();

  private:
    // A clicked radio that is now checked unchecks the other four; the
    // signal frequency is disabled for white noise.
    void OnWave(int id);
    void Check(int id);

    CPelkDoc* m_pDoc;
    CString m_partsNo;
    DECLARE_MESSAGE_MAP()
};
