// The twelve designed IIR filter types (Butterworth, Chebyshev and inverse
// Chebyshev; LPF, HPF, BPF, BRF) and what their monitors, dialogs and
// evaluators share: reading a record's design parameters, designing, the
// texts a refused design is told with, and the quantised copy the parts
// filter and plot with.
//
// A design is checked before any coefficient is computed (the iirdsp
// designs refuse first): BPF and BRF need fc2 above fc1, every cut-off must
// lie below half the sampling rate and above 0 Hz, the sampling rate above
// 0 Hz, a ripple or attenuation above 0 dB.  A refused design leaves the
// cascade pass-through; no coefficient that is not a finite number is ever
// designed.
#pragma once

#include "fw/core/CString.h"
#include "iir/dsp/CascadeQuantization.h"
#include "iir/dsp/IirDesignChain.h"
#include "iir/dsp/IirCoefficientReport.h"
#include "schematic/ParamRecords.h"

struct DesignedFilterType {
    const char* keyword; // "BTWLPF" ...
    iirdsp::IirFamily family;
    iirdsp::FilterBand band;
    const char* title; // the monitor's title line, before the parts number

    bool IsBand() const {
        return band == iirdsp::FilterBand::Bpf || band == iirdsp::FilterBand::Brf;
    }
    bool HasRipple() const { return family != iirdsp::IirFamily::Butterworth; }
    // The type's entry of the document's m_bShowNoNumberHelp.
    int HelpIndex() const;
};

// The twelve types, Butterworth LPF to inverse Chebyshev BRF.
extern const DesignedFilterType kDesignedFilterTypes[12];
// The type of a keyword, or null.
const DesignedFilterType* FindDesignedFilterType(const char* keyword);

// The parameters of a record, converted as the parts read them: fs string
// 2, fc1 string 3, fc2 string 4, ripple string 5 (pass-band ripple or
// stop-band attenuation, dB), order string 6 ("1st" .. "8th", any other
// text 1), bits string 12, report format string 13.
struct DesignInput {
    double fs = 0.0, fc1 = 0.0, fc2 = 0.0, rippleDb = 0.0;
    int order = 1;
    int bits = 0;
    int format = 0;
};
DesignInput ReadDesignInput(const IirDesignParams& record);

// The type's design at the sampling rate fs (Hz), or its refusal.
iirdsp::CascadeDesign DesignFilter(const DesignedFilterType& type, const DesignInput& in,
                                   double fs);

// Sections the design of the input uses.
int UsedSections(const DesignedFilterType& type, const DesignInput& in);

// How a refused design is told: the message box (naming the part) and the
// monitor's red line.
struct RefusalText {
    CString box;
    CString line;
};
RefusalText DescribeRefusal(const DesignedFilterType& type, const iirdsp::DesignCheck& check,
                            const CString& partsNo);

// The copy of a cascade that a part filters and plots with: with
// quantisation on (bits 4 to 32) its first `sections` sections quantised,
// and overflow set when a coefficient of them did not fit 32 bits (it
// saturates).  The sections beyond pass the signal through as they are: they
// are no coefficients of the filter.
iirdsp::QuantizedCascade QuantizeUsedSections(const iirdsp::BiquadCascade& cascade, int sections,
                                              int bits);

// The report of the design: the record's parts number and parameters.
iirdsp::IirReportParams ReportParams(const DesignedFilterType& type, const IirDesignParams& record,
                                     const DesignInput& in);

// Conversions between the record's cascade and the numerics' one.
iirdsp::BiquadCascade ToDsp(const ::BiquadCascade& c);
void FromDsp(const iirdsp::BiquadCascade& from, ::BiquadCascade& to);
