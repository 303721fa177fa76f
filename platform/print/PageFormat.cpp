/*
 * Turns a paper number, an orientation and a resolution into sheet sizes in points and pixels.
 * Each size goes through one helper, which looks the paper up in a fixed table of portrait
 * millimetres and swaps the two sides for landscape.
 */
#include "platform/print/Printing.h"

#include <cmath>

namespace platform {

const std::vector<PaperSize>& PaperSizes() {
    static const std::vector<PaperSize> sizes = {
        {1, "Letter", 215.9, 279.4}, {5, "Legal", 215.9, 355.6}, {8, "A3", 297, 420},
        {9, "A4", 210, 297},         {11, "A5", 148, 210},       {12, "B4 (JIS)", 257, 364},
        {13, "B5 (JIS)", 182, 257},
    };
    return sizes;
}

const PaperSize* FindPaperSize(int code) {
    for (const PaperSize& p : PaperSizes())
        if (p.code == code) return &p;
    return nullptr;
}

bool PageFormat::IsValid() const {
    return FindPaperSize(paperSize) && (orientation == kPortrait || orientation == kLandscape) &&
           dpiX >= 1 && dpiX <= 2400 && dpiY >= 1 && dpiY <= 2400;
}

namespace {

double Millimetres(const PageFormat& f, bool across) {
    const PaperSize* p = FindPaperSize(f.paperSize);
    // An unlisted paper is measured as A4, so the size methods have no failure result; callers ask
    // IsValid first.
    if (!p) p = FindPaperSize(kPaperA4);
    // Across an A4 sheet this picks 210 mm in portrait and 297 mm in landscape.
    bool useWidth = across != (f.orientation == kLandscape);
    return useWidth ? p->widthMm : p->heightMm;
}

} // namespace

double PageFormat::WidthPoints() const {
    return Millimetres(*this, true) * 72.0 / 25.4;
}
double PageFormat::HeightPoints() const {
    return Millimetres(*this, false) * 72.0 / 25.4;
}
int PageFormat::WidthPixels() const {
    // A4 at 300 dpi: 210 * 300 / 25.4 = 2480.3, so 2480 pixels.
    return static_cast<int>(std::lround(Millimetres(*this, true) * dpiX / 25.4));
}
int PageFormat::HeightPixels() const {
    return static_cast<int>(std::lround(Millimetres(*this, false) * dpiY / 25.4));
}

} // namespace platform
