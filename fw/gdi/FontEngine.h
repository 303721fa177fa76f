// The font engine the drawing code asks for faces, metrics and glyphs.  The
// program installs the platform's engine (FreeType and fontconfig) once at
// start-up; until then, and in the framework's own tests, a small built-in
// fixed-pitch font serves, so text drawing and extents stay deterministic.
// Glyphs are coverage bitmaps already thresholded to ink or no ink: text is
// never anti-aliased, so exclusive-or text can be removed by drawing it again.
#pragma once

#include "fw/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Metrics of a face at one size, in device pixels.
struct FontMetrics {
    int height = 0; // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
};

// One glyph: width x height pixels (1 ink, 0 none), placed with its top-left
// corner at (pen x + left, baseline - top); the pen then moves by advance.
struct Glyph {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<std::uint8_t> ink;
};

// A face at the size asked for.  Implementations are safe to use from several
// threads (the plots of the line monitors draw on worker threads).
class FontFace {
  public:
    virtual ~FontFace() = default;
    virtual const FontMetrics& Metrics() const = 0;
    // The glyph of a code point; a code point the face lacks gives the face's
    // substitute glyph, never an error.
    virtual std::shared_ptr<const Glyph> GetGlyph(char32_t codePoint) const = 0;
    // The family the request was resolved to ("Liberation Sans", "IPAGothic").
    virtual std::string FamilyName() const = 0;
};

class FontEngine {
  public:
    virtual ~FontEngine() = default;
    // lf's heights and widths are in device pixels here (the DC converts
    // logical units first).  Never returns null.
    virtual std::shared_ptr<FontFace> Resolve(const LOGFONT& lf) = 0;
    // CP932 bytes to code points; bytes that are no valid character become
    // U+FFFD, a broken double-byte character consuming one byte.
    virtual std::u32string Decode(std::string_view cp932) = 0;
};

// The engine in use: the one installed, else the built-in one.
FontEngine& GetFontEngine();
// Installs the program's engine (null puts the built-in one back).  Called
// once at start-up before any window draws.
void SetFontEngine(std::shared_ptr<FontEngine> engine);

// The built-in engine: a 5 x 7 glyph in a 6 x 8 cell for ASCII, scaled by
// whole steps for larger sizes; other characters draw as a hollow box (two
// cells wide for double-byte characters).
std::shared_ptr<FontEngine> MakeBuiltinFontEngine();

// CP932 decoding of the built-in engine: ASCII and half-width katakana are
// decoded; every valid double-byte character becomes U+3013 (the geta mark,
// the customary stand-in for a character that cannot be shown), invalid bytes
// U+FFFD.
std::u32string DecodeCp932Basic(std::string_view cp932);

} // namespace fw
