#include "schematic/PartDispatch.h"
#include "signals/image/ImageParaDialogs.h"
#include "signals/image/ImageViews.h"
#include "signals/signals.h"

namespace {

// Change Parameters makes the dialog with no parent window, runs it modally
// and destroys it; its result is not used.
template <class Dialog> void RunModal() {
    Dialog dlg(nullptr);
    dlg.DoModal();
}

} // namespace

void InstallSignalImage() {
    RegisterMonitorViewClass("BMPIN", RUNTIME_CLASS(CBmpInView));
    RegisterMonitorViewClass("BMPOUT", RUNTIME_CLASS(CBmpOutView));
    RegisterMonitorViewClass("HIST", RUNTIME_CLASS(CHistView));
    RegisterParameterDialog("BMPIN", &RunModal<CBmpInPara>);
    RegisterParameterDialog("BMPOUT", &RunModal<CBmpOutPara>);
}
