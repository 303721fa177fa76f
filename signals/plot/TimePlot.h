// The time-domain plot that every monitor showing a signal against time
// draws (SIGGEN, TXTIN, WAVIN, TXTOUT, WAVOUT, LINEIN, LINEOUT): a 500 by
// 200 unit box with a dotted centre line and grid, a blue trace of a window
// of the signal, six time labels under the box and three level labels left
// of it.  It keeps no state and creates its own pens, so worker threads may
// draw with it on their own device contexts at the same time.
//
// Geometry, in the logical units of the DC, relative to the origin (x0, y0)
// the caller gives (y0 is the vertical centre):
//   box            (x0, y0 - 100) to (x0 + 500, y0 + 100), the DC's current pen
//   centre line    y0, dotted black
//   grid           x0 + 100 .. x0 + 400 (vertical) and y0 -/+ 50, dotted grey
//                  RGB(100, 100, 100)
//   trace          solid blue, one unit wide
//   time labels    "%5.3e" at (x0 + 100k - 30, y0 + 115), k = 0 .. 5, and "[s]"
//                  at (x0 + 550, y0 + 115)
//   level labels   "%4.1e" at (x0 - 80, y0 - 110), (x0 - 80, y0 - 10) and
//                  (x0 - 80, y0 + 90)
// The labels use the DC's font, text colour and background mode.
#pragma once

#include <vector>

#include "fw/gdi/CDC.h"

namespace sigplot {

constexpr int kPlotWidth = 500;      // box width
constexpr int kPlotHalfHeight = 100; // centre line to the top (or bottom) edge
// A scaled value further than this from the centre line is drawn at this
// distance: the trace of a huge, infinite or NaN value (NaN: on the centre
// line) stays a drawable line instead of an integer overflow.
constexpr int kTraceLimit = 1000;

// The window of the signal shown and its level scale.
//   n        sample positions spread over the width (position i at
//            x0 + trunc(i x 500 / n))
//   start    index of the sample shown at position 0
//   total    valid samples in data; positions before 0 or at or after total
//            (or every position when data is null) are drawn at the Y Offset
//            level, without reading data there
//   yRange   level difference between the centre line and the top of the box
//   yOffset  level at the centre line
// A value v is drawn at y0 - trunc((v - yOffset) x 100 / yRange).
struct TraceWindow {
    const double* data = nullptr;
    int total = 0;
    int n = 0;
    int start = 0;
    double yRange = 0.0;
    double yOffset = 0.0;
};

// The points the trace joins, in drawing order.  With at most 500 positions
// every position is a point (n - 1 segments).  With more positions than the
// box has columns, each column x0 .. x0 + 499 gets at most four points: its
// first value, its minimum and maximum (in the order they occur) and its last
// value, so the line still passes through every extreme and through the
// first and last point, and its cost does not grow with n.  A window of 0 or
// 1 positions has no segment.
std::vector<CPoint> WaveformTrace(int x0, int y0, const TraceWindow& window);

// The whole plot.  fs (Hz) is used only for the time labels: label k shows
// k x (n / fs) / 5 + start / fs seconds.  Level labels: yOffset + yRange,
// yOffset + 0.0 (a positive zero for a zero offset) and yOffset - yRange.
void PlotWaveform(CDC* dc, int x0, int y0, double fs, const double* data, int n, double yRange,
                  int start, double yOffset, int total);

// The sample position of a time in seconds at fs Hz: trunc(seconds x fs),
// saturating at the 32-bit limits (NaN gives the lowest), as the monitors
// derive n and start from their scale values.
int SamplePosition(double seconds, double fs);

// A scaled value as a distance above the centre line in whole units: NaN 0,
// otherwise clamped to +/- kTraceLimit and truncated toward zero.
int PlotOffset(double scaled);

// The plot frame's parts for plotters of their own (GENER's).
void DrawPlotBox(CDC* dc, int x0, int y0); // the four sides, current pen
void DrawDottedLine(CDC* dc, COLORREF colour, int x1, int y1, int x2, int y2);
// printf's "%<width>.<precision>e" in the C locale.
CString FormatExp(double v, int width, int precision);

} // namespace sigplot
