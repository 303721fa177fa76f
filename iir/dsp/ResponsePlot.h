// Where the response plot puts its points, grid lines and labels: the pure
// computations behind the monitors' drawing of a ResponseCurve
// (FrequencyResponse.h) in a box 400 pixels wide and 240 high.  Offsets are
// in pixels from the box's top-left corner, y growing downward.
#pragma once

#include <string>
#include <vector>

namespace iirdsp {

constexpr int kPlotWidth = 400;
constexpr int kPlotHeight = 240;

// x offset of point k of a curve of `points` points: trunc(k 400 / points).
int PlotPointX(int k, int points);

// y offset of a phase in radians: 120 - trunc(phase 120 / 3.14159), that is
// +pi at the top edge and -pi at the bottom.  clipToBox (the linear plot)
// keeps it within the box; a phase that is not a number is drawn at 0 rad.
int PhasePointY(double phase, bool clipToBox);

// y offset of a gain in dB: the top edge is topDb, the bottom edge
// topDb - |rangeDb|; gains below the bottom (minus infinity and not-a-number
// included) are drawn on it, gains above the top above the box.
int GainPointY(double gainDb, double topDb, double rangeDb);

// Label m (0 to 8, top to bottom at y offsets 30 m - 10) of the gain axis:
// topDb - m |rangeDb| / 8, in "%4.0f" when |rangeDb| >= 28, "%5.1f" from
// 2.8 up to 28, else "%5.2f".
std::string GainLabelText(int m, double topDb, double rangeDb);

// A frequency label in Hz, "%4.2e".
std::string FrequencyLabelText(double hz);

// x offsets of the dotted vertical lines of the logarithmic axis, which
// runs from f0 = LogAxisStart(fs, fstart) to 1000 f0: one line at every
// multiple 1 to 9 of each power of ten that falls strictly inside the box.
std::vector<int> LogGridLineX(double fs, double fstart);

// The labels of the logarithmic axis: each power of ten from the first one
// not below f0, while below 1000 f0, with the x offset of its text
// (its grid position minus 15).
struct LogAxisLabel {
    int x;
    std::string text;
};
std::vector<LogAxisLabel> LogAxisLabels(double fs, double fstart);

} // namespace iirdsp
