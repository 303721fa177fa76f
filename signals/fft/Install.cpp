#include "schematic/PartDispatch.h"
#include "signals/fft/FftPara.h"
#include "signals/fft/FftView.h"
#include "signals/signals.h"

void InstallSignalFft() {
    RegisterMonitorViewClass("FFTMON", RUNTIME_CLASS(CFftView));
    // Change Parameters makes the dialog with no parent window, runs it
    // modally and destroys it; its result is not used.
    RegisterParameterDialog("FFTMON", [] {
        CFftPara dlg(nullptr);
        dlg.DoModal();
    });
}
