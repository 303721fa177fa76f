// WAVIN: a source that reads a WAV file.
//
//   CWavInView   the monitor: the file's format, one channel against time
//                (the time-domain plot, which every time-domain monitor
//                draws through CWavInView::PlotWaveform), Tools > Play Wave
//                and Stop Wave, View > Scale Change and Channel Select.
//   CWavInPara   the parameter dialog: Change Input File.
//   CWavChSel    the channel choice of WAV files (also the LINEIN and
//                LINEOUT monitors').
//
// The record (SampleFileParams of the WAVIN table): 2 path, 3 file name,
// 4 X Range, 5 Y Range, 6 X Offset, 7 Y Offset ("%f"), 8 rate, 9 bits,
// 10 channels, 11 samples per channel, 12 RIFF size, 13 data size ("%d",
// the file's header), 14 channel shown and passed on ("1" left, "2" right),
// flag: 0 automatic scale, 1 the scale strings as set in Scale Change.
#pragma once

#include <vector>

#include "fw/dlg/Dialog.h"
#include "schematic/ParamRecords.h"
#include "sim/monitor/MonitorView.h"

class CPelkDoc;

class CWavInView : public CPrintableMonitorView {
    DECLARE_DYNCREATE(CWavInView)
  public:
    static constexpr const char* kKeyword = "WAVIN";

    CWavInView() = default;
    ~CWavInView() override;

    SampleFileParams GetParams(const CString& key) const {
        return CMonitorView::GetParams<SampleFileParams>(kKeyword, key);
    }
    void SetParams(const SampleFileParams& record, const CString& key) const {
        CMonitorView::SetParams<SampleFileParams>(kKeyword, record, key);
    }

    // The time-domain plot (signals/plot/TimePlot.h); it uses no member.
    static void PlotWaveform(CDC* dc, int x0, int y0, double fs, const double* data, int n,
                             double yRange, int start, double yOffset, int total);

    // Reads the header and all samples again on every drawing.  The
    // document's run length becomes the file's samples per channel.
    void OnDraw(CDC* pDC) override;

    void OnPlayWave();
    void OnStopWave();
    void OnUpdatePlayWave(CCmdUI* pCmdUI);
    void OnUpdateStopWave(CCmdUI* pCmdUI);
    void OnScaleChange();
    void OnChannelSelect();
    LRESULT OnMciNotify(WPARAM wParam, LPARAM lParam);

    int m_bPlaying = 0;

  private:
    // Frees the arrays and allocates two zero-filled ones of n values.
    void AllocBuffers(int n);

    std::vector<double> m_left, m_right;
    DECLARE_MESSAGE_MAP()
};

class CWavInPara : public CDialog {
  public:
    // doc: the schematic document (null: the application's).
    explicit CWavInPara(CWnd* pParent = nullptr, CPelkDoc* doc = nullptr);
    BOOL OnInitDialog() override;
    // Button 1058: an open-file dialog; the chosen file, its header values,
    // X Offset "0" and the automatic scale are stored at once (Cancel of
    // this dialog keeps them).
    void OnChangeInputFile();

  private:
    CPelkDoc* m_pDoc;
    CString m_partsNo;
    DECLARE_MESSAGE_MAP()
};

class CWavChSel : public CDialog {
  public:
    explicit CWavChSel(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnLeftChannel();
    void OnRightChannel();

    int m_nChannel = 0; // 0 no choice (a mono file: both disabled), 1 L ch, 2 R ch

    DECLARE_MESSAGE_MAP()
};
