// The TXTOUT monitor: a sink that plots the signal reaching its input I1
// and writes it, one number a line, to the part's output text file (Tools >
// Save Text).  TXTOUT keeps the rate, the samples per channel and the
// selected channel of the last signal in its record strings 8, 11 and 14.
#pragma once

#include "signals/sinks/SinkMonitorView.h"

class CTxtOutView : public CSinkMonitorView {
    DECLARE_DYNCREATE(CTxtOutView)
  public:
    static constexpr const char* kKeyword = "TXTOUT";
    CTxtOutView();

    // Writes the kept signal's selected channel to the output file.
    void OnSaveText();

  protected:
    void DrawSignalInfo(CDC* pDC, const SampleFileParams& rec) override;
    DECLARE_MESSAGE_MAP()
};
