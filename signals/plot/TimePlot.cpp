/*
 * Turns a window of samples into a polyline and draws it inside a labelled box. Times become
 * sample positions, positions become columns, and values become clamped distances from the centre
 * line, which are subtracted from y0 because y grows downward. A short window gives one point per
 * position; a longer one is first gathered into per-column summaries, then joined with collinear
 * points merged. Everything lives in locals, so calls share no state beyond the DC they are given.
 */
#include "signals/plot/TimePlot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "fw/core/crt.h"

namespace sigplot {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(100, 100, 100);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// What one column of the box shows when it holds several positions.
struct Column {
    bool used = false;
    int first = 0, last = 0;
    int low = 0, high = 0;
    long long lowAt = 0, highAt = 0; // the order in which the extremes came
};

void Add(Column& c, int y, long long order) {
    if (!c.used) {
        // The first value of a column fills all four roles, so low and high need no sentinel start
        // values.
        c = Column{true, y, y, y, y, order, order};
        return;
    }
    c.last = y;
    // The strict comparison keeps the earliest position of an equal extreme.
    if (y < c.low) c.low = y, c.lowAt = order;
    if (y > c.high) c.high = y, c.highAt = order;
}

void Push(std::vector<CPoint>& pts, CPoint p) {
    // A zero-length segment draws nothing.
    if (pts.empty() || pts.back() != p) pts.push_back(p);
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Push for the long window: a point that carries the last segment on in the
// same direction replaces its end (the same pixels, fewer segments).
void Extend(std::vector<CPoint>& pts, CPoint p) {
    const size_t k = pts.size();
    if (k >= 2 && pts[k - 1] != p) {
        // After (10, 5) and (10, 8), the point (10, 12) replaces (10, 8); (10, 3) is appended
        // instead, because turning back would otherwise lose the peak at 8.
        const CPoint a = pts[k - 2], b = pts[k - 1];
        const bool alongY = a.x == b.x && b.x == p.x && Sign(b.y - a.y) == Sign(p.y - b.y);
        const bool alongX = a.y == b.y && b.y == p.y && Sign(b.x - a.x) == Sign(p.x - b.x);
        if (alongX || alongY) {
            pts[k - 1] = p;
            return;
        }
    }
    Push(pts, p);
}

} // namespace

int SamplePosition(double seconds, double fs) {
    // At 22050 Hz, 0.01 s is 220.5 and gives position 220.
    return DoubleToInt32(std::trunc(seconds * fs));
}

int PlotOffset(double scaled) {
    // NaN must be caught first: clamp would pass it through, and its conversion to int is
    // undefined.
    if (std::isnan(scaled)) return 0;
    return static_cast<int>(std::trunc(std::clamp<double>(scaled, -kTraceLimit, kTraceLimit)));
}

std::vector<CPoint> WaveformTrace(int x0, int y0, const TraceWindow& w) {
    std::vector<CPoint> pts;
    const long long n = w.n;
    if (n < 2) return pts;
    // With yRange 2 the factor is 50, so a value 1 above yOffset lies 50 units up. A yRange of 0
    // makes the factor infinite, and PlotOffset bounds the result.
    const double factor = 100.0 / w.yRange;
    const double step = static_cast<double>(kPlotWidth) / static_cast<double>(n);
    // Positions [lo, hi) show samples; the others lie on the centre line.
    const long long total = w.data ? std::max(w.total, 0) : 0;
    // start is widened before it is negated, so the lowest int does not overflow. With start -100,
    // total 300 and n 1000, lo is 100 and hi is 400.
    const long long lo = std::clamp<long long>(-static_cast<long long>(w.start), 0, n);
    // Using lo as the lower bound keeps the range empty, not reversed, when the window begins past
    // the last sample.
    const long long hi = std::clamp<long long>(total - w.start, lo, n);
    auto offsetAt = [&](long long i) {
        return i >= lo && i < hi ? PlotOffset((w.data[w.start + i] - w.yOffset) * factor) : 0;
    };
    auto columnOf = [&](long long i) {
        // The limit keeps the result a valid index into cols even if rounding of step carries the
        // last position to 500.
        return std::min(static_cast<int>(static_cast<double>(i) * step), kPlotWidth - 1);
    };

    if (n <= kPlotWidth) {
        for (long long i = 0; i < n; ++i)
            Push(pts, CPoint(x0 + columnOf(i), y0 - offsetAt(i)));
        return pts;
    }
    // More positions than columns: neighbouring positions are at most one
    // column apart, so every column in a run of positions holds one.
    std::array<Column, kPlotWidth> cols{};
    long long order = 0;
    // Works by column, not by position, so a huge window mostly outside the data costs at most 500
    // steps here. order then counts columns, which is enough because only its sequence matters.
    auto level = [&](long long from, long long to) { // positions on the centre line
        if (from >= to) return;
        for (int c = columnOf(from); c <= columnOf(to - 1); ++c)
            Add(cols[c], 0, order++);
    };
    level(0, lo);
    for (long long i = lo; i < hi; ++i)
        Add(cols[columnOf(i)], offsetAt(i), order++);
    level(hi, n);
    for (int c = 0; c < kPlotWidth; ++c) {
        const Column& col = cols[c];
        if (!col.used) continue;
        const int x = x0 + c;
        Extend(pts, CPoint(x, y0 - col.first));
        // Offsets 3, 9, -2, 4 in one column have their high before their low, so the line runs 3,
        // 9, -2, 4. Where values coincide, Extend drops the repeated points.
        const bool lowFirst = col.lowAt <= col.highAt;
        Extend(pts, CPoint(x, y0 - (lowFirst ? col.low : col.high)));
        Extend(pts, CPoint(x, y0 - (lowFirst ? col.high : col.low)));
        Extend(pts, CPoint(x, y0 - col.last));
    }
    return pts;
}

void DrawPlotBox(CDC* dc, int x0, int y0) {
    const int top = y0 - kPlotHalfHeight, bottom = y0 + kPlotHalfHeight, right = x0 + kPlotWidth;
    dc->MoveTo(x0, top);
    dc->LineTo(right, top);
    dc->MoveTo(x0, bottom);
    dc->LineTo(right, bottom);
    dc->MoveTo(x0, top);
    dc->LineTo(x0, bottom);
    dc->MoveTo(right, top);
    dc->LineTo(right, bottom);
}

void DrawDottedLine(CDC* dc, COLORREF colour, int x1, int y1, int x2, int y2) {
    CPen pen(PS_DOT, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    // The old pen is put back before the local one is destroyed, since GDI does not delete a pen
    // still selected into a DC.
    dc->SelectObject(old);
}

CString FormatExp(double v, int width, int precision) {
    CString s = VFormatExp(v, precision);
    // width is a minimum: longer text is kept whole, never cut.
    while (s.GetLength() < width)
        s = " " + s;
    return s;
}

void PlotWaveform(CDC* dc, int x0, int y0, double fs, const double* data, int n, double yRange,
                  int start, double yOffset, int total) {
    const int top = y0 - kPlotHalfHeight, bottom = y0 + kPlotHalfHeight, right = x0 + kPlotWidth;
    DrawPlotBox(dc, x0, y0);
    DrawDottedLine(dc, kBlack, x0, y0, right, y0);
    for (int i = 500; i <= 2000; i += 500)
        DrawDottedLine(dc, kGrey, x0 + i / 5, top, x0 + i / 5, bottom);
    DrawDottedLine(dc, kGrey, x0, y0 - 50, right, y0 - 50);
    DrawDottedLine(dc, kGrey, x0, y0 + 50, right, y0 + 50);

    const std::vector<CPoint> trace =
        WaveformTrace(x0, y0, TraceWindow{data, total, n, start, yRange, yOffset});
    // An empty or single-point trace has no segment, and trace[0] may not exist; the labels are
    // still drawn.
    if (trace.size() >= 2) {
        CPen blue(PS_SOLID, 1, kBlue);
        CPen* old = dc->SelectObject(&blue);
        dc->MoveTo(trace[0]);
        for (size_t i = 1; i < trace.size(); ++i)
            dc->LineTo(trace[i]);
        dc->SelectObject(old);
    }

    // With n 22050, start 11025 and fs 22050, span is 1 and t0 is 0.5, so the labels run from 0.5
    // to 1.5 in steps of 0.2.
    const double span = n / fs, t0 = start / fs;
    for (int k = 0; k <= 5; ++k)
        dc->TextOut(x0 + 100 * k - 30, y0 + 115, FormatExp(k * span / 5.0 + t0, 5, 3));
    dc->TextOut(x0 + 550, y0 + 115, CString("[s]"));
    dc->TextOut(x0 - 80, y0 - 110, FormatExp(yOffset + yRange, 4, 1));
    dc->TextOut(x0 - 80, y0 - 10, FormatExp(yOffset + 0.0, 4, 1));
    dc->TextOut(x0 - 80, y0 + 90, FormatExp(yOffset - yRange, 4, 1));
}

} // namespace sigplot
