// LINEOUT: the real-time audio sink of a schematic.
//
//   CLineOutView  the monitor: Tools > LINEOUT Begin and LINEOUT End start
//                 and stop the playback thread (CLineOutTh); while it plays,
//                 its picture of each output block covers the view; View >
//                 Scale Change and Channel Select (CLineMonitorView).  Idle,
//                 it shows the first thing that keeps LINEOUT from playing.
//
// Begin needs a saved schematic (parameter changes aside), a running LINEIN
// capture and no LINEOUT playing; and it refuses, with the message the
// analysis's checks give, a chain into LINEOUT that does not start at
// LINEIN, that changes the sampling rate (INTPL, DECIM) or that holds a
// feedback loop, so the audio thread never evaluates such a chain.  With no
// playback device it says so, with the reason, and leaves nothing running.
// The source part and the state of the chain count as Begin found them:
// changes to the schematic take effect after End and Begin.
#pragma once

#include "signals/realtime/LineMonitorView.h"

class CLineOutTh;

class CLineOutView : public CLineMonitorView {
    DECLARE_DYNCREATE(CLineOutView)
  public:
    static constexpr const char* kKeyword = "LINEOUT";

    CLineOutView() = default;

    void OnDraw(CDC* pDC) override;

    void OnLineOutBegin();
    void OnLineOutEnd() { EndThreadOfView(); }

  protected:
    const char* Keyword() const override { return kKeyword; }
    CLineThread* Thread() const override;
    void EndThread(CPelkDoc& doc) override;
    DECLARE_MESSAGE_MAP()
};

// What keeps the chain into the LINEOUT part `record` from playing, as the
// analysis found it: empty when nothing does, else the message of the
// diagram checks ("The source of LINEOUT needs to be LINEIN.  ...", the
// INTPL or DECIM message, or the feedback-loop message naming the part).
CString LineOutChainRefusal(CPelkDoc& doc, const LineAudioParams& record);

// Ends the document's playback, if one runs.
void EndLineOut(CPelkDoc& doc);
