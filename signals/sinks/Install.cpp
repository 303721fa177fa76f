/*
 * Ties each sink keyword to its monitor view class and its parameter dialog, so both can be looked
 * up by the part's keyword. The registrations are independent of each other, so their order does
 * not matter.
 */
#include "schematic/PartDispatch.h"
#include "signals/signals.h"
#include "signals/sinks/OutputFilePara.h"
#include "signals/sinks/ScopeView.h"
#include "signals/sinks/TxtOutView.h"
#include "signals/sinks/WavOutView.h"

namespace {

// A parameter dialog made with no parent window and run modally.
template <class Dialog> void RunModal() {
    Dialog dlg;
    // The result is dropped because these dialogs write to the parameter store themselves.
    dlg.DoModal();
}

} // namespace

void InstallSignalSinks() {
    RegisterMonitorViewClass(CTxtOutView::kKeyword, RUNTIME_CLASS(CTxtOutView));
    RegisterMonitorViewClass(CWavOutView::kKeyword, RUNTIME_CLASS(CWavOutView));
    RegisterMonitorViewClass(CScopeView::kKeyword, RUNTIME_CLASS(CScopeView));
    RegisterParameterDialog(CTxtOutView::kKeyword, &RunModal<CTxtOutPara>);
    RegisterParameterDialog(CWavOutView::kKeyword, &RunModal<CWavOutPara>);
    RegisterParameterDialog(CScopeView::kKeyword, &RunModal<CScopePara>);
}
