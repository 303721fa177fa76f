#include "iir/coeff/CoeffDialogs.h"
#include "iir/coeff/CoeffEvaluators.h"
#include "iir/coeff/CoeffParts.h"
#include "iir/coeff/CoeffViews.h"
#include "schematic/PartDispatch.h"

namespace {

// Change Parameters makes the dialog with no parent window, runs it modally
// and destroys it; its result is not used.
template <class Dialog> void RunModal() {
    Dialog dlg(nullptr);
    dlg.DoModal();
}

template <class Dialog> void Install(const char* keyword, const CRuntimeClass* view) {
    RegisterMonitorViewClass(keyword, view);
    RegisterParameterDialog(keyword, &RunModal<Dialog>);
}

} // namespace

void InstallCoefficientIirParts() {
    RegisterCoefficientIirEvaluators();
    Install<CBiquadPara>("BIQUAD", RUNTIME_CLASS(CBiquadView));
    Install<CBiquad8Para>("BIQUAD8", RUNTIME_CLASS(CBiquad8View));
    Install<CIirFilPara>("IIRFIL", RUNTIME_CLASS(CIirFilView));
    Install<CLowShPara>("LOWSH", RUNTIME_CLASS(CLowShView));
    Install<CHighShPara>("HIGHSH", RUNTIME_CLASS(CHighShView));
    Install<CPeakingPara>("PEAKING", RUNTIME_CLASS(CPeakingView));
    Install<CNotchPara>("NOTCH", RUNTIME_CLASS(CNotchView));
}
