/*
 * Links part keywords to the code behind them: the block evaluators are registered first, then a
 * monitor view class and a function running the parameter dialog for each keyword. Both lists hold
 * the same ten keywords, so a part added to one needs its entry in the other. Only class
 * descriptors and function addresses are handed over; no view or dialog is created here.
 */
#include "sim/sim.h"

#include "schematic/PartDispatch.h"
#include "sim/blocks/ArithmeticBlocks.h"
#include "sim/blocks/BlockEvaluators.h"
#include "sim/blocks/DelayBlock.h"
#include "sim/blocks/FunctionBlocks.h"
#include "sim/blocks/QtzBlock.h"
#include "sim/blocks/RateBlocks.h"

namespace {

// Change Parameters makes the dialog with no parent window, runs it modally
// and destroys it; its result is not used.
template <class Dialog> void RunModal() {
    Dialog dlg(nullptr);
    dlg.DoModal();
}

} // namespace

void InstallSimParts() {
    RegisterBlockEvaluators();

    RegisterMonitorViewClass("ADDER", RUNTIME_CLASS(CAdderView));
    RegisterMonitorViewClass("SUBTR", RUNTIME_CLASS(CSubtrView));
    RegisterMonitorViewClass("MULTIP", RUNTIME_CLASS(CMultipView));
    RegisterMonitorViewClass("MULTI2", RUNTIME_CLASS(CMulti2View));
    RegisterMonitorViewClass("DECIM", RUNTIME_CLASS(CDecimView));
    RegisterMonitorViewClass("INTPL", RUNTIME_CLASS(CIntplView));
    RegisterMonitorViewClass("DELAY", RUNTIME_CLASS(CDelayView));
    RegisterMonitorViewClass("FUNCABS", RUNTIME_CLASS(CFuncAbsView));
    RegisterMonitorViewClass("FUNCPOLY", RUNTIME_CLASS(CFuncPolyView));
    RegisterMonitorViewClass("QTZ", RUNTIME_CLASS(CQtzView));

    // Each entry instantiates RunModal for one class, giving a plain function without arguments.
    // Keyword and class are paired by hand: swapping MULTIP and MULTI2 would still compile and
    // open the wrong dialog.
    RegisterParameterDialog("ADDER", &RunModal<CAdderPara>);
    RegisterParameterDialog("SUBTR", &RunModal<CSubtrPara>);
    RegisterParameterDialog("MULTIP", &RunModal<CMultipPara>);
    RegisterParameterDialog("MULTI2", &RunModal<CMulti2Para>);
    RegisterParameterDialog("DECIM", &RunModal<CDecimPara>);
    RegisterParameterDialog("INTPL", &RunModal<CIntplPara>);
    RegisterParameterDialog("DELAY", &RunModal<CDelayPara>);
    RegisterParameterDialog("FUNCABS", &RunModal<CFuncAbsPara>);
    RegisterParameterDialog("FUNCPOLY", &RunModal<CFuncPolyPara>);
    RegisterParameterDialog("QTZ", &RunModal<CQtzPara>);
}
