// CFftScale: the scale dialog of every spectrum plot ("FFT Scale"): the top
// and bottom of the dB axis, the start and end frequency of a linear axis,
// and the choice of a linear or logarithmic frequency axis.  The caller sets
// the five members, runs the dialog modally and reads them back on IDOK; it
// stores them in its own record.
//
// A logarithmic axis always runs from fs / N to fs / 2, so the frequency
// edits are disabled while Log is chosen (their values are still exchanged
// on OK).  Nothing else is checked: a top below the bottom or an end below
// the start is the user's to choose.
#pragma once

#include "fw/dlg/Dialog.h"

class CFftScale : public CDialog {
    DECLARE_DYNAMIC(CFftScale)
  public:
    // Controls of the dialog.
    enum : UINT {
        kLinear = 1071,
        kLog = 1072,
        kStartFreq = 1074,
        kEndFreq = 1075,
        kTopDb = 1111,
        kBottomDb = 1112,
    };

    explicit CFftScale(CWnd* pParent = nullptr);

    double m_dEndFreq = 0.0;   // Hz
    double m_dStartFreq = 0.0; // Hz
    int m_nXAxis = 1;          // 0 linear, 1 logarithmic
    double m_dTopDb = 0.0;     // dB at the top of the plot
    double m_dBottomDb = 0.0;  // dB at the bottom

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

  protected:
    void OnLinear();
    void OnLog();
    void EnableFrequencies(BOOL enable);
    DECLARE_MESSAGE_MAP()
};
