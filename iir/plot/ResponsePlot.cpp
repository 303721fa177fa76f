#include "iir/plot/ResponsePlot.h"

#include <cmath>

#include "fw/core/crt.h"
#include "fw/gdi/gdi.h"

namespace {

// A pen made for one step of the drawing; the caller's pen comes back when
// the step ends.
class StepPen {
  public:
    StepPen(CDC* dc, int style, COLORREF colour) : m_dc(dc), m_pen(style, 1, colour) {
        m_old = dc->SelectObject(&m_pen);
    }
    ~StepPen() {
        m_dc->SelectObject(m_old);
        m_pen.DeleteObject();
    }
    StepPen(const StepPen&) = delete;
    StepPen& operator=(const StepPen&) = delete;

  private:
    CDC* m_dc;
    CPen m_pen;
    CPen* m_old;
};

// trunc(v) as a pixel offset: saturating, NaN as 0 (the caller decides what a
// NaN stands for before it gets here).
int Pixel(double v) {
    if (std::isnan(v)) return 0;
    return DoubleToInt32(v);
}

void Text(CDC* dc, int x, int y, const CString& s) {
    dc->TextOut(x, y, s);
}

CString Format(const char* fmt, double v) {
    CString s;
    s.Format(fmt, v);
    return s;
}

// "%4.2e" as the old runtime printed it, with a three-digit exponent where
// it needs one.
CString FormatFrequency(double v) {
    return Format("%4.2e", v);
}

void DrawGrid(CDC* dc, int x, int y) {
    for (int k = 0; k <= 8; ++k) {
        dc->MoveTo(x, y + 30 * k);
        dc->LineTo(x + 400, y + 30 * k);
    }
}

void VerticalLine(CDC* dc, int x, int y) {
    dc->MoveTo(x, y);
    dc->LineTo(x, y + 240);
}

void DrawPhase(CDC* dc, int x, int y, const double* phase, bool clip) {
    StepPen pen(dc, PS_SOLID, RGB(0, 255, 0));
    const double xs = 400.0 / kResponsePoints;
    for (int k = 0; k < kResponsePoints; ++k) {
        const double v = std::isnan(phase[k]) ? 0.0 : phase[k];
        int p = Pixel(v * 38.19721860586518);
        if (clip) p = std::min(120, std::max(-120, p));
        const int px = x + Pixel(k * xs);
        if (k == 0)
            dc->MoveTo(px, y + 120 - p);
        else
            dc->LineTo(px, y + 120 - p);
    }
    dc->MoveTo(x + 260, y - 30);
    dc->LineTo(x + 290, y - 30);
}

void DrawGain(CDC* dc, int x, int y, double range, double top, const double* gainDb) {
    StepPen pen(dc, PS_SOLID, RGB(255, 0, 0));
    const double xs = 400.0 / kResponsePoints;
    const double ys = 160.0 / range;
    for (int k = 0; k < kResponsePoints; ++k) {
        const double g = gainDb[k];
        // Minus infinity, NaN and anything below the bottom lie on the bottom
        // edge; far above the top is kept within reach of the pixel range.
        double q = std::isnan(g) ? -240.0 : (g - top) * 1.5 * ys;
        if (!(q >= -240.0)) q = -240.0;
        if (q > 1e6) q = 1e6;
        const int px = x + Pixel(k * xs);
        const int py = y - Pixel(q);
        if (k == 0)
            dc->MoveTo(px, py);
        else
            dc->LineTo(px, py);
    }
    dc->MoveTo(x + 140, y - 30);
    dc->LineTo(x + 170, y - 30);
}

void DrawFrame(CDC* dc, int x, int y) {
    dc->MoveTo(x, y);
    dc->LineTo(x + 400, y);
    dc->MoveTo(x, y + 240);
    dc->LineTo(x + 400, y + 240);
    dc->MoveTo(x, y);
    dc->LineTo(x, y + 240);
    dc->MoveTo(x + 400, y);
    dc->LineTo(x + 400, y + 240);
}

void DrawCommonTexts(CDC* dc, int x, int y, double range, double top) {
    Text(dc, x + 100, y - 40, "Gain");
    Text(dc, x - 40, y - 40, "[dB]");
    const char* fmt = range >= 28 ? "%4.0f" : range >= 2.8 ? "%5.1f" : "%5.2f";
    const double ys = 160.0 / range;
    for (int m = 0; m <= 8; ++m)
        Text(dc, x - 45, y + 30 * m - 10, Format(fmt, top - 20 * m / ys));
    Text(dc, x + 210, y - 40, "Phase");
    Text(dc, x + 410, y - 40, "[rad]");
    Text(dc, x + 410, y - 12, "  pi ");
    Text(dc, x + 410, y + 48, " pi/2");
    Text(dc, x + 410, y + 108, "   0 ");
    Text(dc, x + 410, y + 168, "-pi/2");
    Text(dc, x + 410, y + 226, " -pi ");
}

// A range of zero (or not a number) would divide by zero: the axis then
// shows 1 dB, so the drawing stays defined.
double UsableRange(double gainRangeDb) {
    const double r = std::fabs(gainRangeDb);
    return r > 0 && std::isfinite(r) ? r : 1.0;
}

} // namespace

void DrawResponseLinear(CDC* dc, int x, int y, double /*fs*/, double fstart, double fend,
                        double gainRangeDb, double gainTopDb, const double* gainDb,
                        const double* phase) {
    const double range = UsableRange(gainRangeDb);
    {
        StepPen grid(dc, PS_DOT, RGB(100, 100, 100));
        DrawGrid(dc, x, y);
        for (int k = 0; k <= 10; ++k)
            VerticalLine(dc, x + 40 * k, y);
    }
    DrawPhase(dc, x, y, phase, true);
    DrawGain(dc, x, y, range, gainTopDb, gainDb);
    DrawFrame(dc, x, y);
    DrawCommonTexts(dc, x, y, range, gainTopDb);
    Text(dc, x - 20, y + 250, FormatFrequency(fstart));
    Text(dc, x + 180, y + 250, FormatFrequency((fstart + fend) / 2));
    Text(dc, x + 380, y + 250, FormatFrequency(fend));
    Text(dc, x + 460, y + 250, "[Hz]");
}

void DrawResponseLog(CDC* dc, int x, int y, double fs, double fstart, double gainRangeDb,
                     double gainTopDb, const double* gainDb, const double* phase) {
    const double range = UsableRange(gainRangeDb);
    const double f0 = fstart == 0 ? (fs / 2) / 1000 : fstart;
    const double fend = 1000 * f0;
    // A start that is not a positive number has no logarithmic axis: the box,
    // the curves and the gain labels are drawn, the decades are not.
    const bool axis = f0 > 0 && std::isfinite(f0);
    {
        StepPen grid(dc, PS_DOT, RGB(100, 100, 100));
        DrawGrid(dc, x, y);
        if (axis) {
            double d = 0.000001;
            while (d < f0 && d <= 1e15)
                d *= 10;
            for (double D = d / 10; D < fend; D *= 10)
                for (int m = 1; m <= 9; ++m) {
                    const int xg = Pixel(400 * std::log10(m * D / f0) / std::log10(fend / f0));
                    if (xg > 0 && xg < 400) VerticalLine(dc, x + xg, y);
                }
        }
    }
    DrawPhase(dc, x, y, phase, false);
    DrawGain(dc, x, y, range, gainTopDb, gainDb);
    DrawFrame(dc, x, y);
    DrawCommonTexts(dc, x, y, range, gainTopDb);
    if (axis) {
        double P = 0.000001;
        while (P < f0 && P <= 1e16)
            P *= 10;
        for (; P < fend; P *= 10) {
            const int px = Pixel(400 * std::log10(P / f0) / std::log10(fend / f0));
            Text(dc, x + px - 15, y + 243, FormatFrequency(P));
        }
    }
    Text(dc, x + 460, y + 243, "[Hz]");
}
