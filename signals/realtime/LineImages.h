// The pictures the LINEIN and LINEOUT threads draw of each block, on their
// own off-screen surfaces (plain functions of the record and the samples,
// so they run on any thread with a device context of its own).
//
// Both show one channel of the block (record string 19 "1": the left one,
// else the right one) under two caption lines:
//   - frequency mode (string 5 "freq"): the magnitude spectrum of the first
//     N samples (N string 2) through the window of string 3, at (70, 80),
//     on a linear axis from string 6 to 7 Hz (string 10 read as an integer,
//     not 0) or a logarithmic one; the dB range is strings 8 and 9, except
//     that a linear axis whose scale was never confirmed (the record's flag
//     0) runs from 150 down to 50 dB;
//   - time mode (anything else): trunc(string 11 x string 15) sample
//     positions over the plot at (90, 160), Y Range string 12, the first
//     string 18 samples of the block valid.
// Values a schematic file may hold that the block cannot serve are refused
// in red in place of the plot: FFT points that are no power of two from 2
// to 2048 (the block holds 2048 samples), and frames per block outside 1 to
// 2048.
#pragma once

#include "fw/gdi/CDC.h"
#include "schematic/ParamRecords.h"
#include "schematic/PelkDoc.h"

namespace lineaudio {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Text in red at (x, y), the text colour black again afterwards.
void RedText(CDC* dc, int x, int y, const CString& text);

// The plot of one channel (2048 values) and the second caption line.
// spectrum: room for 2048 magnitudes.
void DrawChannelPlot(CDC* dc, const LineAudioParams& rec, const double* data, double* spectrum);

// The LINEIN picture of a captured block.
void DrawLineInImage(CDC* dc, const LineAudioParams& rec, const LineInBlock& block,
                     double* spectrum);

// What LINEOUT was begun with: its record's parts number and input.
enum class LineOutStatus {
    Playing,       // both there: the block is computed and shown
    NoPartsNumber, // LINEOUT has no parts number: silence, a red line
    OpenInput,     // input I1 is open: silence, red lines
};

// The LINEOUT picture of the block computed last (2048 values a channel).
// capturing: LINEIN still captures (otherwise the block is the processed
// copy of the last one LINEIN left).
void DrawLineOutImage(CDC* dc, const LineAudioParams& rec, LineOutStatus status, bool capturing,
                      const double* outL, const double* outR, double* spectrum);

} // namespace lineaudio
