// The built-in 8 x 8 bitmap font of the schematic texts: 95 glyphs for the
// character codes 32 to 126, 8 bytes each, one byte per pixel row from top to
// bottom, the most significant bit the leftmost pixel.  Row 0 stays blank so
// that the bar of an inverted-signal name fits above the glyph, and
// descenders use row 7.
#pragma once

#include "fw/core/types.h"

#include <array>

constexpr int kCommentFontFirstChar = 32;
constexpr int kCommentFontGlyphCount = 95;
constexpr int kCommentFontGlyphBytes = 8;

// The 760 bytes of the font, glyph after glyph.
const std::array<BYTE, kCommentFontGlyphCount * kCommentFontGlyphBytes>& CommentFontGlyphs();

// The 8 rows of the glyph for a code 32..126; null for any other code (such a
// character draws as a blank cell).
const BYTE* CommentFontGlyph(int code);
