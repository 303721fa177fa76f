// LINEIN: the real-time audio source of a schematic.
//
//   CLineInView  the monitor: Tools > LINEIN Begin and LINEIN End start and
//                stop the capture thread (CLineInTh); while it runs, its
//                picture of each block covers the view; View > Scale Change
//                and Channel Select (CLineMonitorView).  It gives the engine
//                the latest block whole (GetSamples) and the fixed format.
//   CLineInPara  the parameter dialog (107): display mode and FFT window;
//                the device and the sampling frequency are shown only.
//                CLineOutPara (108) is the same dialog on the LINEOUT record.
//
// The record (LineAudioParams): 0 parts number, 1 the part on I1 (LINEOUT
// only), 2 FFT points, 3 window name, 5 "time" or "freq", 6 and 7 spectrum
// start and end [Hz], 8 and 9 its top and bottom [dB], 10 "1" linear axis,
// 11 X Range [s], 12 Y Range, 13 and 14 the offsets (kept, not used), 15
// sampling frequency, 16 bits, 17 channels, 18 frames per block, 19 channel
// shown ("1" left), flag: the scale was confirmed once.
#pragma once

#include <memory>

#include "fw/dlg/Dialog.h"
#include "signals/realtime/LineMonitorView.h"

class CLineInTh;

class CLineInView : public CLineMonitorView {
    DECLARE_DYNCREATE(CLineInView)
  public:
    static constexpr const char* kKeyword = "LINEIN";

    CLineInView() = default;

    // The latest complete LINEIN block of the view's document, whole: the
    // capture's newest while it runs, else the one it left in the document.
    void GetSamples(double* left, double* right) const;
    // The fixed real-time format: 48000 Hz, 16 bits, 2 channels, 2048
    // frames a block.  Returns 0.
    static int GetFormat(int* fs, int* bits, int* channels, int* frames);

    void OnDraw(CDC* pDC) override;

    void OnLineInBegin();
    void OnLineInEnd() { EndThreadOfView(); }

  protected:
    const char* Keyword() const override { return kKeyword; }
    CLineThread* Thread() const override;
    void EndThread(CPelkDoc& doc) override;
    DECLARE_MESSAGE_MAP()
};

// Ends the document's capture, if one runs: the thread is stopped and
// joined, and the document keeps the last block it captured.
void EndLineIn(CPelkDoc& doc);

class CLineInPara : public CDialog {
  public:
    enum : UINT {
        kDevice = 1121,
        kSamplingFreq = 1065,
        kTimeDomain = 1122,
        kFreqDomain = 1123,
        kRect = 1092, // .. kBartlett = 1097, in the order of the window names
        kBartlett = 1097,
    };

    explicit CLineInPara(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnTimeDomain();
    void OnFreqDomain();
    void OnRect() { CheckWindow(kRect); }
    void OnHanning() { CheckWindow(kRect + 1); }
    void OnHamming() { CheckWindow(kRect + 2); }
    void OnBlackman() { CheckWindow(kRect + 3); }
    void OnBlackmanHarris() { CheckWindow(kRect + 4); }
    void OnBartlett() { CheckWindow(kBartlett); }

  protected:
    CLineInPara(UINT templateId, const char* keyword, CWnd* pParent);
    DECLARE_MESSAGE_MAP()

  private:
    void CheckWindow(UINT id);
    void EnableWindows(BOOL enable);

    const char* m_keyword;
    CString m_partsNo;
};

// The LINEOUT parameter dialog: the LINEIN dialog on the LINEOUT record.
class CLineOutPara : public CLineInPara {
  public:
    explicit CLineOutPara(CWnd* pParent = nullptr);
};
