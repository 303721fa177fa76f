// The coefficient quantisation dialogs that the "Quantize Coefficients"
// button of every filter part's parameter dialog opens, IIR and FIR alike.
// The dialogs belong to fir/; the IIR parameter dialogs reach them through
// this hook, which InstallFirParts fills at start-up, so that iir/ needs no
// link to fir/.  The hook lives in this header alone.
#pragma once

// The six dialogs, by template id, and the part types each serves.
enum class QuantizeDialog {
    Fir = 325,    // CQtzCoeffs: WINLPF .. WINBRF, RMZLPF .. RMZBRF
    FirEq = 326,  // CQtzCoeffsEq: GRAEQ, PARAEQ
    File = 327,   // CQtzCoeffsFil: FIRFIL, IIRFIL, BIQUAD8
    Iir = 328,    // CQtzCoeffsIir: BTW*, CHB*, ICHB*
    Biquad = 329, // CQtzCoeffsBiq: BIQUAD
    IirEq = 330,  // CQtzCoeffsIeq: LOWSH, HIGHSH, PEAKING, NOTCH
};

// Constructs the dialog with no parent window, runs it modally for the part
// selected on the schematic and destroys it.
using QuantizeDialogRunner = void (*)(QuantizeDialog dialog);

inline QuantizeDialogRunner& QuantizeDialogHook() {
    static QuantizeDialogRunner runner = nullptr;
    return runner;
}

// Installs (or, with null, removes) the runner.
inline void SetQuantizeDialogRunner(QuantizeDialogRunner runner) {
    QuantizeDialogHook() = runner;
}

// What a Quantize Coefficients button calls.  False when no runner is
// installed (nothing is shown then).
inline bool RunQuantizeDialog(QuantizeDialog dialog) {
    QuantizeDialogRunner runner = QuantizeDialogHook();
    if (!runner) return false;
    runner(dialog);
    return true;
}
