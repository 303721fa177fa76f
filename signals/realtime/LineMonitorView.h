// What the LINEIN and LINEOUT monitors share: the record of their part
// (LineAudioParams of their type's table), the initial update without the
// common fit, the picture of the running thread (drawn off-screen by the
// thread, blitted here when the view paints), and the two View commands:
//
//   Scale Change (32849), on the record of "ViewTitle":
//     frequency mode (string 5 "freq"): the spectrum scale dialog with the
//     start and end frequencies (strings 6, 7), the axis (string 10 "1"
//     linear, else log) and the top and bottom (strings 8, 9; 150 and 50
//     dB while the record's scale flag is 0); OK stores them with "%f" and
//     string 10 "1" or "0";
//     time mode: the time scale dialog with X Range, Y Range, X Offset and
//     Y Offset (strings 11 to 14; while the flag is 0, X Range is string 18
//     over string 15, one block's time, and Y Range 40000); OK stores them
//     with "%f";
//     after OK the flag is 1, the document is marked as changed in its
//     parameters and a running thread draws with the new record.
//   Channel Select (32861): the WAV channel dialog (no choice when string
//     17 is "1"); OK stores string 19 ("1" left, "2" right), marks the
//     document, hands the record to a running thread and refreshes the
//     schematic's analysis.
// Both redraw the whole view after OK or Cancel.
#pragma once

#include <memory>

#include "schematic/ParamRecords.h"
#include "signals/realtime/LineAudio.h"
#include "sim/monitor/MonitorView.h"

class CLineThread;

class CLineMonitorView : public CMonitorView {
    DECLARE_DYNAMIC(CLineMonitorView)
  public:
    LineAudioParams GetParams(const CString& key) const {
        return CMonitorView::GetParams<LineAudioParams>(Keyword(), key);
    }
    void SetParams(const LineAudioParams& record, const CString& key) const {
        CMonitorView::SetParams<LineAudioParams>(Keyword(), record, key);
    }

    void OnScaleChange();
    void OnChannelSelect();
    // Ends the document's thread of this type, if one runs, and shows the
    // idle monitor again (End, and a device failure of the thread this view
    // began).
    void EndThreadOfView();
    void OnDestroy();

    // 1 after this view began its thread, until it ends it.
    int m_bRunning = 0;

  protected:
    CLineMonitorView() = default;
    virtual const char* Keyword() const = 0;
    // The document's thread of this type, or null.
    virtual CLineThread* Thread() const = 0;

    Fit InitialFit() const override { return Fit::None; }

    // Ends the document's thread of this type (it runs).
    virtual void EndThread(CPelkDoc& doc) = 0;

    // This view began the thread: it shows its pictures, and a device
    // failure of the thread ends it here.
    void Began(CLineThread& thread);
    // Begin is enabled while the document has no thread of this type, End
    // while it has one.
    void OnUpdateBegin(CCmdUI* pCmdUI);
    void OnUpdateEnd(CCmdUI* pCmdUI);
    // Blits the thread's newest picture over the view; false when there is
    // none to show.
    bool DrawThreadPicture(CDC* pDC) const;

    DECLARE_MESSAGE_MAP()

  private:
    // Hands the record of "ViewTitle" to the running thread.
    void PassRecordToThread();

    std::shared_ptr<lineaudio::FrameSlot> m_pictures;
};
