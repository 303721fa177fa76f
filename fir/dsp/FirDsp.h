// What fir/dsp offers the filter parts: the FIR numerics as plain functions
// over plain data, no window, no document, no record strings.
//
//   FirStatus.h        array sizes, band codes, the refusal result
//   FixedPoint.h       fixed-point quantisation and the report texts
//   FirResponse.h      gain and phase on the plots' linear and log grids
//   FirFilter.h        the block filter with its carried delay line
//   WindowDesign.h     ideal response, inverse DFT, Kaiser window, WIN checks
//   RemezExchange.h    the Parks-McClellan exchange
//   RemezSetup.h       the Remez parts' checks, bands and tap-count estimate
//   EqualizerTargets.h GRAEQ and PARAEQ targets and their design
//   FirReport.h        the four coefficient report variants, as bytes
//   TapFile.h          the FIRFIL tap file parser
//
// Every design step checks its arguments before it indexes anything and
// returns a FirStatus; a refusal leaves zeros, a failed Remez design leaves
// its taps for display only.  The caller turns the status into the
// program's message and shows it once per condition.
#pragma once

#include "fir/dsp/EqualizerTargets.h"
#include "fir/dsp/FirFilter.h"
#include "fir/dsp/FirReport.h"
#include "fir/dsp/FirResponse.h"
#include "fir/dsp/FirStatus.h"
#include "fir/dsp/FixedPoint.h"
#include "fir/dsp/RemezSetup.h"
#include "fir/dsp/TapFile.h"
#include "fir/dsp/WindowDesign.h"
