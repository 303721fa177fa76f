/*
 * Ties the keyword of each designed IIR filter to its monitor view class and its parameter dialog,
 * after registering the evaluators, and then has the coefficient-based parts install themselves.
 * The part types can be opened and edited through the dispatch tables once InstallIirParts has
 * run.
 */
#include "iir/iir.h"

#include "iir/coeff/CoeffParts.h"
#include "iir/designed/DesignedFilterEvaluator.h"
#include "iir/designed/IirDesignDialogs.h"
#include "schematic/PartDispatch.h"

namespace {

// Change Parameters makes the dialog with no parent window, runs it modally
// and destroys it; its result is not used.
template <class Dialog> void RunModal() {
    Dialog dlg(nullptr);
    dlg.DoModal();
}

template <class Dialog> void InstallDesigned(const char* keyword, const CRuntimeClass* view) {
    RegisterMonitorViewClass(keyword, view);
    // Each Dialog type gives its own RunModal function, so the table can hold a plain function
    // pointer without knowing the dialog class.
    RegisterParameterDialog(keyword, &RunModal<Dialog>);
}

} // namespace

void InstallIirParts() {
    RegisterDesignedIirEvaluators();
    // Dialog, keyword and view must name the same filter: the compiler accepts a mismatched row,
    // since the view arrives as a bare CRuntimeClass pointer.
    InstallDesigned<CBtwLpfPara>("BTWLPF", RUNTIME_CLASS(CBtwLpfView));
    InstallDesigned<CBtwHpfPara>("BTWHPF", RUNTIME_CLASS(CBtwHpfView));
    InstallDesigned<CBtwBpfPara>("BTWBPF", RUNTIME_CLASS(CBtwBpfView));
    InstallDesigned<CBtwBrfPara>("BTWBRF", RUNTIME_CLASS(CBtwBrfView));
    InstallDesigned<CChvLpfPara>("CHBLPF", RUNTIME_CLASS(CChvLpfView));
    InstallDesigned<CChvHpfPara>("CHBHPF", RUNTIME_CLASS(CChvHpfView));
    InstallDesigned<CChvBpfPara>("CHBBPF", RUNTIME_CLASS(CChvBpfView));
    InstallDesigned<CChvBrfPara>("CHBBRF", RUNTIME_CLASS(CChvBrfView));
    InstallDesigned<CIchvLpfPara>("ICHBLPF", RUNTIME_CLASS(CIchvLpfView));
    InstallDesigned<CIchvHpfPara>("ICHBHPF", RUNTIME_CLASS(CIchvHpfView));
    InstallDesigned<CIchvBpfPara>("ICHBBPF", RUNTIME_CLASS(CIchvBpfView));
    InstallDesigned<CIchvBrfPara>("ICHBBRF", RUNTIME_CLASS(CIchvBrfView));
    InstallCoefficientIirParts();
}
