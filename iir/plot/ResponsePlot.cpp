/*
 * Draws the response picture in layers: dotted grid, phase, gain, frame, then texts. Later layers
 * cover earlier ones, so the gain curve lies over the phase curve. Pixel offsets come from the
 * iirdsp functions, and this code adds the box corner and selects the pens. Points are spaced by
 * index, not by frequency, so the caller must have sampled the arrays over the same axis that the
 * labels show.
 */
#include "iir/plot/ResponsePlot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "fw/gdi/gdi.h"
#include "iir/dsp/ResponsePlot.h"

namespace {

// A pen made for one step of the drawing; the caller's pen comes back when
// the step ends.
class StepPen {
  public:
    StepPen(CDC* dc, int style, COLORREF colour) : m_dc(dc), m_pen(style, 1, colour) {
        m_old = dc->SelectObject(&m_pen);
    }
    ~StepPen() {
        // The old pen must go back first, because GDI does not delete a pen that is still selected
        // into a device context.
        m_dc->SelectObject(m_old);
        m_pen.DeleteObject();
    }
    // A copy would restore the old pen and delete the same pen a second time.
    StepPen(const StepPen&) = delete;
    StepPen& operator=(const StepPen&) = delete;

  private:
    CDC* m_dc;
    CPen m_pen;
    CPen* m_old;
};

// A gain far above the top is drawn at most this far above the box, so the
// coordinates stay well inside what the raster computes with.
constexpr int kFarAbove = 1000000;

void DrawGrid(CDC* dc, int x, int y) {
    for (int k = 0; k <= 8; ++k) {
        // Eight steps of 30 pixels fill the 240-pixel height, so each line matches one of the nine
        // gain labels.
        dc->MoveTo(x, y + 30 * k);
        dc->LineTo(x + 400, y + 30 * k);
    }
}

void VerticalLine(CDC* dc, int x, int y) {
    dc->MoveTo(x, y);
    dc->LineTo(x, y + 240);
}

void DrawCurve(CDC* dc, int x, int y, COLORREF colour, int legendX,
               const std::function<int(int k)>& pointY) {
    StepPen pen(dc, PS_SOLID, colour);
    for (int k = 0; k < kResponsePoints; ++k) {
        const int px = x + iirdsp::PlotPointX(k, kResponsePoints);
        const int py = y + pointY(k);
        if (k == 0)
            dc->MoveTo(px, py);
        else
            dc->LineTo(px, py);
    }
    // The legend stroke is drawn while the curve's pen is still selected, which gives it the
    // curve's colour. It sits above the box, to the right of the matching "Gain" or "Phase" text.
    dc->MoveTo(x + legendX, y - 30);
    dc->LineTo(x + legendX + 30, y - 30);
}

void DrawPhase(CDC* dc, int x, int y, const double* phase, bool clip) {
    DrawCurve(dc, x, y, RGB(0, 255, 0), 260,
              [&](int k) { return iirdsp::PhasePointY(phase[k], clip); });
}

void DrawGain(CDC* dc, int x, int y, double range, double top, const double* gainDb) {
    DrawCurve(dc, x, y, RGB(255, 0, 0), 140, [&](int k) {
        // GainPointY limits only the bottom. With top 0, range 0.001 and a gain of 100 dB it
        // returns -24000000, which is held here at -1000000.
        return std::max(iirdsp::GainPointY(gainDb[k], top, range), -kFarAbove);
    });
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

void Text(CDC* dc, int x, int y, const std::string& s) {
    dc->TextOut(x, y, CString(s.c_str()));
}

void DrawCommonTexts(CDC* dc, int x, int y, double range, double top) {
    Text(dc, x + 100, y - 40, "Gain");
    Text(dc, x - 40, y - 40, "[dB]");
    for (int m = 0; m <= 8; ++m)
        Text(dc, x - 45, y + 30 * m - 10, iirdsp::GainLabelText(m, top, range));
    Text(dc, x + 210, y - 40, "Phase");
    Text(dc, x + 410, y - 40, "[rad]");
    Text(dc, x + 410, y - 12, "  pi ");
    // The labels stand about 60 pixels apart, which is pi/2 at the 120 pixels per pi of
    // PhasePointY; 0 rad lies at y + 120.
    Text(dc, x + 410, y + 48, " pi/2");
    Text(dc, x + 410, y + 108, "   0 ");
    Text(dc, x + 410, y + 168, "-pi/2");
    Text(dc, x + 410, y + 226, " -pi ");
}

// A range of zero (or not a number) would divide by zero: the axis then
// shows 1 dB, so the drawing stays defined.
double UsableRange(double gainRangeDb) {
    const double r = std::fabs(gainRangeDb);
    // The comparison is false for a NaN, and an infinite range also falls back to 1.
    return r > 0 && std::isfinite(r) ? r : 1.0;
}

} // namespace

void DrawResponseLinear(CDC* dc, int x, int y, double /*fs*/, double fstart, double fend,
                        double gainRangeDb, double gainTopDb, const double* gainDb,
                        const double* phase) {
    const double range = UsableRange(gainRangeDb);
    {
        // The inner block ends the grid pen's life before the curves. Without it the frame would
        // be drawn with the dotted grey pen instead of the caller's.
        StepPen grid(dc, PS_DOT, RGB(100, 100, 100));
        DrawGrid(dc, x, y);
        for (int k = 0; k <= 10; ++k)
            VerticalLine(dc, x + 40 * k, y);
    }
    DrawPhase(dc, x, y, phase, true);
    DrawGain(dc, x, y, range, gainTopDb, gainDb);
    DrawFrame(dc, x, y);
    DrawCommonTexts(dc, x, y, range, gainTopDb);
    Text(dc, x - 20, y + 250, iirdsp::FrequencyLabelText(fstart));
    Text(dc, x + 180, y + 250, iirdsp::FrequencyLabelText((fstart + fend) / 2));
    Text(dc, x + 380, y + 250, iirdsp::FrequencyLabelText(fend));
    Text(dc, x + 460, y + 250, "[Hz]");
}

void DrawResponseLog(CDC* dc, int x, int y, double fs, double fstart, double gainRangeDb,
                     double gainTopDb, const double* gainDb, const double* phase) {
    const double range = UsableRange(gainRangeDb);
    {
        StepPen grid(dc, PS_DOT, RGB(100, 100, 100));
        DrawGrid(dc, x, y);
        for (int gx : iirdsp::LogGridLineX(fs, fstart))
            VerticalLine(dc, x + gx, y);
    }
    // The phase is not clamped here, so values beyond pi in magnitude run outside the box.
    DrawPhase(dc, x, y, phase, false);
    DrawGain(dc, x, y, range, gainTopDb, gainDb);
    DrawFrame(dc, x, y);
    DrawCommonTexts(dc, x, y, range, gainTopDb);
    for (const iirdsp::LogAxisLabel& label : iirdsp::LogAxisLabels(fs, fstart))
        Text(dc, x + label.x, y + 243, label.text);
    Text(dc, x + 460, y + 243, "[Hz]");
}
