// The parameter record kinds of the part parameter store.  A record is a
// value: a fixed number of strings addressed by number (str[0] is the parts
// number, str[1] the parts number driving input I1) and a numeric tail of
// coefficients, flags and filter or delay state.  Every member is
// value-initialised (strings empty, numbers zero); the defaults a record gets
// in the document come from the part type table (PartTypes.h).  The implicit
// copy constructor and assignment carry every member, arrays included.
#pragma once

#include "fw/core/CString.h"

// The record kind of a part type.  Arrays marks the six types whose store
// keeps parallel string arrays in place of records.
enum class RecordKind {
    Block,
    IirDesign,
    IirEq,
    Biquad,
    CoeffFile,
    FirDesign,
    FirEq,
    SigGenFft,
    SampleFile,
    LineAudio,
    Arrays,
};

// Eight second-order sections run in series, one section per index:
// y = a0 x + a1 x1 + a2 x2 - b1 y1 - b2 y2.
struct BiquadCascade {
    static constexpr int kSections = 8;
    double a0[kSections]{};
    double a1[kSections]{};
    double a2[kSections]{};
    double b1[kSections]{};
    double b2[kSections]{};

    // Every section passes the signal unchanged (a0 = 1, the rest 0).
    void SetPassThrough();
};

// Number of doubles in the IIR state of one channel (five per section).
constexpr int kIirStateSize = 40;
// Number of taps and FIR / delay-line entries a record holds.
constexpr int kMaxTaps = 400;

template <int N> struct ParamStrings {
    static constexpr int kStrings = N;
    CString str[N];
};

// DELAY, QTZ, MULTI2, MULTIP, ADDER, SUBTR, DECIM, INTPL, FUNCABS, FUNCPOLY.
struct BlockParams : ParamStrings<14> {
    static constexpr RecordKind kKind = RecordKind::Block;
    double lineL[kMaxTaps]{};
    double lineR[kMaxTaps]{};
};

// The Butterworth, Chebyshev and inverse Chebyshev filters.
struct IirDesignParams : ParamStrings<14> {
    static constexpr RecordKind kKind = RecordKind::IirDesign;
    BiquadCascade cascade;
    int bCoeffsValid = 0;
    double stateL[kIirStateSize]{};
    double stateR[kIirStateSize]{};
    // The sampling rate in Hz the stored cascade was designed for (0: none);
    // a signal at another rate makes the engine design again.  Not kept in
    // the schematic file.
    double designedRate = 0.0;
};

// LOWSH, HIGHSH, PEAKING, NOTCH.
struct IirEqParams : ParamStrings<13> {
    static constexpr RecordKind kKind = RecordKind::IirEq;
    BiquadCascade cascade;
    int bCoeffsValid = 0;
    double stateL[kIirStateSize]{};
    double stateR[kIirStateSize]{};
    // The sampling rate in Hz the stored section was designed for (0: none);
    // a signal at another rate makes the engine design again.  Not kept in
    // the schematic file.
    double designedRate = 0.0;
};

// BIQUAD: its coefficients are strings 3 to 7.
struct BiquadParams : ParamStrings<15> {
    static constexpr RecordKind kKind = RecordKind::Biquad;
    double stateL[kIirStateSize]{};
    double stateR[kIirStateSize]{};
};

// FIRFIL, BIQUAD8, IIRFIL: coefficients read from a text file.
struct CoeffFileParams : ParamStrings<13> {
    static constexpr RecordKind kKind = RecordKind::CoeffFile;
    BiquadCascade cascade;
    double coeffA[10]{};
    double coeffB[10]{};
    double taps[kMaxTaps]{};
    int bCoeffsValid = 0;
    double stateL[kIirStateSize]{};
    double stateR[kIirStateSize]{};
    double firStateL[kMaxTaps]{};
    double firStateR[kMaxTaps]{};
};

// The RMZ (Parks-McClellan) and WIN (window method) FIR filters.
struct FirDesignParams : ParamStrings<18> {
    static constexpr RecordKind kKind = RecordKind::FirDesign;
    double taps[kMaxTaps]{};
    int bCoeffsValid = 0;
    double firStateL[kMaxTaps]{};
    double firStateR[kMaxTaps]{};
    // The sampling rate in Hz the stored taps were designed for (0: none);
    // a signal at another rate makes the engine design again.  Not kept in
    // the schematic file.
    double designedRate = 0.0;
};

// GRAEQ, PARAEQ.
struct FirEqParams : ParamStrings<25> {
    static constexpr RecordKind kKind = RecordKind::FirEq;
    double taps[kMaxTaps]{};
    int bCoeffsValid = 0;
    double firStateL[kMaxTaps]{};
    double firStateR[kMaxTaps]{};
};

// SIGGEN, FFTMON.
struct SigGenFftParams : ParamStrings<13> {
    static constexpr RecordKind kKind = RecordKind::SigGenFft;
    int bScaleSet = 0;
};

// TXTIN, TXTOUT, WAVIN, WAVOUT.
struct SampleFileParams : ParamStrings<15> {
    static constexpr RecordKind kKind = RecordKind::SampleFile;
    int bScaleSet = 0;
};

// LINEIN, LINEOUT.
struct LineAudioParams : ParamStrings<20> {
    static constexpr RecordKind kKind = RecordKind::LineAudio;
    int bScaleSet = 0;
};

// The largest string count of any kind or array table.
constexpr int kMaxRecordStrings = 25;

// The filter order of an order string "1st" to "8th"; any other text counts
// as order 1.
int ParseFilterOrder(const CString& order);
