#include "editor/PelkViewEnv.h"
#include "schematic/PartDispatch.h"
#include "signals/realtime/LineInView.h"
#include "signals/realtime/LineOutView.h"
#include "signals/signals.h"

namespace {

// Change Parameters: the dialog made with no parent, run modally, destroyed.
template <class Dialog> void RunDialog() {
    Dialog dlg;
    dlg.DoModal();
}

} // namespace

void InstallSignalRealtime() {
    RegisterMonitorViewClass("LINEIN", RUNTIME_CLASS(CLineInView));
    RegisterMonitorViewClass("LINEOUT", RUNTIME_CLASS(CLineOutView));
    RegisterParameterDialog("LINEIN", RunDialog<CLineInPara>);
    RegisterParameterDialog("LINEOUT", RunDialog<CLineOutPara>);
    // Destroying the schematic view ends the real-time audio.
    ThePelkViewEnv().stopAudioThreads = StopRealtimeThreads;
}
