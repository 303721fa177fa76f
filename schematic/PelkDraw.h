// Drawing of the schematic objects: the draw mode bits of CPelkObj::Draw,
// the colours of the objects, and what drawing takes from outside this
// folder (the text renderer, the part libraries' symbols and pin texts, the
// display switches of the application).  The application installs those at
// start-up; without them texts and symbols are simply not drawn.
#pragma once

#include <functional>

#include "fw/core/types.h"
#include "fw/gdi/GdiObjects.h"

class CDC;
class PelkPartEntry;

// Draw mode bits.  The first of kPelkDrawDimmed, kPelkDrawScreen,
// kPelkDrawBlack and kPelkDrawXor present decides the colour; with none of
// them nothing is drawn.
constexpr int kPelkDrawScreen = 0x1;   // the class's own colour on the black window
constexpr int kPelkDrawBlack = 0x2;    // black (paper, exports, erasing)
constexpr int kPelkDrawXor = 0x4;      // exclusive-or in red (selection image, previews)
constexpr int kPelkDrawNoTexts = 0x8;  // no part, pin or tag texts (drag image)
constexpr int kPelkDrawDimmed = 0x100; // outside the highlighted edit layer: blue
// The element bits of the high byte (kPelkHitBody, kPelkHitName and
// kPelkHitNumber of PelkObj.h) select a part's elements; none means all.

// Colours of the schematic on the screen.
constexpr COLORREF kPelkWireColour = RGB(0, 255, 0);
constexpr COLORREF kPelkBusColour = RGB(0, 255, 255);
constexpr COLORREF kPelkSymbolColour = RGB(255, 255, 0);   // dashed lines, tag frames, pins
constexpr COLORREF kPelkTextColour = RGB(0, 255, 255);     // labels, comments, tags, pin names
constexpr COLORREF kPelkNumberColour = RGB(255, 255, 255); // part names, numbers, pin numbers
constexpr COLORREF kPelkDimColour = RGB(0, 0, 255);
constexpr COLORREF kPelkXorColour = RGB(255, 0, 0);

// How a drawing mode paints: whether anything is drawn, the colour and
// whether exclusive-or applies (R2_XORPEN, else R2_COPYPEN).
struct PelkInk {
    bool draw = false;
    COLORREF colour = 0;
    bool xorMode = false;
};
PelkInk PelkInkFor(int mode, COLORREF screenColour);
// The colour handed to the text renderer and the symbol drawing, which take
// the mode bits themselves: blue when dimmed, red for exclusive-or, else the
// screen colour.
COLORREF PelkTextColourFor(int mode, COLORREF screenColour);
// v * num / den, truncated toward zero.
inline int PelkZoom(long v, int num, int den) {
    return den ? static_cast<int>(static_cast<long long>(v) * num / den) : 0;
}

// What drawing takes from the application.
struct PelkDrawEnv {
    // The comment text renderer's DrawText and DrawCommentText.
    std::function<void(CSize* size, CDC* dc, int x, int y, LPCTSTR text, int length,
                       COLORREF colour, UINT mode, BOOL vertical, BOOL anchored, int zoomNum,
                       int zoomDen)>
        drawText;
    std::function<void(CSize* size, CDC* dc, int x, int y, LPCTSTR text, int length,
                       COLORREF colour, UINT mode, int zoomNum, int zoomDen)>
        drawCommentText;
    // Whether the library entry has a symbol bitmap, and its drawing at
    // (x, y) in sheet units (the routine zooms itself).
    std::function<bool(const PelkPartEntry& entry)> hasSymbol;
    std::function<void(CDC* dc, const PelkPartEntry& entry, int x, int y, COLORREF colour, int mode,
                       int rotation, bool mirrored, int zoomNum, int zoomDen)>
        drawSymbol;
    // Name of pin i and its number string for a block (mark included), or null.
    std::function<const char*(const PelkPartEntry& entry, int pin)> pinName;
    std::function<const char*(const PelkPartEntry& entry, int pin, int block)> pinNumber;

    // Display switches of the application (printing changes the first two).
    BOOL m_bShowPartName = TRUE;
    BOOL m_bShowPartNumber = TRUE;
    BOOL m_bDisplayPartFrame = TRUE;
};

// The one set of the application.
PelkDrawEnv& ThePelkDrawEnv();

// Installs the comment text renderer (not owned; null removes it).
template <class Renderer> void SetSchematicTextRenderer(Renderer* r) {
    PelkDrawEnv& env = ThePelkDrawEnv();
    if (!r) {
        env.drawText = nullptr;
        env.drawCommentText = nullptr;
        return;
    }
    env.drawText = [r](CSize* size, CDC* dc, int x, int y, LPCTSTR text, int length,
                       COLORREF colour, UINT mode, BOOL vertical, BOOL anchored, int num, int den) {
        r->DrawText(size, dc, x, y, text, length, colour, mode, vertical, anchored, num, den);
    };
    env.drawCommentText = [r](CSize* size, CDC* dc, int x, int y, LPCTSTR text, int length,
                              COLORREF colour, UINT mode, int num, int den) {
        r->DrawCommentText(size, dc, x, y, text, length, colour, mode, num, den);
    };
}

// Installs the part libraries' side: Index is the library's index entry
// class (derived from PelkPartEntry, with GetBitmap, GetPinName and
// GetPinNumber), draw its symbol bitmap routine.
template <class Index, class Bitmap>
void SetSchematicPartLibrary(void (*draw)(CDC*, int, int, const Bitmap*, COLORREF, int, int, bool,
                                          int, int)) {
    PelkDrawEnv& env = ThePelkDrawEnv();
    env.hasSymbol = [](const PelkPartEntry& e) {
        const Index* i = dynamic_cast<const Index*>(&e);
        return i && i->GetBitmap();
    };
    env.drawSymbol = [draw](CDC* dc, const PelkPartEntry& e, int x, int y, COLORREF colour,
                            int mode, int rotation, bool mirrored, int num, int den) {
        const Index* i = dynamic_cast<const Index*>(&e);
        if (i && i->GetBitmap() && draw)
            draw(dc, x, y, i->GetBitmap(), colour, mode, rotation, mirrored, num, den);
    };
    env.pinName = [](const PelkPartEntry& e, int pin) -> const char* {
        const Index* i = dynamic_cast<const Index*>(&e);
        return i ? i->GetPinName(pin) : nullptr;
    };
    env.pinNumber = [](const PelkPartEntry& e, int pin, int block) -> const char* {
        const Index* i = dynamic_cast<const Index*>(&e);
        return i ? i->GetPinNumber(pin, block) : nullptr;
    };
}

// Selects a solid or dotted pen and the raster operation of an ink and puts
// the previous ones back when it goes.
class PelkPenScope {
  public:
    PelkPenScope(CDC* dc, const PelkInk& ink, int style, int width);
    ~PelkPenScope();
    PelkPenScope(const PelkPenScope&) = delete;
    PelkPenScope& operator=(const PelkPenScope&) = delete;

  private:
    CDC* m_dc;
    CPen m_pen;
    CPen* m_oldPen = nullptr;
    int m_oldRop = 0;
};

// The clock and negation marks of pins at 1:1: kind 1 clock, 2 negation,
// 3 both; side 0 left, 1 top, 2 right, 3 bottom.  16 pixels wide, 7 rows
// for sides 0 and 2, 15 for sides 1 and 3; rows of 2 bytes, most
// significant bit leftmost, 1 for ink; each mark includes its pin line.
struct PelkMarkBitmap {
    int width = 16;
    int height = 0;
    BYTE bits[30] = {};
    bool Pixel(int c, int r) const { return (bits[r * 2 + c / 8] >> (7 - c % 8)) & 1; }
};
const PelkMarkBitmap& PelkPinMark(int kind, int side);
// Draws a mark at 1:1 with its top-left at (x, y): ink painted in the
// colour (mode bit 1), cleared to black (bit 2) or inverted with the colour
// (bit 4), tested in that order.
void PelkDrawMark(CDC* dc, int x, int y, const PelkMarkBitmap& mark, COLORREF colour, int mode);
