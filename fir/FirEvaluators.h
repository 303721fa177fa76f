// The engine's evaluators of the eleven FIR part types.  Each evaluates
// its input into its own output arrays and filters them in place with the
// taps its record keeps:
//   - the taps are designed (WIN, RMZ, GRAEQ, PARAEQ) or read from the tap
//     file (FIRFIL) when the record's coefficients-valid flag is 0, or when
//     the input's rate is not the one the stored design was made for; they
//     are kept unquantised, and each run filters with a quantised copy when
//     the record's bit count is 4 to 32;
//   - a refused parameter, a design that failed, an unread tap file or a
//     quantisation overflow gives an invalid signal and one message; the
//     flag is set only after a good design or read, so the next run tries
//     again (a missing tap file is asked for after the run);
//   - the delay lines live in the record and carry from run to run only in
//     the real-time output.
#pragma once

void RegisterFirEvaluators();
