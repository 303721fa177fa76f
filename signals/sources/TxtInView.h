// TXTIN: a one-channel source whose samples are the numbers of a text
// sample file, at the sampling frequency the user enters.
//
//   CTxtInView   the monitor: the part's parameters and the file against
//                time, View > Scale Change.
//   CTxtInPara   the parameter dialog: Change Input File and the sampling
//                frequency.
//
// The record (SampleFileParams of the TXTIN table): 2 path, 3 file name,
// 4 X Range, 5 Y Range, 6 X Offset, 7 Y Offset ("%f"), 8 sampling frequency
// as typed, 11 the file's sample count when it was chosen ("%d"), flag: 0
// automatic scale, 1 the scale strings as set in Scale Change.
#pragma once

#include <vector>

#include "fw/dlg/Dialog.h"
#include "schematic/ParamRecords.h"
#include "sim/monitor/MonitorView.h"

class CPelkDoc;

class CTxtInView : public CPrintableMonitorView {
    DECLARE_DYNCREATE(CTxtInView)
  public:
    static constexpr const char* kKeyword = "TXTIN";

    SampleFileParams GetParams(const CString& key) const {
        return CMonitorView::GetParams<SampleFileParams>(kKeyword, key);
    }
    void SetParams(const SampleFileParams& record, const CString& key) const {
        CMonitorView::SetParams<SampleFileParams>(kKeyword, record, key);
    }

    // Counts and reads the file again on every drawing; the document's run
    // length becomes its sample count.
    void OnDraw(CDC* pDC) override;
    void OnScaleChange();

  private:
    std::vector<double> m_samples;
    DECLARE_MESSAGE_MAP()
};

class CTxtInPara : public CDialog {
  public:
    // doc: the schematic document (null: the application's).
    explicit CTxtInPara(CWnd* pParent = nullptr, CPelkDoc* doc = nullptr);
    BOOL OnInitDialog() override;
    // Stores the sampling frequency as typed (at most 29 bytes).
    void OnOK() override;
    // Button 1058: an open-file dialog; the chosen file, its sample count
    // and X Offset "0" are stored at once (Cancel of this dialog keeps
    // them), and the document's run length becomes the count.
    void OnChangeInputFile();

  private:
    CPelkDoc* m_pDoc;
    CString m_partsNo;
    DECLARE_MESSAGE_MAP()
};
