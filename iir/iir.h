// What the iir/ folder offers the application: InstallIirParts registers
// the folder's parameter dialogs, monitor view classes and evaluators with
// the part dispatch and the engine.  The application calls it once at
// start-up, before it makes the document templates.
//
// What the filter parts share (IIR and FIR):
//   iir/FilterMonitorView.h   CFilterMonitorView: a filter monitor's plot
//                             scale, cascade response, red error line and
//                             boxes told once per condition
//   iir/FilterTexts.h         messages told in the same words by monitors and
//                             evaluators (the quantisation error)
//   iir/QuantizeDialogs.h     the Quantize Coefficients dialogs, installed at
//                             start-up by the folder that builds them
//   iir/plot/                 the response picture and the scale dialog
//   iir/dsp/                  the IIR numerics
// The designed filters (Butterworth, Chebyshev, inverse Chebyshev) are in
// iir/designed/.
#pragma once

void InstallIirParts();
