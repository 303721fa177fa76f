// The taps of each designed FIR part from its record, as its monitor, its
// Save Coefficients command and its evaluator all need them, and the words
// the program says about a design that was refused or failed.
//
// The designs take the record's strings as numbers once (VAtof, VAtoi) and
// call the numerics of fir/dsp; they never index anything with a stored
// value those numerics have not checked.  fs is the sampling rate the
// design is for: the record's string 2 in the monitors and saves, the
// input's rate in the evaluators.
#pragma once

#include "fir/dsp/FirDsp.h"
#include "fw/core/CString.h"
#include "schematic/ParamRecords.h"

struct FirDesign {
    double taps[kMaxTaps]{};
    // The taps designed (the odd count where the design needs one), or the
    // stored tap count within 0 to 400 when the design was refused.
    int count = 0;
    // None or BandTooNarrow: designed; a refusal: all taps 0; NotConverged
    // or TapsUnusable (Remez): taps written for display only.
    firdsp::FirStatus status;

    // Designed as a filter the engine may run.
    bool Designed() const { return status.ok(); }
    // Taps written: designed, or a failed Remez design shown as it came out.
    bool HasTaps() const {
        return Designed() || status.error == firdsp::FirError::NotConverged ||
               status.error == firdsp::FirError::TapsUnusable;
    }
};

FirDesign DesignWindowPart(firdsp::FilterBand band, const FirDesignParams& rec, double fs);
FirDesign DesignRemezPart(firdsp::FilterBand band, const FirDesignParams& rec, double fs);
FirDesign DesignGraphicEqPart(const FirEqParams& rec);
FirDesign DesignParametricEqPart(const FirEqParams& rec);

// A stored tap count as far as it may size anything: within 0 to 400.
int StoredTapCount(const CString& n);

// The quantisation bit count of a bits string: its integer value when that
// lies in 4 to 32, else 0 (quantisation off).
int QuantizeBitsOf(const CString& bits);
// The end of a monitor's parameter line: ", Quantize:" and the stored bits
// with "[bits]", or "Off".
CString QuantizeLineText(const CString& bits);

// Which parts a refusal is told for: their edges are Hz (window method,
// Remez) or fractions of the rate (the equalisers).
enum class FirFamily { Window, Remez, Equalizer };

struct FirStatusText {
    CString line; // the monitor's red line ("" for a design that went on)
    CString box;  // the box of the monitor and the engine's message
};

// What the program says about a design's status for the part partsNo:
// nothing for None; the narrow-band warning (box only) for BandTooNarrow;
// for a refusal or a failed Remez design a red line and a box that names
// the part.
FirStatusText DescribeFirStatus(const firdsp::FirStatus& status, FirFamily family,
                                const CString& partsNo);
