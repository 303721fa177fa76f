// The block parts' pictures, drawn by code: bitmap 332 of the QTZ monitor.
#include <cmath>
#include <numbers>

#include "fw/gdi/CDC.h"
#include "fw/gdi/GdiObjects.h"
#include "res/SimDialogs.h"

namespace {

void Segment(CDC& dc, int x0, int y0, int x1, int y1) {
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

// The quantiser: on the left a sine between the +drng and -drng lines
// around 0, the lines labelled with the largest and smallest N-bit codes; a
// small circle on the wave, magnified on the right as the input ramp with
// the output staircase below it.
std::shared_ptr<fw::Surface> DrawQuantizer() {
    constexpr int kTop = 60, kZero = 150, kBottom = 240;
    constexpr int kWaveLeft = 60, kWaveRight = 230;
    auto picture = std::make_shared<fw::Surface>(kQtzPictureWidth, kQtzPictureHeight,
                                                 fw::Surface::Format::Mono1, 1);
    CDC dc;
    dc.Attach(picture.get());
    CFont font;
    font.CreatePointFont(80, "Arial");
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);

    // The range lines and their labels.
    for (int y : {kTop, kZero, kBottom})
        Segment(dc, 40, y, kWaveRight + 10, y);
    dc.TextOut(4, kTop - 7, "+drng");
    dc.TextOut(24, kZero - 7, "0");
    dc.TextOut(4, kBottom - 7, "-drng");
    dc.TextOut(60, kTop - 30, "0111...1 (max. of N bits)");
    dc.TextOut(60, kBottom + 8, "1000...0 (min. of N bits)");

    // One period of the sine between the lines.
    const int amplitude = kZero - kTop;
    for (int x = kWaveLeft; x <= kWaveRight; ++x) {
        const double phase = 2 * std::numbers::pi * (x - kWaveLeft) / (kWaveRight - kWaveLeft);
        const int y = kZero - static_cast<int>(std::lround(amplitude * std::sin(phase)));
        if (x == kWaveLeft)
            dc.MoveTo(x, y);
        else
            dc.LineTo(x, y);
    }

    // The small circle where the wave rises through 0, and its magnification.
    dc.SelectStockObject(NULL_BRUSH);
    dc.Ellipse(kWaveLeft - 8, kZero - 8, kWaveLeft + 9, kZero + 9);
    constexpr int kLensLeft = 260, kLensTop = 70, kLensRight = 390, kLensBottom = 200;
    dc.Ellipse(kLensLeft, kLensTop, kLensRight, kLensBottom);
    Segment(dc, kWaveLeft + 6, kZero - 6, kLensLeft + 10, kLensTop + 30);
    Segment(dc, kWaveLeft + 6, kZero + 6, kLensLeft + 10, kLensBottom - 30);

    // Inside the lens: the input as a straight rising line, the output as a
    // staircase under it.
    Segment(dc, 275, 180, 375, 90);
    int x = 275, y = 185;
    dc.MoveTo(x, y);
    for (int step = 0; step < 5; ++step) {
        dc.LineTo(x + 20, y);
        x += 20;
        if (step < 4) {
            dc.LineTo(x, y - 18);
            y -= 18;
        }
    }
    dc.TextOut(300, 90, "input");
    dc.TextOut(320, 205, "output");

    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
    dc.Detach();
    return picture;
}

} // namespace

std::shared_ptr<fw::Surface> SimBitmap(UINT id) {
    if (id == IDB_QTZ) {
        static const std::shared_ptr<fw::Surface> picture = DrawQuantizer();
        return picture;
    }
    return nullptr;
}

BOOL LoadSimBitmap(CBitmap& bitmap, UINT id) {
    auto surface = SimBitmap(id);
    if (!surface) return FALSE;
    return bitmap.Attach(std::make_shared<fw::Surface>(*surface));
}
