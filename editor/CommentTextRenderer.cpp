#include "editor/CommentTextRenderer.h"

#include "editor/CommentTextFont.h"
#include "fw/core/cp932.h"
#include "fw/core/profile.h"
#include "fw/gdi/GdiObjects.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr const char* kSection = "CommentFont";
constexpr LONG kDefaultHeight = 16;
constexpr LONG kDefaultWeight = FW_NORMAL;
constexpr BYTE kDefaultCharSet = SHIFTJIS_CHARSET;
constexpr const char* kDefaultFace = "System";

// 255 characters need 2304 bytes horizontally and 4080 vertically.
constexpr size_t kWorkBufferSize = 4096;

// Destination AND NOT source: the source's white pixels turn the screen black.
constexpr DWORD kRopEraseSource = 0x00220326;

enum class TextOp { None, Draw, Erase, Xor, InvertBox };

TextOp OpOf(UINT mode) {
    if (mode & kTextDraw) return TextOp::Draw;
    if (mode & kTextErase) return TextOp::Erase;
    if (mode & kTextXor) return (mode & kTextInvertBox) ? TextOp::InvertBox : TextOp::Xor;
    return TextOp::None;
}

int BuiltinLength(LPCTSTR text, int length) {
    if (!text) return 0;
    const size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    return static_cast<int>(std::min<size_t>(n, kMaxRenderedTextLength));
}

// The comment font draws CP932 text: a cut string never ends in half a
// double-byte character.
int CommentLength(LPCTSTR text, int length) {
    if (!text) return 0;
    const size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    if (n <= static_cast<size_t>(kMaxRenderedTextLength)) return static_cast<int>(n);
    int cut = 0;
    while (cut < kMaxRenderedTextLength) {
        const int step = IsCp932LeadByte(static_cast<unsigned char>(text[cut])) ? 2 : 1;
        if (cut + step > kMaxRenderedTextLength) break;
        cut += step;
    }
    return cut;
}

int Zoom(int v, int num, int den) {
    const long long z = static_cast<long long>(v) * num / den;
    return static_cast<int>(std::clamp<long long>(z, INT_MIN, INT_MAX));
}

// A text at a zoom other than 1:1: its block filled in the colour, filled
// black, or inverted with a brush of the colour.
void DrawBlock(CDC* dc, int left, int top, int width, int height, COLORREF colour, TextOp op,
               int num, int den) {
    CBrush brush(op == TextOp::Erase ? RGB(0, 0, 0) : colour);
    CBrush* old = dc->SelectObject(&brush);
    const bool invert = op == TextOp::Xor || op == TextOp::InvertBox;
    dc->PatBlt(Zoom(left, num, den), Zoom(top, num, den), Zoom(width, num, den),
               Zoom(height, num, den), invert ? PATINVERT : PATCOPY);
    dc->SelectObject(old);
}

int ProfileInt(const std::string& ini, const char* key, int def) {
    if (ini.empty()) return def;
    return static_cast<int>(GetPrivateProfileInt(kSection, key, def, ini.c_str()));
}

} // namespace

CommentTextRenderer::CommentTextRenderer(const char* iniPath)
    : m_iniPath(iniPath ? iniPath : ""),
      m_rotatedFont(static_cast<size_t>(kCommentFontGlyphCount * kCommentFontGlyphBytes)),
      m_work(kWorkBufferSize) {
    BuildRotatedFont();
    LoadCommentFont(&m_commentFont);
}

// Byte j of a turned glyph has the pixel of column r set when row r of the
// upright glyph has its pixel in column 7 - j set: the glyph's top becomes its
// left side and its right side its top.
void CommentTextRenderer::BuildRotatedFont() {
    const auto& font = CommentFontGlyphs();
    for (int g = 0; g < kCommentFontGlyphCount; ++g) {
        const BYTE* up = font.data() + g * kCommentFontGlyphBytes;
        BYTE* turned = m_rotatedFont.data() + g * kCommentFontGlyphBytes;
        for (int j = 0; j < 8; ++j) {
            BYTE bits = 0;
            for (int r = 0; r < 8; ++r)
                if (up[r] & (0x80 >> (7 - j))) bits = static_cast<BYTE>(bits | (0x80 >> r));
            turned[j] = bits;
        }
    }
}

// One byte per character, rows 16-bit aligned; row 0 holds the bars of the
// characters with bit 7 set, rows 1 to 8 the glyph rows.
void CommentTextRenderer::RenderHorizontal() {
    m_rowStride = (m_length + 1) & ~1;
    m_bitmapWidth = m_rowStride * 8;
    m_bitmapHeight = 9;
    std::fill_n(m_work.begin(), m_rowStride * m_bitmapHeight, BYTE{0});
    for (int i = 0; i < m_length; ++i) {
        const auto c = static_cast<unsigned char>(m_text[i]);
        if (c & 0x80) m_work[static_cast<size_t>(i)] = 0xFF;
        const BYTE* glyph = CommentFontGlyph(c & 0x7F);
        if (!glyph) continue;
        for (int r = 0; r < 8; ++r)
            m_work[static_cast<size_t>((r + 1) * m_rowStride + i)] = glyph[r];
    }
}

// Two bytes per row, 8 rows per character, the first character at the
// bottom: the right byte holds the turned glyph, the left byte's rightmost
// pixel the bar of a character with bit 7 set.
void CommentTextRenderer::RenderVertical() {
    m_rowStride = 2;
    m_bitmapWidth = 16;
    m_bitmapHeight = m_length * 8;
    std::fill_n(m_work.begin(), m_rowStride * m_bitmapHeight, BYTE{0});
    for (int i = 0; i < m_length; ++i) {
        const auto c = static_cast<unsigned char>(m_text[i]);
        const int code = c & 0x7F;
        const BYTE* turned =
            CommentFontGlyph(code)
                ? m_rotatedFont.data() + (code - kCommentFontFirstChar) * kCommentFontGlyphBytes
                : nullptr;
        const int top = (m_length - 1 - i) * 8;
        for (int j = 0; j < 8; ++j) {
            BYTE* row = m_work.data() + (top + j) * m_rowStride;
            row[0] = (c & 0x80) ? 1 : 0;
            row[1] = turned ? turned[j] : 0;
        }
    }
}

void CommentTextRenderer::LoadCommentFont(LOGFONT* lf) const {
    if (!lf) return;
    *lf = LOGFONT();
    const int height = ProfileInt(m_iniPath, "Height", kDefaultHeight);
    lf->lfHeight = height >= -kMaxCommentFontHeight && height <= kMaxCommentFontHeight
                       ? height
                       : kDefaultHeight;
    const int weight = ProfileInt(m_iniPath, "IsBold", kDefaultWeight);
    lf->lfWeight = weight >= 0 && weight <= 1000 ? weight : kDefaultWeight;
    lf->lfItalic = ProfileInt(m_iniPath, "IsItalic", 0) != 0 ? 1 : 0;
    const int charSet = ProfileInt(m_iniPath, "CharSet", kDefaultCharSet);
    lf->lfCharSet = static_cast<BYTE>(charSet >= 0 && charSet <= 255 ? charSet : kDefaultCharSet);
    const int pitch = ProfileInt(m_iniPath, "PitchAndFamily", 0);
    lf->lfPitchAndFamily = static_cast<BYTE>(pitch >= 0 && pitch <= 255 ? pitch : 0);
    // A longer face name is cut to the 31 bytes the field holds, never in the
    // middle of a double-byte character.
    if (m_iniPath.empty())
        std::strcpy(lf->lfFaceName, kDefaultFace);
    else
        GetPrivateProfileString(kSection, "FaceName", kDefaultFace, lf->lfFaceName, LF_FACESIZE,
                                m_iniPath.c_str());
}

BOOL CommentTextRenderer::SaveCommentFont(const LOGFONT& lf) const {
    if (m_iniPath.empty()) return FALSE;
    const char* ini = m_iniPath.c_str();
    auto writeInt = [&](const char* key, long v) {
        CString s;
        s.Format("%ld", v);
        return WritePrivateProfileString(kSection, key, s.c_str(), ini) != FALSE;
    };
    size_t faceLen = strnlen(lf.lfFaceName, LF_FACESIZE - 1);
    // An unterminated name that ends in a lead byte loses the half character.
    size_t k = 0;
    while (k < faceLen)
        k += IsCp932LeadByte(static_cast<unsigned char>(lf.lfFaceName[k])) ? 2 : 1;
    if (k > faceLen) --faceLen;
    const std::string face(lf.lfFaceName, faceLen);
    bool ok = writeInt("Height", lf.lfHeight);
    ok = writeInt("IsBold", lf.lfWeight) && ok;
    ok = writeInt("IsItalic", lf.lfItalic) && ok;
    ok = writeInt("CharSet", lf.lfCharSet) && ok;
    ok = writeInt("PitchAndFamily", lf.lfPitchAndFamily) && ok;
    ok = WritePrivateProfileString(kSection, "FaceName", face.c_str(), ini) != FALSE && ok;
    return ok ? TRUE : FALSE;
}

void CommentTextRenderer::DrawText(CSize* size, CDC* dc, int x, int y, LPCTSTR text, int length,
                                   COLORREF colour, UINT mode, BOOL vertical, BOOL anchored,
                                   int zoomNum, int zoomDen) {
    const int n = BuiltinLength(text, length);
    if (size) *size = n == 0 ? CSize(0, 0) : vertical ? CSize(8, 8 * n) : CSize(8 * n, 8);
    const TextOp op = OpOf(mode);
    if (n == 0 || !dc || op == TextOp::None || zoomNum <= 0 || zoomDen <= 0) return;

    if (zoomNum != zoomDen) {
        if (vertical)
            DrawBlock(dc, x - 8, anchored ? y - 8 * n : y, 8, 8 * n, colour, op, zoomNum, zoomDen);
        else
            DrawBlock(dc, anchored ? x : x - 8 * n, y - 8, 8 * n, 8, colour, op, zoomNum, zoomDen);
        return;
    }

    m_text = text;
    m_length = n;
    if (vertical)
        RenderVertical();
    else
        RenderHorizontal();
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(m_bitmapWidth, m_bitmapHeight, 1, 1, m_work.data())) return;
    CDC mem;
    mem.CreateCompatibleDC(dc);
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);

    // Only the text's own columns are transferred: the padding byte of an
    // odd-length string and the unused left pixels of a vertical row stay
    // out, so inverting the text's box inverts nothing beside the text.
    int left, top, srcX, width;
    if (vertical) {
        left = x - 8; // the bar column, then the 8 glyph columns
        top = anchored ? y + 1 - 8 * n : y;
        srcX = 7;
        width = 9;
    } else {
        left = anchored ? x : x + 1 - 8 * n;
        top = y - 8;
        srcX = 0;
        width = 8 * n;
    }

    COLORREF bk = colour, fore = RGB(0, 0, 0);
    DWORD rop = SRCINVERT;
    switch (op) {
    case TextOp::Draw:
        rop = SRCPAINT;
        break;
    case TextOp::Erase:
        bk = RGB(255, 255, 255), rop = kRopEraseSource;
        break;
    case TextOp::Xor:
        break;
    case TextOp::InvertBox:
        bk = RGB(0, 0, 0), fore = colour;
        break;
    case TextOp::None:
        break;
    }
    const COLORREF oldBk = dc->SetBkColor(bk);
    const COLORREF oldText = dc->SetTextColor(fore);
    dc->BitBlt(left, top, width, m_bitmapHeight, &mem, srcX, 0, rop);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBk);

    mem.SelectObject(oldBitmap);
    mem.DeleteDC();
    m_text = nullptr;
}

void CommentTextRenderer::DrawCommentText(CSize* size, CDC* dc, int x, int y, LPCTSTR text,
                                          int length, COLORREF colour, UINT mode, int zoomNum,
                                          int zoomDen) {
    const int n = CommentLength(text, length);
    if (size) *size = CSize(0, 0);
    if (n == 0 || !dc) return;

    CFont font;
    font.CreateFontIndirect(&m_commentFont);
    CFont* oldFont = dc->SelectObject(&font);
    const CSize extent = dc->GetTextExtent(text, n);
    if (size) *size = extent;
    const TextOp op = OpOf(mode);
    if (op == TextOp::None || zoomNum <= 0 || zoomDen <= 0) {
        dc->SelectObject(oldFont);
        return;
    }
    const int top = y - extent.cy;

    if (zoomNum != zoomDen) {
        DrawBlock(dc, x, top, extent.cx, extent.cy, colour, op, zoomNum, zoomDen);
    } else if (op == TextOp::Draw || op == TextOp::Erase) {
        const COLORREF oldText = dc->SetTextColor(op == TextOp::Draw ? colour : RGB(0, 0, 0));
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        dc->TextOut(x, top, text, n);
        dc->SetBkMode(oldMode);
        dc->SetTextColor(oldText);
    } else {
        // The text in white on black in a monochrome bitmap, then exclusive-or
        // in the colour.
        const int width = std::max<int>(extent.cx, 16);
        CBitmap bitmap;
        if (extent.cy > 0 && bitmap.CreateBitmap(width, extent.cy, 1, 1, nullptr)) {
            CDC mem;
            mem.CreateCompatibleDC(dc);
            CBitmap* oldBitmap = mem.SelectObject(&bitmap);
            CFont* memOldFont = mem.SelectObject(&font);
            mem.SetTextColor(RGB(255, 255, 255));
            mem.SetBkMode(TRANSPARENT);
            mem.TextOut(0, 0, text, n);
            const COLORREF oldBk = dc->SetBkColor(colour);
            const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
            dc->BitBlt(x, top, width, extent.cy, &mem, 0, 0, SRCINVERT);
            dc->SetTextColor(oldText);
            dc->SetBkColor(oldBk);
            mem.SelectObject(memOldFont);
            mem.SelectObject(oldBitmap);
            mem.DeleteDC();
        }
    }
    dc->SelectObject(oldFont);
}
