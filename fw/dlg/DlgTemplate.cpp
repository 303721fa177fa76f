/*
 * Keeps the dialog templates by id, finds a font's base units and converts dialog units to pixels
 * with them. GetDialogBaseUnits asks the measurer the program set, else the font engine with the
 * LOGFONT from DialogLogFont, and falls back to fixed units if that gives no usable size.
 * Rectangles then go through MulDiv, whose rounding decides the pixel edges. The registry, its
 * lock and the measurer are function statics, created on first use, so templates can be registered
 * during static initialisation.
 */
#include "fw/dlg/DlgTemplate.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "fw/core/cp932.h"
#include "fw/dlg/DlgText.h"
#include "fw/gdi/FontEngine.h"

const DlgItemTemplate* DlgTemplate::Find(UINT itemId) const {
    for (const DlgItemTemplate& item : items)
        if (item.id == itemId) return &item;
    return nullptr;
}

namespace fw {

namespace {

DialogFontMeasurer& Measurer() {
    static DialogFontMeasurer m;
    return m;
}

std::map<UINT, DlgTemplate>& Registry() {
    static std::map<UINT, DlgTemplate> r;
    return r;
}

std::mutex& RegistryLock() {
    static std::mutex m;
    return m;
}

bool IsDoubleByteFace(const std::string& face) {
    for (unsigned char c : face)
        if (c >= 0x80) return true;
    return false;
}

} // namespace

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long p = static_cast<long long>(a) * b;
    // The remainder has the sign of the product, so the rounding compares absolute values: 8 * 96
    // / 72 gives q 10 and r 48, and 2 * 48 >= 72 makes it 11.
    long long q = p / c, r = p % c;
    // Round half away from zero.
    if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(c)))
        q += ((p < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

DialogBaseUnits BaseUnitsFromMetrics(int extent52, int height) {
    return {(extent52 / 26 + 1) / 2, height};
}

void SetDialogFontMeasurer(DialogFontMeasurer measurer) {
    Measurer() = std::move(measurer);
}

LOGFONT DialogLogFont(const DialogFont& font) {
    LOGFONT lf;
    lf.lfHeight = -MulDiv(font.pointSize > 0 ? font.pointSize : 8, 96, 72);
    lf.lfWeight = font.weight;
    lf.lfItalic = font.italic ? 1 : 0;
    lf.lfCharSet = IsDoubleByteFace(font.face) ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
    // Cut by CP932 bytes, not UTF-8 bytes, keeping one of LF_FACESIZE for the terminator.
    std::string face = Cp932Truncate(Utf8ToCp932(font.face), LF_FACESIZE - 1);
    face.copy(lf.lfFaceName, face.size());
    return lf;
}

namespace {

bool MeasureWithEngine(const DialogFont& font, int& extent52, int& height) {
    std::shared_ptr<FontFace> face = GetFontEngine().Resolve(DialogLogFont(font));
    if (!face) return false;
    extent52 = 0;
    for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
        auto g = face->GetGlyph(static_cast<char32_t>(c));
        extent52 += g ? g->advance : 0;
    }
    height = face->Metrics().height;
    return true;
}

} // namespace

DialogBaseUnits GetDialogBaseUnits(const DialogFont& font) {
    int extent52 = 0, height = 0;
    bool measured =
        Measurer() ? Measurer()(font, extent52, height) : MeasureWithEngine(font, extent52, height);
    if (measured && extent52 > 0 && height > 0) return BaseUnitsFromMetrics(extent52, height);
    // No font engine: the base units of the two faces the program uses, at 96 dpi.
    int pt = font.pointSize > 0 ? font.pointSize : 8;
    if (pt == 8) return {6, 13};
    if (pt == 9 && IsDoubleByteFace(font.face)) return {6, 12};
    return {MulDiv(6, pt, 8), MulDiv(13, pt, 8)};
}

CRect MapDialogRect(const CRect& dlu, DialogBaseUnits bu) {
    return CRect(DluToPixelX(dlu.left, bu), DluToPixelY(dlu.top, bu), DluToPixelX(dlu.right, bu),
                 DluToPixelY(dlu.bottom, bu));
}

CRect DialogItemRect(int x, int y, int cx, int cy, DialogBaseUnits bu) {
    // Edges are rounded, not widths: with a base width of 6, an item one unit wide runs from pixel
    // 0 to 2 at x 0, but from 2 to 3 at x 1.
    return MapDialogRect(CRect(x, y, x + cx, y + cy), bu);
}

void RegisterDialogTemplate(DlgTemplate t) {
    std::lock_guard<std::mutex> lock(RegistryLock());
    UINT id = t.id;
    Registry()[id] = std::move(t);
}

// The pointer outlives the lock. Map nodes stay put when other ids are added, but registering the
// same id overwrites the template behind it and unregistering destroys it.
const DlgTemplate* FindDialogTemplate(UINT id) {
    std::lock_guard<std::mutex> lock(RegistryLock());
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : &it->second;
}

void UnregisterDialogTemplate(UINT id) {
    std::lock_guard<std::mutex> lock(RegistryLock());
    Registry().erase(id);
}

} // namespace fw
