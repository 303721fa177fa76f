/*
 * Makes the signal sources known to the program by tying each keyword to its monitor class and its
 * parameter dialog, after the evaluators are registered.
 */
#include "signals/signals.h"

#include "schematic/PartDispatch.h"
#include "signals/sources/GenerView.h"
#include "signals/sources/SigGenView.h"
#include "signals/sources/SourceEvaluators.h"
#include "signals/sources/TxtInView.h"
#include "signals/sources/WavInView.h"

namespace {

// Change Parameters: the dialog made with no parent, run modally, destroyed.
template <class Dialog> void RunDialog() {
    // Each instantiation is a plain function without arguments, so dialogs of unrelated classes
    // can be registered in the same way. The dialog class must be default-constructible.
    Dialog dlg;
    dlg.DoModal();
}

} // namespace

void InstallSignalSources() {
    RegisterSourceEvaluators();
    RegisterMonitorViewClass("SIGGEN", RUNTIME_CLASS(CSigGenView));
    RegisterMonitorViewClass("GENER", RUNTIME_CLASS(CGenerView));
    RegisterMonitorViewClass("TXTIN", RUNTIME_CLASS(CTxtInView));
    RegisterMonitorViewClass("WAVIN", RUNTIME_CLASS(CWavInView));
    RegisterParameterDialog("SIGGEN", RunDialog<CSigGenPara>);
    RegisterParameterDialog("GENER", RunDialog<CGenerPara>);
    RegisterParameterDialog("TXTIN", RunDialog<CTxtInPara>);
    RegisterParameterDialog("WAVIN", RunDialog<CWavInPara>);
}
