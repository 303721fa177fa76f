// The four equaliser part types (LOWSH, HIGHSH, PEAKING, NOTCH): what
// differs between them, the parameters a record holds, the design at a
// sampling rate, the texts a refused design is told with, and the report of
// Save Coefficients.
//
// Record strings: 2 fs (Hz; the engine stores the input's rate there), 3 fc
// (Hz: corner, centre or notch frequency), 4 gain (dB; not the notch's), 5
// slope S (shelves) or Q, 6 to 10 the plot scale, 11 bits, 12 the report's
// coefficient form.  The designs refuse an fc at or above half the rate, an
// fc or rate of 0 or below, and a slope or Q of 0 or below, before any
// coefficient is computed, so no section that is unstable or not a number is
// ever filtered with, plotted or saved.
#pragma once

#include "fw/core/CString.h"
#include "fw/core/types.h"
#include "iir/dsp/EqualiserDesign.h"
#include "iir/dsp/EqualiserReport.h"
#include "schematic/ParamRecords.h"

namespace coeffparts {

struct EqualiserPart {
    const char* keyword; // "LOWSH"
    iirdsp::EqualiserType type;
    const char* title;      // the monitor's title line, before the parts number
    const char* shapeLabel; // "Slope:" or "Q:" in the parameter line
    int helpIndex;          // the type's entry of the document's m_bShowNoNumberHelp
    int errorY;             // y of the monitor's red error line (x is 40)

    bool HasGain() const { return type != iirdsp::EqualiserType::Notch; }
    bool IsShelf() const {
        return type == iirdsp::EqualiserType::LowShelf || type == iirdsp::EqualiserType::HighShelf;
    }
};

extern const EqualiserPart kLowShelfPart, kHighShelfPart, kPeakingPart, kNotchPart;
// The type of a keyword, or null.
const EqualiserPart* FindEqualiserPart(const char* keyword);

struct EqualiserInput {
    double fs = 0.0, fc = 0.0, gainDb = 0.0, shape = 0.0; // shape: S or Q
    int bits = 0;
    int format = 0;
};
EqualiserInput ReadEqualiserInput(const IirEqParams& rec);

// The type's section designed at fs Hz (the monitors pass the record's fs,
// the engine the input's rate), or its refusal.
iirdsp::SectionDesign DesignEqualiser(const EqualiserPart& part, const EqualiserInput& in,
                                      double fs);

// How a refused design is told: the box (naming the part) and the monitor's
// red line.  fc at or above Nyquist: "Cutoff frequency needs to be   \r\n
// smaller than Nyquist frequency!!  \r\nChange parameters of <partsNo>" and
// "Cutoff frequency needs to be smaller than Nyquist frequency!!".
struct RefusalText {
    CString box;
    CString line;
};
RefusalText DescribeEqualiserRefusal(const EqualiserPart& part, const iirdsp::DesignCheck& check,
                                     const CString& partsNo);

// The report of the record's design: its parts number and parameters (the
// values the type has none of as 0).
iirdsp::EqualiserReportParams EqualiserReportOf(const EqualiserPart& part, const IirEqParams& rec,
                                                const EqualiserInput& in);

} // namespace coeffparts
