// Turning and mirroring of part symbol bitmaps, as placed parts and the
// part preview draw them.
#pragma once

#include "library/PartLib.h"

// The symbol as drawn with rotation 0..3 quarter turns clockwise and the
// mirror flag (mirrored symbols are flipped left for right before turning).
// Rows of the result are padded to 16 pixels like every symbol bitmap.
void TransformPartBitmap(const PartBitmap& src, int rotation, bool mirrored, PartBitmap& out);

class CDC;

// Draw modes of DrawPartBitmap: ink painted in the colour, ink cleared to
// black, or ink inverted with the colour (tested in that order).
constexpr int kSymbolPaint = 1;
constexpr int kSymbolErase = 2;
constexpr int kSymbolXor = 4;

// Draws a symbol bitmap with its top-left corner at (x, y), turned and
// mirrored, scaled by zoomNum / zoomDen.  The destination's text and
// background colours and stretch mode are restored afterwards.
void DrawPartBitmap(CDC* dc, int x, int y, const PartBitmap* bitmap, COLORREF colour, int mode,
                    int rotation, bool mirrored, int zoomNum, int zoomDen);
