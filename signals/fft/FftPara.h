// CFftPara: the FFTMON parameter dialog ("FFTMON Parameters"), opened by the
// part attribute dialog's Change Parameters for the selected FFTMON part.
// It shows the part's FFT points (a list of the eight sizes), its window
// function, its mode (Normal or Pin Point) with the start point of a Pin
// Point frame, and the input's sampling frequency (read only, the monitor
// keeps it).  On OK it stores the points, the window, the start point and
// the mode, and nothing else, under the store lock; a change marks the
// document modified in its parameters only.  A part without a record (no
// parts number, or all ten records taken) gets a box that says so and no
// dialog.  Values are checked where the monitor uses them, not here.
#pragma once

#include "fw/dlg/Dialog.h"

class CFftPara : public CDialog {
    DECLARE_DYNAMIC(CFftPara)
  public:
    // Controls of the dialog.
    enum : UINT {
        kSamplingFreq = 1065,
        kPoints = 1070,
        kRect = 1092,
        kHanning = 1093,
        kHamming = 1094,
        kBlackman = 1095,
        kBlackmanHarris = 1096,
        kBartlett = 1097,
        kSlider = 1099,
        kNormal = 1103,
        kPinPoint = 1104,
        kSpectrogram = 1105,
        kStartPoint = 1106,
    };

    explicit CFftPara(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

  protected:
    void OnRect() { CheckWindow(kRect); }
    void OnHanning() { CheckWindow(kHanning); }
    void OnHamming() { CheckWindow(kHamming); }
    void OnBlackman() { CheckWindow(kBlackman); }
    void OnBlackmanHarris() { CheckWindow(kBlackmanHarris); }
    void OnBartlett() { CheckWindow(kBartlett); }
    void OnNormal() { CheckMode(kNormal); }
    void OnPinPoint() { CheckMode(kPinPoint); }
    void OnSpectrogram() { CheckMode(kSpectrogram); }
    DECLARE_MESSAGE_MAP()

  private:
    // Checks one radio of its set and clears the others; a mode also enables
    // the start point edit for Pin Point alone.
    void CheckWindow(UINT id);
    void CheckMode(UINT id);

    CString m_partsNo; // of the part whose record the dialog edits
};
