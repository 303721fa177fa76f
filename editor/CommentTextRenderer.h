// The renderer of every schematic text: part names, parts numbers, pin
// texts, labels, tags, comments and the zone labels of the sheet border.
//
// Texts are drawn with the built-in 8 x 8 bitmap font (CommentTextFont.h),
// horizontally or turned by 90 degrees counter-clockwise, or, for comments
// whose style asks for it, with the comment font the user chose, kept in the
// INI file's section "CommentFont".  Both go through monochrome off-screen
// bitmaps and a raster operation chosen by the draw mode, so the same call
// draws, erases or draws exclusive-or feedback that a second call removes.
// At zoom factors other than 1:1 a text is a filled block of its size.
//
// One renderer serves the whole application; it reads the comment font once,
// when it is built, so a changed comment font takes effect at the next start.
#pragma once

#include "fw/core/types.h"
#include "fw/gdi/CDC.h"
#include "fw/gdi/GdiTypes.h"

#include <string>
#include <vector>

// The draw mode bits the renderer looks at.  The first of kTextDraw,
// kTextErase and kTextXor present decides; with none of them nothing is
// drawn (the size is still returned).
constexpr UINT kTextDraw = 0x1;       // draw in the colour
constexpr UINT kTextErase = 0x2;      // draw in black
constexpr UINT kTextXor = 0x4;        // exclusive-or in the colour
constexpr UINT kTextInvertBox = 0x10; // with kTextXor: invert the text's box, leaving the glyphs

// Texts longer than this are cut.
constexpr int kMaxRenderedTextLength = 255;
// Comment font heights beyond this (in pixels, either sign) are taken as
// damaged settings and replaced by the default.
constexpr int kMaxCommentFontHeight = 1024;

class CommentTextRenderer {
  public:
    // iniPath: the program's INI file, read for the comment font now and
    // written by SaveCommentFont.
    explicit CommentTextRenderer(const char* iniPath);
    CommentTextRenderer(const CommentTextRenderer&) = delete;
    CommentTextRenderer& operator=(const CommentTextRenderer&) = delete;

    // Fills lf from section "CommentFont" (defaults: height 16, weight 400,
    // not italic, character set 128, pitch and family 0, face "System"); the
    // other fields are zero.  The height keeps its sign: negative asks for a
    // character height, positive (as older files store it) for a cell height.
    void LoadCommentFont(LOGFONT* lf) const;
    // Writes the six keys of section "CommentFont"; FALSE when the file could
    // not be written.
    BOOL SaveCommentFont(const LOGFONT& lf) const;
    // The comment font read at construction.
    const LOGFONT& GetCommentFont() const { return m_commentFont; }

    // Draws with the built-in font and returns in size (when not null) the
    // text's unzoomed size: n x 8 by 8 horizontally, 8 by n x 8 vertically.
    // Horizontal text sits on the rows y - 7 .. y (a bar over an inverted
    // character on row y - 8) and starts at x when anchored, else ends at x.
    // Vertical text reads from bottom to top in the columns x - 7 .. x (the
    // bar in column x - 8) and ends at row y when anchored, else starts its
    // top at row y.  A negative length means the string's own length.
    void DrawText(CSize* size, CDC* dc, int x, int y, LPCTSTR text, int length, COLORREF colour,
                  UINT mode, BOOL vertical, BOOL anchored, int zoomNum, int zoomDen);
    // Draws with the comment font, horizontally, with the text's bottom at y
    // and its left at x, and returns in size the text's extent in that font.
    void DrawCommentText(CSize* size, CDC* dc, int x, int y, LPCTSTR text, int length,
                         COLORREF colour, UINT mode, int zoomNum, int zoomDen);

  private:
    void BuildRotatedFont();
    void RenderHorizontal();
    void RenderVertical();

    std::string m_iniPath;
    std::vector<BYTE> m_rotatedFont; // the built-in glyphs turned counter-clockwise
    int m_rowStride = 0;             // bytes per row of the string last rendered
    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
    const char* m_text = nullptr; // the string being rendered
    int m_length = 0;
    std::vector<BYTE> m_work; // the monochrome rows of the rendered string
    LOGFONT m_commentFont;
};
