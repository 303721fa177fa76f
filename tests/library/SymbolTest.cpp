/*
 * Writes symbols as rows of '#' and '.', packs them into bitmaps, and compares the results of
 * turning, mirroring and drawing as text again. The transform tests go from bitmap to bitmap,
 * while the drawing test paints through a device context onto a memory surface and reads the
 * pixels back. Keeping expected results as pictures makes a wrong turn or flip visible in the
 * failure message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/PartSymbol.h"

namespace {

// The first row sets the width, so there must be at least one row and none may be shorter than the
// first.
PartBitmap FromRows(const std::vector<std::string>& rows) {
    PartBitmap bm =
        *PartBitmap::Make(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    // The leftmost pixel is the highest bit of its byte: column 10 is bit 0x20 of byte 1. Ink bits
    // are set and blanks are left alone, so this relies on Make returning a cleared bitmap.
    for (int r = 0; r < bm.height; ++r)
        for (int c = 0; c < bm.width; ++c)
            if (rows[r][c] == '#') bm.Row(r)[c / 8] |= static_cast<BYTE>(0x80 >> (c % 8));
    return bm;
}

std::vector<std::string> Rows(const PartBitmap& bm) {
    std::vector<std::string> out;
    for (int r = 0; r < bm.height; ++r) {
        std::string s;
        for (int c = 0; c < bm.width; ++c)
            s += bm.Pixel(c, r) ? '#' : '.';
        out.push_back(s);
    }
    return out;
}

TEST(PartSymbol, TurnsAndMirrors) {
    // An L-shaped mark that shows every turn and flip.
    const PartBitmap src = FromRows({"##.", "#..", "#..", "..."});
    // The mirror is applied after the turn and swaps left and right of the turned picture. The
    // order matters: mirroring first and then turning once would give the rows listed here for
    // three turns mirrored. Odd turns swap the sides, so the 3 x 4 source becomes 4 x 3.
    struct Case {
        int rotation;
        bool mirrored;
        std::vector<std::string> rows;
    } cases[] = {
        {0, false, {"##.", "#..", "#..", "..."}},
        {1, false, {".###", "...#", "...."}}, // quarter turn clockwise
        {2, false, {"...", "..#", "..#", ".##"}},
        {3, false, {"....", "#...", "###."}},
        {0, true, {".##", "..#", "..#", "..."}}, // left for right
        {2, true, {"...", "#..", "#..", "##."}}, // top for bottom
        {1, true, {"###.", "#...", "...."}},
        {3, true, {"....", "...#", ".###"}},
        {5, false, {".###", "...#", "...."}}, // turns count modulo 4
    };
    for (const Case& c : cases) {
        PartBitmap out;
        TransformPartBitmap(src, c.rotation, c.mirrored, out);
        EXPECT_EQ(Rows(out), c.rows) << c.rotation << (c.mirrored ? " mirrored" : "");
        // Rows are padded to 16 bits, so widths of 3 and 4 both take 2 bytes.
        EXPECT_EQ(out.RowBytes(), 2);
    }
}

TEST(PartSymbol, MirrorsSymbolsWithRowsOfAnyWidth) {
    // 2100 pixels: 264 bytes a row, beyond the old 256-byte limit.
    std::string top(2100, '.'), bottom(2100, '.');
    top[0] = '#';
    bottom[2099] = '#';
    PartBitmap out;
    TransformPartBitmap(FromRows({top, bottom}), 0, true, out);
    std::vector<std::string> rows = Rows(out);
    ASSERT_EQ(rows.size(), 2u);
    // A row has 2112 bits, 12 of them padding. Reversing the whole row with its padding would put
    // pixel 0 at 2111 instead of 2099.
    EXPECT_EQ(rows[0].find('#'), 2099u);
    EXPECT_EQ(rows[1].find('#'), 0u);
}

} // namespace

#include "fw/gdi/CDC.h"
#include "fw/gdi/Surface.h"

namespace {

// The surface as rows of characters: '.' for background, 'X' for colour.
std::vector<std::string> Picture(const fw::Surface& s, std::uint32_t colour, int w, int h) {
    // The match is exact, so a pixel of some other wrong colour also shows as '.'.
    std::vector<std::string> out;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row += s.Get(x, y) == colour ? 'X' : '.';
        out.push_back(row);
    }
    return out;
}

TEST(PartSymbol, DrawsInkInTheModesColour) {
    const PartBitmap mark = FromRows({"##.", "#.."});
    // RGB() puts red in the low byte, whereas the surface stores it in the third, hence the
    // separate constant for the same colour.
    const std::uint32_t red = 0x00FF0000; // 0x00RRGGBB
    {
        // Declared before the device context that it is attached to, so it is destroyed after it.
        fw::Surface s(6, 4, fw::Surface::Format::Color32, 0);
        CDC dc;
        dc.Attach(&s);
        // Arbitrary colours, different from the ink, to prove below that drawing restores both.
        dc.SetTextColor(RGB(1, 2, 3));
        dc.SetBkColor(RGB(4, 5, 6));
        DrawPartBitmap(&dc, 1, 1, &mark, RGB(255, 0, 0), kSymbolPaint, 0, false, 1, 1);
        EXPECT_EQ(Picture(s, red, 6, 4),
                  (std::vector<std::string>{"......", ".XX...", ".X....", "......"}));
        EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
        EXPECT_EQ(dc.GetBkColor(), RGB(4, 5, 6));
        // Doubled, at a doubled position, and turned a quarter.
        s.Fill(0);
        DrawPartBitmap(&dc, 0, 0, &mark, RGB(255, 0, 0), kSymbolPaint, 1, false, 2, 1);
        EXPECT_EQ(Picture(s, red, 6, 4),
                  (std::vector<std::string>{"XXXX..", "XXXX..", "..XX..", "..XX.."}));
    }
    {
        // Erasing clears ink to black on a white sheet; no mode bit draws nothing.
        fw::Surface s(4, 3, fw::Surface::Format::Color32, 0x00FFFFFF);
        CDC dc;
        dc.Attach(&s);
        DrawPartBitmap(&dc, 0, 0, &mark, RGB(255, 0, 0), 0, 0, false, 1, 1);
        EXPECT_EQ(Picture(s, 0, 4, 3), (std::vector<std::string>{"....", "....", "...."}));
        DrawPartBitmap(&dc, 0, 0, &mark, RGB(255, 0, 0), kSymbolErase, 0, false, 1, 1);
        EXPECT_EQ(Picture(s, 0, 4, 3), (std::vector<std::string>{"XX..", "X...", "...."}));
        // XOR twice restores the sheet.
        DrawPartBitmap(&dc, 0, 0, &mark, RGB(255, 0, 0), kSymbolXor, 0, true, 1, 1);
        // XOR undoes itself when the same pixels are hit with the same colour, so this call must
        // repeat the one above exactly.
        DrawPartBitmap(&dc, 0, 0, &mark, RGB(255, 0, 0), kSymbolXor, 0, true, 1, 1);
        EXPECT_EQ(Picture(s, 0, 4, 3), (std::vector<std::string>{"XX..", "X...", "...."}));
    }
}

} // namespace
