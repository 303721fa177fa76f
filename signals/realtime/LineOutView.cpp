/*
 * Decides whether LINEOUT may play, and starts and stops its playback from the monitor. CheckChain
 * turns the marks that the analysis left in the document into one verdict, which OnDraw shows as a
 * hint and OnLineOutBegin uses to refuse. Begin passes the running capture's exchange and position
 * to a new playback thread, and the document then holds that thread by a raw pointer until
 * EndLineOut. StopRealtimeThreads ends both directions for a document, playback before capture.
 */
#include "signals/realtime/LineOutView.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/crt.h"
#include "fw/dlg/MessageBox.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/realtime/LineImages.h"
#include "signals/realtime/LineInTh.h"
#include "signals/realtime/LineInView.h"
#include "signals/realtime/LineOutTh.h"
#include "signals/signals.h"
#include "sim/analysis/Analysis.h"

namespace {

// Listed in the order CheckChain tests them; the first problem found is the one reported.
enum class ChainProblem { None, NotFedByLineIn, RateChange, Loop };

// The message is empty exactly when problem is None, and LineOutChainRefusal's callers rely on
// that.
struct ChainCheck {
    ChainProblem problem = ChainProblem::None;
    CString message;
};

// The two-input types, whose record string 4 the analysis sets to "2" when
// an input lies on a feedback loop, with the name its message gives them.
const char* TwoInputName(std::string_view keyword) {
    // The names start with a space because they are appended straight to the parts number: a
    // marked adder numbered 3 gives "See 3 (Adder)".
    if (keyword == "MULTI2") return " (Multiplier)";
    if (keyword == "ADDER") return " (Adder)";
    if (keyword == "SUBTR") return " (Subtractor)";
    return nullptr;
}

// The first part upstream of `from`, through every input of every part met,
// that the analysis marked as lying on a loop; empty when none.
CString FindMarkedLoop(const ParamStore& store, const CString& from, const char** what) {
    // A depth-first walk with its own stack. The numbers in met are not expanded again, so the
    // walk ends even when the schematic contains a loop.
    std::vector<CString> pending{from};
    std::set<std::string> met;
    while (!pending.empty()) {
        const CString number = pending.back();
        pending.pop_back();
        BoundPart part;
        // The insertion comes first, so a number that leads to no part is also looked up just
        // once.
        if (!met.insert(number.str()).second || !FindUpstreamPart(store, number, part)) continue;
        const char* name = TwoInputName(part.type->keyword);
        // The mark "2" reads as 2.0 and counts, while a value of "1" would not. Other part types
        // have no name here and are passed through to their inputs.
        if (name && VAtof(*store.String(part.type->keyword, part.record, 4)) > 1.0) {
            *what = name;
            return number;
        }
        // Pushed from the last input to the first, so that input 1 is on top of the stack and is
        // followed first.
        for (int i = part.type->Inputs(); i >= 1; --i)
            pending.push_back(*store.String(part.type->keyword, part.record, i));
    }
    return CString();
}

ChainCheck CheckChain(CPelkDoc& doc, const LineAudioParams& record) {
    ParamStore& store = doc.m_params;
    // Held for the whole check, so the flags and the records walked belong to one state. The
    // playback thread holds the store's lock while it computes a block, so a check made during
    // playback may wait for that block.
    auto lock = store.Lock();
    if (!doc.m_bLineInFeedsLineOut)
        return {ChainProblem::NotFedByLineIn, "The source of LINEOUT needs to be LINEIN.  \r\n"
                                              "Check the schematic and save it again.  "};
    if (doc.m_bRateChangeBeforeLineOut) {
        // k is negative when the record is not in the store. In that case, or when no changer is
        // found on the way, the message falls back to naming both types.
        const int k = store.FindRecord("LINEOUT", record.str[0]);
        CString changer = k >= 0 ? FindLineOutRateChanger(store, k) : CString();
        if (changer.IsEmpty()) changer = "INTPL/DECIM";
        return {ChainProblem::RateChange,
                "LINEOUT does not supprt " + changer +
                    ".  \r\nThe sampling frequency is always 48kHz for LINEOUT.  "};
    }
    const char* what = "";
    const CString loop = FindMarkedLoop(store, record.str[1], &what);
    if (!loop.IsEmpty())
        return {ChainProblem::Loop, "Feedback-Loops are not allowed!!  \r\nSee " + loop + what};
    return {};
}

} // namespace

CString LineOutChainRefusal(CPelkDoc& doc, const LineAudioParams& record) {
    return CheckChain(doc, record).message;
}

// --- CLineOutView -----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CLineOutView, CLineMonitorView)

BEGIN_MESSAGE_MAP(CLineOutView, CLineMonitorView)
ON_COMMAND(ID_TOOLS_LINEOUT_BEGIN, OnLineOutBegin)
ON_COMMAND(ID_TOOLS_LINEOUT_END, OnLineOutEnd)
ON_UPDATE_COMMAND_UI(ID_TOOLS_LINEOUT_BEGIN, OnUpdateBegin)
ON_UPDATE_COMMAND_UI(ID_TOOLS_LINEOUT_END, OnUpdateEnd)
END_MESSAGE_MAP()

CLineThread* CLineOutView::Thread() const {
    CPelkDoc* doc = GetDocument();
    return doc ? doc->m_pLineOutThread : nullptr;
}

void CLineOutView::OnDraw(CDC* pDC) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    const LineAudioParams rec = GetParams("ViewTitle");
    pDC->TextOut(60, 5, "Parts Name: LINEOUT(Line Output), Parts Number:" + rec.str[0]);
    auto lines = [pDC](const char* first, const char* second) {
        lineaudio::RedText(pDC, 100, 60, first);
        lineaudio::RedText(pDC, 100, 80, second);
    };
    switch (CheckChain(*doc, rec).problem) {
    case ChainProblem::NotFedByLineIn:
        lines("The source of LINEOUT needs to be LINEIN.",
              "Check the schematic and save it again.");
        break;
    case ChainProblem::RateChange:
        lines("LINEOUT does not supprt INTPL/DECIM.",
              "The sampling frequency is always 48kHz for LINEOUT.");
        break;
    case ChainProblem::Loop:
        lines("Feedback-Loops are not allowed!!", "Check the schematic and save it again.");
        break;
    case ChainProblem::None:
        // The hints follow the order of the steps: capture has to run before playback can begin,
        // so its absence is told first.
        if (!doc->m_pLineInThread)
            lines("Open a monitor of LINEIN and begin capturing", "before you play LINEOUT.");
        else if (!doc->m_pLineOutThread)
            lineaudio::RedText(pDC, 60, 25, "Choose [Tools] -> [LINEOUT Begin] to see the wave");
        break;
    }
    // Drawn last, so that the thread's picture covers the lines above; with no picture, or when
    // printing, they stay visible.
    DrawThreadPicture(pDC);
}

void CLineOutView::OnLineOutBegin() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    const LineAudioParams rec = GetParams("ViewTitle");
    // CheckChain relies on marks from the analysis, which an unsaved change to the diagram could
    // have outdated. Changes to parameters alone are let through.
    if (doc->IsModified() && !doc->m_bParamsOnlyModified) {
        AfxMessageBox("Save the schematic before you begin LINEOUT!!  ", MB_OK);
        return;
    }
    // The monitor's own lines say what is missing.
    if (!doc->m_pLineInThread || doc->m_pLineOutThread) return;
    // A part without a number or with an open input plays silence and says
    // so in its picture; any other chain must be one the engine may run.
    if (!rec.str[0].IsEmpty() && !rec.str[1].IsEmpty()) {
        const CString refusal = LineOutChainRefusal(*doc, rec);
        if (!refusal.IsEmpty()) {
            AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    CString why;
    // The exchange is shared with the capture, so each playback block can read the newest captured
    // one. An early device failure has no callback to call until Began has run.
    std::unique_ptr<CLineOutTh> th =
        CLineOutTh::Start(*doc, rec, doc->m_pLineInThread->Exchange(),
                          doc->m_pLineInThread->GetCapturePosition(), &why);
    if (!th) {
        AfxMessageBox("LINEOUT could not begin playing.  \r\n" + why + "  ",
                      MB_OK | MB_ICONEXCLAMATION, BoxText::Utf8);
        return;
    }
    // A failure of the device is posted to the user-interface thread, which is busy here, so the
    // callback runs after the pointer below is set and finds the thread to end.
    Began(*th);
    // From here the document's pointer is the only handle on the thread; without release, th would
    // destroy and stop it at the end of this method.
    doc->m_pLineOutThread = th.release();
    Invalidate(TRUE);
}

void CLineOutView::EndThread(CPelkDoc& doc) {
    EndLineOut(doc);
}

void EndLineOut(CPelkDoc& doc) {
    EndThreadIn(doc.m_pLineOutThread);
}

// --- the program's close ---------------------------------------------------------------

namespace {

// The view of the class on the document that began its thread, or null.
template <class View> View* RunningView(CPelkDoc& doc) {
    // GetNextView moves pos on, and the cast gives null for views of another class. Several
    // monitors may be open on one document, so m_bRunning picks out the one that began the thread.
    for (POSITION pos = doc.GetFirstViewPosition(); pos;)
        if (auto* v = dynamic_cast<View*>(doc.GetNextView(pos)); v && v->m_bRunning) return v;
    return nullptr;
}

} // namespace

// Goes through the view that began a thread when there is one, so that its m_bRunning and picture
// are reset too; otherwise it ends the thread directly. Playback goes first because it takes its
// input from the capture's exchange.
void StopRealtimeThreads(CPelkDoc* doc) {
    if (!doc) return;
    if (CLineOutView* out = RunningView<CLineOutView>(*doc))
        out->OnLineOutEnd();
    else
        EndLineOut(*doc);
    if (CLineInView* in = RunningView<CLineInView>(*doc))
        in->OnLineInEnd();
    else
        EndLineIn(*doc);
}
