// The IIR parts whose coefficients are given rather than designed from a
// band (BIQUAD: one section typed in; BIQUAD8: eight sections from a text
// file; IIRFIL: a ninth-order direct form from a text file) and the four
// equaliser sections (LOWSH, HIGHSH, PEAKING, NOTCH): their monitors,
// parameter dialogs and evaluators.
//
//   CoefficientFiles.h  reading the two coefficient files, and what is told
//   CoeffFilters.h      the BIQUAD section, quantised copies, the overflow box
//   Equalisers.h        the four equaliser types, their designs and reports
//   CoeffEvaluators.h   the engine's evaluators
//   CoeffViews.h        the monitors of the seven types
//   CoeffDialogs.h      their parameter dialogs and the format help dialogs
#pragma once

// Registers the seven types' evaluators, monitor view classes and
// parameter dialogs (called by InstallIirParts).
void InstallCoefficientIirParts();
