// How the image monitors draw: an image's planes as a bitmap at one screen
// pixel per image pixel, and the stem graph that HIST draws its histogram
// with.
#pragma once

#include "fw/gdi/gdi.h"
#include "signals/image/ImageChain.h"

// The planes of a width x height image (top row first) as a colour bitmap;
// values are taken as the BMP writer stores them (truncated, low 8 bits).
// FALSE when the bitmap cannot be made (too large, out of memory).
BOOL MakeImageBitmap(const ImagePlanes& planes, int width, int height, CBitmap& bitmap);
// Copies the whole bitmap into dc with its top-left corner at (x, y).
void DrawImageBitmap(CDC* dc, CBitmap& bitmap, int x, int y);

// The graph's geometry: the axis lies halfHeight pixels below the top of
// the box, a value of fullScale reaches the top, points values are drawn
// step pixels apart, and the horizontal labels are point counts divided by
// rate.
struct GraphSettings {
    int halfHeight = 100;
    int fullScale = 256;
    int points = 256;
    int step = 2;
    int rate = 22050;
};

// Draws the points values of data as a line through them with a stem from
// the axis to each, in a solid pen of width 1 in colour, over a dotted grey
// grid with its labels; (x0, y0) is the left end of the axis.  Every point
// is drawn, the first and the last included; a value is limited to the box.
void PlotGraph(CDC* dc, int x0, int y0, const double* data, COLORREF colour,
               const GraphSettings& graph = GraphSettings{});

// The lines of a message (split at "\r\n", blanks at the ends kept) drawn
// in red from (x, y) down, 16 pixels apart; the text colour is restored.
void DrawRedLines(CDC* dc, int x, int y, const CString& text);
