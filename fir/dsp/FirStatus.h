// What every FIR numeric step shares: the array sizes, the band codes and
// the result a step returns when it refuses its input or its design fails.
//
// A step checks its arguments before it indexes anything and reports a
// refusal as a FirStatus: which step refused (step), why (error), and the
// value and the edge or band number it refused (value, index).  The part
// code turns that into the program's own message; no step shows anything.
#pragma once

namespace firdsp {

// Every tap array, delay line and frequency grid of the FIR parts holds 400
// values.
constexpr int kMaxTaps = 400;
constexpr int kGridSize = 400;

// The band of a design: 0 LPF, 1 HPF, 2 BPF, 3 BRF (the record's codes).
enum class FilterBand { Lpf = 0, Hpf = 1, Bpf = 2, Brf = 3 };

enum class FirError {
    None,
    // The design ran, but a pass or stop band covers fewer than 2 points of
    // the 400-point grid ("Pass(stop) band is too narrow!!  \r\nPlease change
    // Cutoff frequency.  ").  The taps are designed all the same.
    BandTooNarrow,
    // Refusals: nothing was designed, the outputs hold zeros.
    TapCount,     // value: the tap count, outside the range the step accepts
    SampleRate,   // value: a sampling frequency that is not a positive number
    BandEdge,     // value: an edge (Hz or fraction of the rate) below 0, above
                  // half the rate, or not a number; index: its number (1 = Fc1)
    EdgeOrder,    // "Fc<index> needs to be bigger than Fc<index-1>!!"; value: Fc<index>
    AboveNyquist, // "Cutoff frequency needs to be smaller than Nyquist
                  // frequency!!"; index, value: the first edge at or above fs/2
    KaiserAlpha,  // value: a Kaiser constant outside 0 to kMaxKaiserAlpha
    BandCount,    // value: a Remez band count outside 1 to kMaxRemezBands
    BandWeight,   // a Remez weight that is not a positive number; index: the band
    BandValue,    // a desired value or a gain that is not a finite number; index: the band
    EmptyBand,    // a Remez band too narrow to hold one grid point; index: the band
    // Design failures: the taps are written for display only and must not be
    // used as a designed filter.
    NotConverged, // "Reached maximum iteration count.\nResults may be bad.\n"
    TapsUnusable, // largest |h| below 0.0001 or above 100 ("Failed to generate
                  // coefficients!!"); value: that magnitude
};

struct [[nodiscard]] FirStatus {
    FirError error = FirError::None;
    const char* step = ""; // the function that refused, e.g. "DesignRemez"
    double value = 0.0;
    int index = 0;

    // True when the step produced its output (None, or BandTooNarrow).
    bool ok() const { return error == FirError::None || error == FirError::BandTooNarrow; }
};

inline FirStatus Refuse(const char* step, FirError error, double value = 0.0, int index = 0) {
    return FirStatus{error, step, value, index};
}

// An odd tap count from a stored one: N - 1 for an even N, N for an odd N
// (the designs that need a centre tap: WIN, RMZHPF, RMZBRF, GRAEQ, PARAEQ).
inline int OddTapCount(int n) {
    return n % 2 == 0 ? n - 1 : n;
}

} // namespace firdsp
