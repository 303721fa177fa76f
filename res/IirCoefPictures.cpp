// The pictures of the coefficient IIR parts' and the equalisers' dialogs,
// drawn by code: the transfer functions with their block diagrams, and the
// equalisers' gain sketches.
#include <cmath>
#include <string>
#include <vector>

#include "fw/gdi/CDC.h"
#include "fw/gdi/GdiObjects.h"
#include "res/IirCoefDialogs.h"

namespace {

// A drawing on a new white surface, black pen and Arial 8 text selected.
class Sketch {
  public:
    Sketch(int width, int height, bool colour)
        : m_surface(std::make_shared<fw::Surface>(
              width, height, colour ? fw::Surface::Format::Color32 : fw::Surface::Format::Mono1,
              colour ? 0xFFFFFFu : 1u)) {
        m_dc.Attach(m_surface.get());
        m_font.CreatePointFont(80, "Arial");
        m_small.CreatePointFont(60, "Arial");
        m_oldFont = m_dc.SelectObject(&m_font);
        m_oldPen = m_dc.SelectObject(&m_pen);
        m_dc.SetBkMode(TRANSPARENT);
        m_dc.SetTextColor(RGB(0, 0, 0));
    }
    ~Sketch() {
        m_dc.SelectObject(m_oldFont);
        m_dc.SelectObject(m_oldPen);
        m_dc.Detach();
    }
    CDC& dc() { return m_dc; }
    std::shared_ptr<fw::Surface> Picture() { return m_surface; }

    void Line(int x0, int y0, int x1, int y1) {
        m_dc.MoveTo(x0, y0);
        m_dc.LineTo(x1, y1);
    }
    // A line ending in an arrow head at (x1, y1).
    void Arrow(int x0, int y0, int x1, int y1) {
        Line(x0, y0, x1, y1);
        const double a = std::atan2(y1 - y0, x1 - x0);
        for (double side : {0.45, -0.45})
            Line(x1, y1, x1 - static_cast<int>(std::lround(6 * std::cos(a + side))),
                 y1 - static_cast<int>(std::lround(6 * std::sin(a + side))));
    }
    void Box(int x, int y, int cx, int cy) {
        const POINT p[] = {{x, y}, {x + cx, y}, {x + cx, y + cy}, {x, y + cy}, {x, y}};
        m_dc.Polyline(p, 5);
    }
    // Text whose top-left corner, or (centred) whose centre, is at (x, y).
    void Text(int x, int y, const std::string& text) { m_dc.TextOut(x, y, text.c_str()); }
    void Centred(int x, int y, const std::string& text) {
        const CSize e = m_dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
        Text(x - e.cx / 2, y - e.cy / 2, text);
    }
    // base followed by a raised exponent; returns the x after it.
    int Power(int x, int y, const std::string& base, const std::string& exponent) {
        Text(x, y, base);
        x += m_dc.GetTextExtent(base.c_str(), static_cast<int>(base.size())).cx;
        m_dc.SelectObject(&m_small);
        Text(x, y - 4, exponent);
        x += m_dc.GetTextExtent(exponent.c_str(), static_cast<int>(exponent.size())).cx;
        m_dc.SelectObject(&m_font);
        return x;
    }
    void Circle(int x, int y, int r) {
        m_dc.SelectStockObject(NULL_BRUSH);
        m_dc.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
    }
    // A summing node: a circle with a plus.
    void Sum(int x, int y) {
        Circle(x, y, 7);
        Line(x - 4, y, x + 5, y);
        Line(x, y - 4, x, y + 5);
    }
    void Delay(int x, int y) {
        Box(x - 11, y - 7, 22, 14);
        Power(x - 8, y - 6, "z", "-1");
    }
    void Pen(COLORREF colour, int width = 1) {
        m_dc.SelectObject(m_oldPen);
        m_colourPen.DeleteObject();
        m_colourPen.CreatePen(PS_SOLID, width, colour);
        m_dc.SelectObject(&m_colourPen);
    }

  private:
    std::shared_ptr<fw::Surface> m_surface;
    CDC m_dc;
    CFont m_font, m_small;
    CPen m_pen{PS_SOLID, 1, RGB(0, 0, 0)};
    CPen m_colourPen;
    CFont* m_oldFont = nullptr;
    CPen* m_oldPen = nullptr;
};

// The fraction "(a0 + a1 z^-1 + a2 z^-2) / (1 + b1 z^-1 + b2 z^-2)" after
// lead, its bar at y.
void TransferFunction(Sketch& s, int x, int y, const std::string& lead) {
    s.Text(x, y - 7, lead);
    x += s.dc().GetTextExtent(lead.c_str(), static_cast<int>(lead.size())).cx + 4;
    auto row = [&s](int x0, int y0, const char* c0, const char* c1, const char* c2) {
        int px = x0;
        s.Text(px, y0, c0);
        px += s.dc().GetTextExtent(c0, static_cast<int>(std::string(c0).size())).cx;
        px = s.Power(px, y0, std::string(" + ") + c1 + " z", "-1");
        return s.Power(px, y0, std::string(" + ") + c2 + " z", "-2");
    };
    const int right = row(x, y - 16, "a0", "a1", "a2");
    row(x + 6, y + 3, "1", "b1", "b2");
    s.Line(x, y, right + 2, y);
}

// A direct form with `taps` delays on each side: x[n] down a chain of unit
// delays on the left, each tap weighted a0, a1, ... into the summing column,
// whose output y[n] goes down a chain of unit delays on the right weighted
// -b1, -b2, ... back into it.  rows of `step` pixels from y0.
void DirectForm(Sketch& s, int x0, int y0, int width, int step, int taps) {
    const int xIn = x0 + 22, xSum = x0 + width / 2, xOut = x0 + width - 22;
    s.Text(x0, y0 - 6, "x[n]");
    s.Text(x0 + width - 22, y0 - 18, "y[n]");
    s.Line(x0 + 18, y0, xIn, y0);
    for (int k = 0; k <= taps; ++k) {
        const int y = y0 + k * step;
        if (k > 0) {
            // Delays between the rows, on both chains.
            s.Line(xIn, y - step, xIn, y - step + 3);
            s.Delay(xIn, y - step / 2);
            s.Line(xIn, y - step / 2 + 7, xIn, y);
            s.Line(xOut, y - step, xOut, y - step + 3);
            s.Delay(xOut, y - step / 2);
            s.Line(xOut, y - step / 2 + 7, xOut, y);
            s.Arrow(xOut, y, xSum + 8, y);
            s.Text(xSum + 16, y - 12, "-b" + std::to_string(k));
        }
        s.Arrow(xIn, y, xSum - 8, y);
        s.Text(xIn + 8, y - 12, "a" + std::to_string(k));
        s.Sum(xSum, y);
        if (k > 0) s.Arrow(xSum, y - 7, xSum, y - step + 7);
    }
    s.Arrow(xSum + 7, y0, xOut + 16, y0);
    s.Line(xOut, y0, xOut, y0 + 3);
}

std::shared_ptr<fw::Surface> DrawBiquad() {
    Sketch s(244, 165, false);
    TransferFunction(s, 8, 22, "H(z) =");
    DirectForm(s, 20, 62, 200, 46, 2);
    return s.Picture();
}

std::shared_ptr<fw::Surface> DrawBiquad8() {
    Sketch s(455, 173, false);
    TransferFunction(s, 70, 30, "H1(z) ... H8(z) =");
    // The eight sections in series.
    const int y = 118;
    s.Text(6, y - 7, "x[n]");
    int x = 32;
    for (int k = 1; k <= 8; ++k) {
        s.Arrow(x, y, x + 12, y);
        s.Box(x + 12, y - 12, 34, 24);
        s.Centred(x + 29, y, "H" + std::to_string(k) + "(z)");
        x += 46;
    }
    s.Arrow(x, y, x + 14, y);
    s.Text(x + 18, y - 7, "y[n]");
    s.Text(80, 148, "eight second-order sections in series, H1 first");
    return s.Picture();
}

// The ninth-order direct form, left to right: x[n] along a chain of nine
// unit delays at the top, each of its ten taps weighted a0 .. a9 down into
// the summing line; the sum's adder on the right gives y[n], which runs back
// left along nine unit delays at the bottom, each tap weighted -b1 .. -b9 up
// into the summing line.
std::shared_ptr<fw::Surface> DrawIirFil() {
    Sketch s(300, 170, false);
    constexpr int kTop = 28, kBus = 89, kBottom = 150, kStep = 26, kIn = 20, kOut = 284;
    s.Text(0, kTop - 20, "x[n]");
    for (int k = 0; k <= 9; ++k) {
        const int x = kIn + kStep * k;
        if (k < 9) {
            s.Line(x, kTop, x + 3, kTop);
            s.Delay(x + kStep / 2, kTop);
            s.Line(x + kStep - 3, kTop, x + kStep, kTop);
        }
        s.Arrow(x, kTop, x, kBus - 3);
        s.Text(x + 2, kTop + 12, "a" + std::to_string(k));
    }
    for (int k = 1; k <= 9; ++k) {
        const int x = kOut - kStep * k;
        s.Line(x + kStep, kBottom, x + kStep - 3, kBottom);
        s.Delay(x + kStep / 2, kBottom);
        s.Line(x + 3, kBottom, x, kBottom);
        s.Arrow(x, kBottom, x, kBus + 3);
        s.Text(x + 2, kBottom - 24, "-b" + std::to_string(k));
    }
    s.Arrow(kIn, kBus, kOut - 8, kBus);
    s.Sum(kOut, kBus);
    s.Line(kOut, kBus + 7, kOut, kBottom);
    s.Text(kOut - 16, kBottom + 6, "y[n]");
    return s.Picture();
}

// The gain sketch of an equaliser: axes with [dB] and [Hz], the marks, the
// title and the curve (gain over a log-like frequency axis).
enum class Curve { LowShelf, HighShelf, Peaking, Notch };

std::shared_ptr<fw::Surface> DrawGainSketch(Curve curve, const char* title) {
    Sketch s(170, 140, true);
    constexpr int kLeft = 30, kRight = 160, kTop = 34, kBottom = 120, kFc = 95;
    const bool shelf = curve == Curve::LowShelf || curve == Curve::HighShelf;
    const bool dip = curve == Curve::Notch;
    // The notch falls from 0 dB at the top; the others rise from 0 dB
    // near the bottom to G.
    const int zeroY = dip ? kTop + 10 : 100, markY = dip ? kBottom - 2 : kTop;
    const int halfY = (zeroY + markY) / 2;
    s.Centred(85, 8, title);
    s.Arrow(kLeft, kBottom + 4, kLeft, kTop - 12);
    s.Arrow(kLeft, zeroY, kRight + 4, zeroY);
    s.Text(2, kTop - 20, "[dB]");
    s.Text(kRight - 16, zeroY + 4, "[Hz]");
    s.Text(kFc - 4, dip ? kBottom + 2 : zeroY + 4, "fc");
    s.Text(kLeft - 8, zeroY - 6, "0");
    if (!dip) s.Text(kLeft - 12, markY - 6, "G");
    if (shelf) s.Text(kLeft - 24, halfY - 6, "G/2");
    // Dotted guides to the marks.
    CPen guide(PS_DOT, 1, RGB(128, 128, 128));
    CPen* old = s.dc().SelectObject(&guide);
    s.Line(kFc, zeroY, kFc, shelf ? halfY : markY);
    if (shelf) s.Line(kLeft, halfY, kFc, halfY);
    if (!dip) s.Line(kLeft, markY, kRight, markY);
    s.dc().SelectObject(old);

    s.Pen(RGB(255, 0, 0), 2);
    std::vector<POINT> points;
    for (int x = kLeft + 1; x <= kRight; ++x) {
        const double u = (x - kFc) / 14.0; // frequency about fc
        double g = 0.0;                    // 0 at 0 dB, 1 at the mark
        switch (curve) {
        case Curve::LowShelf:
            g = 1.0 / (1.0 + std::exp(u));
            break;
        case Curve::HighShelf:
            g = 1.0 / (1.0 + std::exp(-u));
            break;
        case Curve::Peaking:
            g = std::exp(-u * u / 2);
            break;
        case Curve::Notch:
            g = std::exp(-u * u * 2);
            break;
        }
        points.push_back({x, zeroY + static_cast<int>(std::lround(g * (markY - zeroY)))});
    }
    s.dc().Polyline(points.data(), static_cast<int>(points.size()));
    return s.Picture();
}

} // namespace

std::shared_ptr<fw::Surface> IirCoefBitmap(UINT id) {
    switch (id) {
    case IDB_BIQUAD: {
        static const auto picture = DrawBiquad();
        return picture;
    }
    case IDB_BIQUAD8: {
        static const auto picture = DrawBiquad8();
        return picture;
    }
    case IDB_IIRFIL: {
        static const auto picture = DrawIirFil();
        return picture;
    }
    case IDB_LOWSH: {
        static const auto picture = DrawGainSketch(Curve::LowShelf, "Low Shelving");
        return picture;
    }
    case IDB_HIGHSH: {
        static const auto picture = DrawGainSketch(Curve::HighShelf, "High Shelving");
        return picture;
    }
    case IDB_PEAKING: {
        static const auto picture = DrawGainSketch(Curve::Peaking, "Peaking");
        return picture;
    }
    case IDB_NOTCH: {
        static const auto picture = DrawGainSketch(Curve::Notch, "Notch");
        return picture;
    }
    default:
        return nullptr;
    }
}
