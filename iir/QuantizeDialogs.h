// The coefficient quantisation dialogs that the filter parameter dialogs
// open with their Quantize Coefficients button: the IIR dialog of the
// designed filters (CQtzCoeffsIir), the BIQUAD dialog (CQtzCoeffsBiq), the
// dialog of the coefficient-file filters (CQtzCoeffsFil: BIQUAD8, IIRFIL,
// FIRFIL) and the equalisers' dialog (CQtzCoeffsIeq: LOWSH, HIGHSH,
// PEAKING, NOTCH).
//
// The folder that builds a dialog installs it at start-up with
// SetQuantizeDialog: a function that makes the dialog with no parent
// window, runs it modally and destroys it.  A button whose dialog is not
// installed says so in a message box.
#pragma once

#include <functional>

enum class QuantizeDialog { Iir, Biquad, CoeffFile, IirEq };

// Installs (or, with an empty function, removes) the dialog.
void SetQuantizeDialog(QuantizeDialog which, std::function<void()> run);

// What a Quantize Coefficients button does.
void RunQuantizeDialog(QuantizeDialog which);

// The box a button shows while its dialog is not installed.
constexpr const char* kQuantizeDialogMissing =
    "The coefficient quantization dialog is not available yet.  ";
