// GENER: a stand-alone sine and square generator with a Japanese user
// interface, shown only in its own monitor (it feeds no other part).
//
//   CGenerView    the monitor: 400 samples plotted by its own plotter,
//                 View > Scale Change (one GENER monitor per document).
//   CGenerPara    the parameter dialog ("GENER").
//   CGenerScale   the monitor's scale dialog ("GENERスケール").
//
// The values live in the document's GENER slots (array table "GENER": 0
// parts number, 1 signal frequency, 2 sampling frequency, 3 wave code "SIN"
// or "SQ", 4 magnitude, all as typed) and are not kept in the schematic
// file.  The dialog's OK gives a part the first free slot, named with its
// parts number, so each GENER part keeps values of its own; a part without
// a parts number (or an eleventh part) is told that its values can not be
// kept.  The monitor shows the slot of the selected GENER part, else the one
// it showed last, else the first free one.
#pragma once

#include "fw/dlg/Dialog.h"
#include "sim/monitor/MonitorView.h"

class CPelkDoc;

constexpr int kGenerSamples = 400;

class CGenerView : public CMonitorView {
    DECLARE_DYNCREATE(CGenerView)
  public:
    static constexpr const char* kKeyword = "GENER";

    // fs, freq in Hz; n values of magnitude x sin(i x 2 pi freq / fs), with
    // "SQ" turned into +/- magnitude (the sign of the sine; 0 counts as +).
    static void GenerateWave(const CString& code, double fs, double freq, double magnitude,
                             double* out, int n);
    // GENER's plot: the box and grid of the time-domain plot (dotted black
    // lines at y0 - 50, y0 and y0 + 50), a blue trace of data[start ..
    // count-1] from the left edge, count positions across the width, each
    // value v drawn at y0 - trunc(v x 100 / yRange + yOffset); time labels
    // "%4.2e" of k x T / 5 + start x T with T = count / fs, level labels
    // "%4.1e" of yRange - yOffset, 0 - yOffset and -yRange - yOffset.  data
    // holds kGenerSamples values; positions past them are not drawn.
    static void PlotSignal(CDC* dc, int x0, int y0, const double* data, double fs, int count,
                           double yRange, int start, double yOffset);

    void OnDraw(CDC* pDC) override;
    void OnScaleChange();

    CString m_strShownPart; // parts number of the named slot drawn last
    double m_dYRange = 100.0;
    double m_dYOffset = 0.0;
    int m_nXRange = kGenerSamples;
    int m_nXOffset = 0;
    double m_samples[kGenerSamples] = {};

  protected:
    DECLARE_MESSAGE_MAP()
};

class CGenerPara : public CDialog {
  public:
    // doc: the schematic document (null: the application's).
    explicit CGenerPara(CWnd* pParent = nullptr, CPelkDoc* doc = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSine();
    void OnSquare();

  private:
    CPelkDoc* m_pDoc;
    CString m_partsNo;
    DECLARE_MESSAGE_MAP()
};

class CGenerScale : public CDialog {
  public:
    explicit CGenerScale(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nXRange = 0;
    int m_nXOffset = 0;
    double m_dYRange = 0.0;
    double m_dYOffset = 0.0;
};
