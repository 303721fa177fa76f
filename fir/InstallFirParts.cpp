/*
 * Connects the FIR part keywords to the code that serves them. InstallFirParts registers the
 * evaluators, then a monitor view class and a parameter dialog for each of the same eleven
 * keywords, and last the quantisation dialogs that other parts open through slots. The dialogs are
 * passed as plain function pointers, one template instance per dialog class.
 */
#include "fir/fir.h"

#include "fir/EqParts.h"
#include "fir/FirEvaluators.h"
#include "fir/FirFilView.h"
#include "fir/QtzCoeffs.h"
#include "fir/RmzParts.h"
#include "fir/WinParts.h"
#include "iir/QuantizeDialogs.h"
#include "schematic/PartDispatch.h"

namespace {

// Change Parameters makes the dialog with no parent window, runs it modally
// and destroys it; its result is not used.
template <class Dialog> void RunModal() {
    Dialog dlg(nullptr);
    dlg.DoModal();
}

} // namespace

// Run this before a monitor or dialog is looked up by one of these keywords. A new FIR part needs
// an entry in both lists below, spelled the same way.
void InstallFirParts() {
    RegisterFirEvaluators();

    RegisterMonitorViewClass("FIRFIL", RUNTIME_CLASS(CFirFilView));
    RegisterMonitorViewClass("WINLPF", RUNTIME_CLASS(CWinLpfView));
    RegisterMonitorViewClass("WINHPF", RUNTIME_CLASS(CWinHpfView));
    RegisterMonitorViewClass("WINBPF", RUNTIME_CLASS(CWinBpfView));
    RegisterMonitorViewClass("WINBRF", RUNTIME_CLASS(CWinBrfView));
    RegisterMonitorViewClass("RMZLPF", RUNTIME_CLASS(CRmzLpfView));
    RegisterMonitorViewClass("RMZHPF", RUNTIME_CLASS(CRmzHpfView));
    RegisterMonitorViewClass("RMZBPF", RUNTIME_CLASS(CRmzBpfView));
    RegisterMonitorViewClass("RMZBRF", RUNTIME_CLASS(CRmzBrfView));
    RegisterMonitorViewClass("GRAEQ", RUNTIME_CLASS(CGraEqView));
    RegisterMonitorViewClass("PARAEQ", RUNTIME_CLASS(CParaEqView));

    // Each RunModal instance builds a fresh dialog per call, so no state survives in the dialog
    // object between two openings.
    RegisterParameterDialog("FIRFIL", &RunModal<CFirFilPara>);
    RegisterParameterDialog("WINLPF", &RunModal<CWinLpfPara>);
    RegisterParameterDialog("WINHPF", &RunModal<CWinHpfPara>);
    RegisterParameterDialog("WINBPF", &RunModal<CWinBpfPara>);
    RegisterParameterDialog("WINBRF", &RunModal<CWinBrfPara>);
    RegisterParameterDialog("RMZLPF", &RunModal<CRmzLpfPara>);
    RegisterParameterDialog("RMZHPF", &RunModal<CRmzHpfPara>);
    RegisterParameterDialog("RMZBPF", &RunModal<CRmzBpfPara>);
    RegisterParameterDialog("RMZBRF", &RunModal<CRmzBrfPara>);
    RegisterParameterDialog("GRAEQ", &RunModal<CGraEqPara>);
    RegisterParameterDialog("PARAEQ", &RunModal<CParaEqPara>);

    // The Quantize Coefficients buttons of the IIR parts open these dialogs
    // too.
    SetQuantizeDialog(QuantizeDialog::Iir, &RunQuantizeCoefficients<CQtzCoeffsIir>);
    SetQuantizeDialog(QuantizeDialog::Biquad, &RunQuantizeCoefficients<CQtzCoeffsBiq>);
    // This one dialog serves FIRFIL, IIRFIL and BIQUAD8, and finds out from the selection which of
    // them is meant.
    SetQuantizeDialog(QuantizeDialog::CoeffFile, &RunQuantizeCoefficients<CQtzCoeffsFil>);
    SetQuantizeDialog(QuantizeDialog::IirEq, &RunQuantizeCoefficients<CQtzCoeffsIeq>);
}
