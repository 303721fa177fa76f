#include "signals/fft/FftPlot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "fw/core/crt.h"

namespace fftplot {

namespace {

// Coordinates far outside any surface still fit an int after the device
// mapping (a printed page multiplies them by a few units).
constexpr double kFarAway = 1'000'000.0;

int ToCoordinate(double v) {
    if (!(v >= -kFarAway)) return static_cast<int>(-kFarAway); // NaN too
    if (v > kFarAway) return static_cast<int>(kFarAway);
    return static_cast<int>(std::trunc(v));
}

// Right-aligns text in a field of `width` characters, as printf's width.
CString Padded(CString text, int width) {
    if (text.GetLength() < width) text = CString(' ', width - text.GetLength()) + text;
    return text;
}
CString FrequencyLabel(double hz) {
    return Padded(VFormatExp(hz, 2), 4); // "%4.2e"
}
CString DbLabel(double db) {
    return Padded(VFormatFixed(db, 1), 6); // "%6.1f"
}

// The row offset y (-200 .. 0) of a magnitude: y0 - y is where it is drawn.
int RowOf(double magnitude, double dbTop, double dbBottom) {
    const double m = magnitude == 0.0 ? 1e-20 : magnitude;
    const double d = 20.0 * std::log10(m);
    double y;
    if (dbTop == dbBottom)
        y = d >= dbTop ? 0.0 : -kPlotHeight; // a scale of no height: top or bottom edge
    else
        y = std::trunc((d - dbTop) * kPlotHeight / (dbTop - dbBottom));
    if (!(y >= -kPlotHeight)) y = -kPlotHeight; // below the range, or not a number
    if (y > 0.0) y = 0.0;
    return static_cast<int>(y);
}

bool IsRate(double fs) {
    return fs > 0.0 && std::isfinite(fs);
}

// The log axis: x of frequency f relative to x0, for the range fs / N ..
// fs / 2.
struct LogAxis {
    double logDf = 0;
    double span = 0;
    LogAxis(double fs, int n) : logDf(std::log10(fs / n)), span(std::log10(fs * 0.5) - logDf) {}
    int X(double f) const { return ToCoordinate((std::log10(f) - logDf) / span * kPlotWidth); }
};

double PowerOfTen(int exponent) {
    return std::pow(10.0, exponent);
}

// The dB labels and the title, shared by both frames.
void DrawScaleTexts(CDC* dc, int x0, int y0, double fs, int start, const CString& window,
                    double dbTop, double dbBottom, int showTime) {
    dc->TextOut(x0 + 582, y0 + 210, "[Hz]");
    dc->TextOut(x0 - 50, y0 - 40, "[dB]");
    dc->TextOut(x0 - 60, y0 - 10, DbLabel(dbTop));
    dc->TextOut(x0 - 60, y0 + 190, DbLabel(dbBottom));
    dc->TextOut(x0 + 10, y0 - 25, SpectrumTitle(window, start / fs, showTime != 0));
}

void Line(CDC* dc, int xa, int ya, int xb, int yb) {
    dc->MoveTo(xa, ya);
    dc->LineTo(xb, yb);
}

// The six horizontals of the grid (in the pen selected).
void DrawDbGrid(CDC* dc, int x0, int y0) {
    for (int i = 0; i <= 5; ++i)
        Line(dc, x0, y0 + 40 * i, x0 + kPlotWidth, y0 + 40 * i);
}

// The box: top, bottom, left and right edge.
void DrawBox(CDC* dc, int x0, int y0) {
    Line(dc, x0, y0, x0 + kPlotWidth, y0);
    Line(dc, x0, y0 + kPlotHeight, x0 + kPlotWidth, y0 + kPlotHeight);
    Line(dc, x0, y0, x0, y0 + kPlotHeight);
    Line(dc, x0 + kPlotWidth, y0, x0 + kPlotWidth, y0 + kPlotHeight);
}

// Selects a pen for the life of the object and puts the old one back.
class PenScope {
  public:
    PenScope(CDC* dc, int style, COLORREF colour) : m_dc(dc), m_pen(style, 1, colour) {
        m_old = dc->SelectObject(&m_pen);
    }
    ~PenScope() { m_dc->SelectObject(m_old); }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

  private:
    CDC* m_dc;
    CPen m_pen;
    CPen* m_old;
};

} // namespace

CString SpectrumTitle(const CString& window, double seconds, bool showTime) {
    static const struct {
        const char* name;
        const char* title;
    } kTitles[] = {
        {"rect", "Rectangle Window"},
        {"han", "Hanning Window"},
        {"ham", "Hamming Window"},
        {"black", "Blackman Window"},
        {"black-h", "Blackman-Harris Window"},
        {"bart", "Bartlett Window"},
    };
    // Any other name is analysed with the rectangular window.
    CString title = kTitles[0].title;
    for (const auto& t : kTitles)
        if (std::strcmp(window, t.name) == 0) title = t.title;
    if (showTime) title += ", Spectrum at " + FrequencyLabel(seconds) + " [s]";
    return title;
}

void DrawSpectrumFrameLinear(CDC* dc, int x0, int y0, double fs, int start, const CString& window,
                             double fStart, double fEnd, double dbTop, double dbBottom,
                             int showTime) {
    dc->TextOut(x0 - 20, y0 + 210, FrequencyLabel(fStart));
    dc->TextOut(x0 + 236, y0 + 210, FrequencyLabel(fStart + (fEnd - fStart) * 0.5));
    dc->TextOut(x0 + 492, y0 + 210, FrequencyLabel(fEnd));
    DrawScaleTexts(dc, x0, y0, fs, start, window, dbTop, dbBottom, showTime);
    {
        PenScope grid(dc, PS_DOT, kGridColour);
        for (int i = 0; i <= 9; ++i)
            Line(dc, x0 + 51 * i, y0, x0 + 51 * i, y0 + kPlotHeight);
        DrawDbGrid(dc, x0, y0);
    }
    DrawBox(dc, x0, y0);
}

void DrawSpectrumFrameLog(CDC* dc, int x0, int y0, double fs, int start, const CString& window,
                          double dbTop, double dbBottom, int N, int showTime) {
    const bool axis = IsRate(fs) && N >= 4;
    const LogAxis log(axis ? fs : 1.0, axis ? N : 4);
    const double nyq = fs * 0.5;
    // The first label: the smallest power of ten from 1e-6 up (at most 1e16)
    // that is not below a thousandth of the Nyquist frequency.
    int first = -6;
    while (axis && PowerOfTen(first) < nyq / 1000 && first <= 15)
        ++first;
    if (axis)
        for (int e = first; PowerOfTen(e) < nyq; ++e)
            dc->TextOut(x0 + log.X(PowerOfTen(e)) - 15, y0 + 203, FrequencyLabel(PowerOfTen(e)));
    DrawScaleTexts(dc, x0, y0, fs, start, window, dbTop, dbBottom, showTime);
    {
        PenScope grid(dc, PS_DOT, kGridColour);
        // From one decade below the first label: 1 .. 9 times each decade,
        // inside the box only.
        if (axis)
            for (int e = first - 1; PowerOfTen(e) < nyq; ++e)
                for (int i = 1; i <= 9; ++i) {
                    const int x = log.X(i * PowerOfTen(e));
                    if (x > 0 && x < kPlotWidth) Line(dc, x0 + x, y0, x0 + x, y0 + kPlotHeight);
                }
        DrawDbGrid(dc, x0, y0);
    }
    DrawBox(dc, x0, y0);
}

void PlotSpectrumLinear(CDC* dc, int x0, int y0, double fs, double fStart, double fEnd,
                        double dbTop, double dbBottom, const double* mag, int N) {
    if (!IsRate(fs) || !mag || N < 2) return;
    const double kS = N * fStart / fs;
    const double kE = N * fEnd / fs;
    if (!std::isfinite(kS) || !std::isfinite(kE) || !(kE > kS)) return;
    const double px = kPlotWidth / (kE - kS);
    const double k0 = std::trunc(kS);
    const double k1 = std::trunc(kE);
    // Segment k joins bins k and k + 1; only those with both bins in
    // 0 .. N-1 are drawn, so the loop runs over at most N - 1 of them.
    const long long first = static_cast<long long>(std::max(k0, 0.0));
    const long long last = static_cast<long long>(std::min(k1 - 1, static_cast<double>(N - 2)));
    PenScope trace(dc, PS_SOLID, kTraceColour);
    for (long long k = first; k <= last; ++k) {
        const double c = static_cast<double>(k) - k0;
        Line(dc, ToCoordinate(x0 + c * px), y0 - RowOf(mag[k], dbTop, dbBottom),
             ToCoordinate(x0 + (c + 1) * px), y0 - RowOf(mag[k + 1], dbTop, dbBottom));
    }
}

void PlotSpectrumLog(CDC* dc, int x0, int y0, double fs, double dbTop, double dbBottom,
                     const double* mag, int N) {
    if (!IsRate(fs) || !mag || N < 4) return;
    const LogAxis log(fs, N);
    const double df = fs / N;
    PenScope trace(dc, PS_SOLID, kTraceColour);
    for (int k = 1; k <= N / 2 - 1; ++k) {
        const int x = x0 + log.X(k * df);
        const int y = y0 - RowOf(mag[k], dbTop, dbBottom);
        if (k == 1)
            dc->MoveTo(x, y);
        else
            dc->LineTo(x, y);
    }
}

void DrawSpectrum(CDC* dc, int x0, int y0, const SpectrumScale& s, const double* mag, int N) {
    const int showTime = s.showTime ? 1 : 0;
    if (s.logAxis) {
        DrawSpectrumFrameLog(dc, x0, y0, s.fs, s.start, s.window, s.dbTop, s.dbBottom, N, showTime);
        PlotSpectrumLog(dc, x0, y0, s.fs, s.dbTop, s.dbBottom, mag, N);
    } else {
        DrawSpectrumFrameLinear(dc, x0, y0, s.fs, s.start, s.window, s.fStart, s.fEnd, s.dbTop,
                                s.dbBottom, showTime);
        PlotSpectrumLinear(dc, x0, y0, s.fs, s.fStart, s.fEnd, s.dbTop, s.dbBottom, mag, N);
    }
}

} // namespace fftplot
