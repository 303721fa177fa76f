// The IIR numerics: plain functions over plain data, no window, no document.
// The IIR parts' dialogs, monitors and evaluators turn their record strings
// into numbers, call these, and turn the results back.
//
//   IirTypes.h                 BiquadCascade, Biquad, FilterBand, IirFamily, refusals
//   IirDesignChain.h           the steps the three designs share, and their checks
//   ButterworthDesign.h        DesignButterworth
//   ChebyshevDesign.h          DesignChebyshev
//   InverseChebyshevDesign.h   DesignInverseChebyshev
//   EqualiserDesign.h          DesignLowShelf, DesignHighShelf, DesignPeaking, DesignNotch
//   CascadeQuantization.h      quantised copies of a cascade or a direct form, with overflow
//   FrequencyResponse.h        gain and phase on the monitors' linear and log grids
//   ResponsePlot.h             where the plot puts points, grid lines and labels
//   IirCoefficientReport.h     the Butterworth, Chebyshev and inverse Chebyshev report
//   EqualiserReport.h          the shelving, peaking and notch report
//   IirKernels.h               FilterBiquadCascade(Stereo), FilterDirectForm
//   CoefficientFileText.h      the readers' verdicts and number syntax
//   Biquad8CoefficientFile.h   ReadBiquad8CoefficientFile
//   DirectFormCoefficientFile.h ReadDirectFormCoefficientFile
//   TextFormat.h               locale-independent printf fields and report lines
#pragma once

#include "iir/dsp/Biquad8CoefficientFile.h"
#include "iir/dsp/ButterworthDesign.h"
#include "iir/dsp/CascadeQuantization.h"
#include "iir/dsp/ChebyshevDesign.h"
#include "iir/dsp/DirectFormCoefficientFile.h"
#include "iir/dsp/EqualiserDesign.h"
#include "iir/dsp/EqualiserReport.h"
#include "iir/dsp/FrequencyResponse.h"
#include "iir/dsp/IirCoefficientReport.h"
#include "iir/dsp/IirKernels.h"
#include "iir/dsp/InverseChebyshevDesign.h"
#include "iir/dsp/ResponsePlot.h"
#include "iir/dsp/TextFormat.h"
