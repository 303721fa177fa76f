// The Scale Change dialog of the time-domain plot (dialog 236, "Scale
// Change"): the four scale values of a time-domain monitor.  The caller sets
// the members, runs the dialog modally and reads them back after OK.  A text
// that is not a number gets the framework's prompt; an X Range or Y Range
// that is zero or negative is refused with a prompt of its own (the plot
// divides by them), and the dialog stays open on the field.
#pragma once

#include "fw/dlg/Dialog.h"

class CWavScale : public CDialog {
  public:
    explicit CWavScale(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    double m_dXRange = 0.0;  // seconds across the width
    double m_dXOffset = 0.0; // seconds: time of the first sample shown
    double m_dYRange = 0.0;  // level from the centre line to the top
    double m_dYOffset = 0.0; // level at the centre line
};

// The prompts of the refused ranges.
extern const char* const kXRangePrompt;
extern const char* const kYRangePrompt;
