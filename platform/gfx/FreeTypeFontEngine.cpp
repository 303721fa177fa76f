// FreeType and fontconfig behind fw::FontEngine.  One mutex guards the
// FreeType library and every face: FreeType objects are not thread-safe, and
// plots draw from worker threads as well as the UI thread.
#include "platform/gfx/gfx.h"

#include "fw/core/cp932.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace platform {

namespace {

// Held through a shared_ptr by the engine and by each FtFace, so the library is closed only after
// the last face is gone, whichever of them outlives the other.
struct Shared {
    std::mutex mutex;
    FT_Library library = nullptr;
    ~Shared() {
        if (library) FT_Done_FreeType(library);
    }
};

// Changes ASCII letters only. The bytes of a multi-byte UTF-8 character are all 0x80 or above, so
// they pass through untouched.
std::string ToLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// CP932 to UTF-8 with iconv; bytes that do not convert become U+FFFD.
class Cp932Decoder {
  public:
    Cp932Decoder() {
        // The byte order is named in the target encoding, so iconv writes no byte order mark and
        // Decode can assemble the bytes itself.
        m_cd = iconv_open("UTF-32LE", "CP932");
        // iconv_open reports failure as -1, not null. It is stored as null so that Decode and the
        // destructor need one simple test.
        if (m_cd == reinterpret_cast<iconv_t>(-1)) m_cd = nullptr;
    }
    ~Cp932Decoder() {
        if (m_cd) iconv_close(m_cd);
    }
    Cp932Decoder(const Cp932Decoder&) = delete;
    Cp932Decoder& operator=(const Cp932Decoder&) = delete;

    std::u32string Decode(std::string_view s) {
        // The iconv descriptor carries conversion state, so one call at a time may use it.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_cd) return fw::DecodeCp932Basic(s);
        std::u32string out;
        // Puts the descriptor back into its initial state, so nothing left by an earlier string
        // affects this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        size_t i = 0;
        while (i < s.size()) {
            // One character at a time keeps a bad byte from hiding the rest.
            const auto c = static_cast<unsigned char>(s[i]);
            // A lead byte takes the next byte with it; at the very end of the string it goes in
            // alone, fails to convert and becomes U+FFFD.
            const size_t len = IsCp932LeadByte(c) && i + 1 < s.size() ? 2 : 1;
            char in[2] = {s[i], len == 2 ? s[i + 1] : '\0'};
            char* inp = in;
            size_t inLeft = len;
            char buf[16];
            char* outp = buf;
            size_t outLeft = sizeof buf;
            const size_t r = iconv(m_cd, &inp, &inLeft, &outp, &outLeft);
            const size_t produced = (sizeof buf - outLeft) / 4;
            // The bytes 81 20 are a lead byte with an invalid second byte: they yield U+FFFD, and
            // the next round reads the 20 as an ordinary space.
            if (r == static_cast<size_t>(-1) || produced == 0) {
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
                out.push_back(0xFFFD);
                ++i; // a broken pair consumes only its first byte
                continue;
            }
            for (size_t k = 0; k < produced; ++k) {
                const auto* b = reinterpret_cast<const unsigned char*>(buf + 4 * k);
                out.push_back(static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 |
                                                    static_cast<std::uint32_t>(b[3]) << 24));
            }
            i += len;
        }
        return out;
    }

    // Encodes what Decode returns, so broken input shows up as the UTF-8 form of U+FFFD. A
    // three-byte example is U+FF2D: E0 | F, 80 | 3C and 80 | 2D give EF BC AD.
    std::string ToUtf8(std::string_view s) {
        std::string out;
        for (char32_t c : Decode(s)) {
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x800) {
                out += static_cast<char>(0xC0 | c >> 6);
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                out += static_cast<char>(0xE0 | c >> 12);
                out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | c >> 18);
                out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
                out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return out;
    }

  private:
    std::mutex m_mutex;
    iconv_t m_cd = nullptr;
};

// Built on first use, which C++ makes safe between threads. SubstituteFamily and the engine share
// this one descriptor and its mutex.
Cp932Decoder& Decoder() {
    static Cp932Decoder decoder;
    return decoder;
}

const char* const kGothic = "IPAGothic";
const char* const kPGothic = "IPAPGothic";

// Face names (lower case, UTF-8) and the family that stands in for them.
const std::pair<const char*, const char*> kSubstitutes[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"ms shell dlg", "Liberation Sans"},
    {"ms shell dlg 2", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"tahoma", "Liberation Sans"},
    {"system", "Liberation Sans"},
    {"small fonts", "Liberation Sans"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"terminal", "Liberation Mono"},
    {"fixedsys", "Liberation Mono"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"ms serif", "Liberation Serif"},
    {"ｍｓ ゴシック", kGothic},
    {"ms gothic", kGothic},
    {"ｍｓ 明朝", kGothic},
    {"ms mincho", kGothic},
    {"ms ui gothic", kPGothic},
    {"ｍｓ ｐゴシック", kPGothic},
    {"ms pgothic", kPGothic},
    {"ｍｓ ｐ明朝", kPGothic},
    {"ms pmincho", kPGothic},
    {"メイリオ", kPGothic},
    {"meiryo", kPGothic},
    {"osaka", kGothic},
};

// Full-width Latin letters lower-cased as well, so "ＭＳ" matches "ｍｓ".
std::string FoldFace(const std::string& utf8) {
    std::string s = ToLower(utf8);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        // U+FF21..U+FF3A are EF BC A1..BA; lower case U+FF41.. is EF BD 81..9A.
        if (b0 == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBC) {
            const auto b2 = static_cast<unsigned char>(s[i + 2]);
            if (b2 >= 0xA1 && b2 <= 0xBA) {
                out += '\xEF';
                out += '\xBD';
                // Full-width M, EF BC AD, becomes AD - A1 + 81 = 8D, that is EF BD 8D. The loop's
                // own increment takes the third byte.
                out += static_cast<char>(b2 - 0xA1 + 0x81);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Compares the exact name. The answer decides which average width is used, whether Match asks for
// Japanese coverage and whether Build attaches a fallback face.
bool IsJapaneseFamily(const std::string& family) {
    return family == kGothic || family == kPGothic;
}

// What Match found: the font file with the face's index in it, the family fontconfig really chose,
// and the styles that were asked for but must be drawn artificially because the file lacks them.
struct Resolved {
    std::string file;
    int index = 0;
    std::string family;
    bool synthBold = false;
    bool synthItalic = false;
};

// The average character width in font units, as the original fonts state
// it: for Latin faces the lower-case letters and the space weighted by their
// frequency in English text (newer versions of the substitute fonts average
// all glyphs instead, which would make dialog text wider); otherwise the
// font's own figure.  0 when unknown.
double AverageWidthUnits(FT_Face face, bool japanese) {
    // The caller holds the library mutex, since the loop below loads glyphs into the face's single
    // slot. FreeType marks a missing OS/2 table with version 0xFFFF, which counts as unknown here.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const double stated = os2 && os2->version != 0xFFFF ? os2->xAvgCharWidth : 0;
    if (japanese) return stated;
    // The weights for a to z and the space add up to 1000, hence the division at the end: a font
    // whose advances are all 1229 units averages 1229.
    static const int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                     56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    double sum = 0;
    for (int i = 0; i < 27; ++i) {
        const FT_ULong c = i < 26 ? static_cast<FT_ULong>('a' + i) : ' ';
        // Unscaled loading gives advances in font units, independent of the pixel size set on the
        // face. One missing character makes the weighted sum meaningless, so the stated figure is
        // used instead.
        if (FT_Get_Char_Index(face, c) == 0 || FT_Load_Char(face, c, FT_LOAD_NO_SCALE) != 0)
            return stated;
        sum += static_cast<double>(face->glyph->advance.x) * kWeights[i];
    }
    return sum / 1000.0;
}

// One font at one pixel size and style. It owns its FT_Face, computes its metrics once in the
// constructor, and renders glyphs on first request into a cache that lasts as long as the face.
class FtFace : public fw::FontFace {
  public:
    FtFace(std::shared_ptr<Shared> shared, FT_Face face, std::string family, int ppem, int xppem,
           bool bold, bool italic, std::shared_ptr<fw::FontFace> fallback)
        : m_shared(std::move(shared)), m_face(face), m_family(std::move(family)), m_bold(bold),
          m_italic(italic), m_fallback(std::move(fallback)) {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        // FreeType takes the width before the height, the reverse of this constructor's
        // parameters.
        FT_Set_Pixel_Sizes(m_face, static_cast<FT_UInt>(xppem), static_cast<FT_UInt>(ppem));
        // Bitmap-only fonts can report 0 units per em; 2048 avoids dividing by zero.
        const double upem = m_face->units_per_EM ? m_face->units_per_EM : 2048;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
        double asc = m_face->ascender, desc = -m_face->descender, avg = 0;
        // The Windows ascent and descent are preferred because Build uses the same pair to turn a
        // cell height into a pixel size; the two must agree for the requested height to come out.
        if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
            asc = os2->usWinAscent;
            desc = os2->usWinDescent;
        }
        avg = AverageWidthUnits(m_face, IsJapaneseFamily(m_family));
        const double sy = ppem / upem, sx = xppem / upem;
        // With 2048 units per em, an ascent of 1854, a descent of 434 and a ppem of 13, this gives
        // 12 and 3, so a height of 15 and an internal leading of 2.
        m_metrics.ascent = static_cast<int>(std::lround(asc * sy));
        m_metrics.descent = static_cast<int>(std::lround(desc * sy));
        m_metrics.height = m_metrics.ascent + m_metrics.descent;
        m_metrics.internalLeading = std::max(0, m_metrics.height - ppem);
        const double gap = m_face->height - (m_face->ascender - m_face->descender);
        m_metrics.externalLeading = std::max(0, static_cast<int>(std::lround(gap * sy)));
        m_metrics.aveCharWidth =
            avg > 0 ? static_cast<int>(std::lround(avg * sx)) : std::max(1, xppem / 2);
        m_metrics.maxCharWidth = static_cast<int>(std::lround(m_face->max_advance_width * sx));
        // In 1/64 pixel, and at least one whole pixel, since less could vanish in a one-bit
        // rendering. At 48 ppem it is 128, two pixels.
        m_strength = m_bold ? std::max<FT_Pos>(64, ppem * 64 / 24) : 0;
    }
    ~FtFace() override {
        // The lock ends with this body, before the members are released. That matters because the
        // fallback's destructor may take the same mutex and m_shared may hold its last reference.
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        FT_Done_Face(m_face);
    }
    FtFace(const FtFace&) = delete;
    FtFace& operator=(const FtFace&) = delete;

    const fw::FontMetrics& Metrics() const override { return m_metrics; }
    std::string FamilyName() const override { return m_family; }

    // Looks in the cache, then draws from this face or asks the fallback, and stores the result
    // either way, so a borrowed glyph is also looked up just once.
    std::shared_ptr<const fw::Glyph> GetGlyph(char32_t cp) const override {
        {
            std::lock_guard<std::mutex> lock(m_shared->mutex);
            auto it = m_cache.find(cp);
            if (it != m_cache.end()) return it->second;
            // ASCII stays with this face even when it lacks the character, as does everything when
            // there is no fallback; FreeType then loads the font's missing-glyph shape.
            if (FT_Get_Char_Index(m_face, cp) != 0 || !m_fallback || cp < 0x80) {
                auto g = std::make_shared<fw::Glyph>(Render(cp));
                m_cache.emplace(cp, g);
                return g;
            }
        }
        // A character this face lacks, drawn from the Japanese face, as the
        // original system links fonts for CP932 text.
        auto g = m_fallback->GetGlyph(cp);
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        // Another thread may have stored this character in the meantime; emplace then keeps the
        // earlier entry.
        m_cache.emplace(cp, g);
        return g;
    }

  private:
    // The caller holds the mutex, because each load overwrites the face's one glyph slot.
    // Everything needed is therefore copied out before returning.
    fw::Glyph Render(char32_t cp) const {
        fw::Glyph g;
        if (FT_Load_Char(m_face, cp, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return g;
        FT_GlyphSlot slot = m_face->glyph;
        // A font may supply a ready-made bitmap at this size, which cannot be sheared or
        // emboldened as an outline.
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (m_italic) {
                // The matrix is 16.16 fixed point: 0x366A is about 0.21, so a point 10 pixels
                // above the baseline moves about 2 pixels to the right.
                FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000}; // about 12 degrees
                FT_Outline_Transform(&slot->outline, &shear);
            }
            if (m_strength) FT_Outline_Embolden(&slot->outline, m_strength);
        }
        // Rounds 1/64 pixels to whole ones: 480 (7.5 pixels) plus 32, shifted by 6, is 8; with a
        // strength of 64 it is 9.
        g.advance = static_cast<int>((slot->advance.x + m_strength + 32) >> 6);
        // On failure the glyph keeps its advance but has no ink, so text after it still lands in
        // the right place.
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return g;
        const FT_Bitmap& bm = slot->bitmap;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.ink.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 0);
        for (int y = 0; y < g.height; ++y) {
            // Rows are stepped by pitch and not by width, because FreeType may pad them.
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            for (int x = 0; x < g.width; ++x) {
                bool on;
                // Eight pixels to a byte, leftmost in the highest bit: x = 10 tests byte 1 with
                // mask 0x20.
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    on = row[x >> 3] & (0x80 >> (x & 7));
                else
                    on = bm.pixel_mode == FT_PIXEL_MODE_GRAY &&
                         row[x] >= 128; // threshold, never blend
                g.ink[static_cast<size_t>(y) * static_cast<size_t>(g.width) +
                      static_cast<size_t>(x)] = on ? 1 : 0;
            }
        }
        return g;
    }

    std::shared_ptr<Shared> m_shared;
    FT_Face m_face;
    std::string m_family;
    bool m_bold, m_italic;
    FT_Pos m_strength = 0;
    std::shared_ptr<fw::FontFace> m_fallback;
    fw::FontMetrics m_metrics;
    // Guarded by the shared mutex, and mutable because GetGlyph is const.
    mutable std::map<char32_t, std::shared_ptr<const fw::Glyph>> m_cache;
};

// Turns a LOGFONT into a face. Resolve answers from its cache or calls Build, which picks a
// family, lets Match find the file, opens it and works out the pixel sizes. No two of the mutexes
// used here are held together.
class FreeTypeEngine : public fw::FontEngine {
  public:
    explicit FreeTypeEngine(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    std::shared_ptr<fw::FontFace> Resolve(const LOGFONT& lfIn) override {
        LOGFONT lf = lfIn;
        // The name is later read as a C string, so it must end inside the array. The key is made
        // from this corrected copy.
        lf.lfFaceName[LF_FACESIZE - 1] = '\0';
        std::string key(reinterpret_cast<const char*>(&lf), sizeof lf);
        {
            std::lock_guard<std::mutex> lock(m_cacheMutex);
            auto it = m_byLogFont.find(key);
            if (it != m_byLogFont.end()) return it->second;
        }
        // The cache lock is released first, because Build may call Resolve again for the fallback
        // face.
        std::shared_ptr<fw::FontFace> face = Build(lf);
        // The built-in engine's answer is cached like the others, so a font that failed to open is
        // not tried again.
        if (!face) face = m_builtin->Resolve(lf);
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        // If two threads built the same font, the first entry stays in the map and the later
        // caller still gets its own working face.
        m_byLogFont.emplace(key, face);
        return face;
    }

    std::u32string Decode(std::string_view cp932) override { return Decoder().Decode(cp932); }

  private:
    // Returns null when no font matches or the file does not open. Once the FtFace exists, it owns
    // the opened FT_Face.
    std::shared_ptr<fw::FontFace> Build(const LOGFONT& lf) {
        const std::string family =
            SubstituteFamily(lf.lfFaceName, lf.lfCharSet, lf.lfPitchAndFamily);
        const bool wantBold = lf.lfWeight >= 600;
        const bool wantItalic = lf.lfItalic != 0;
        Resolved r;
        if (!Match(family, wantBold, wantItalic, r)) return nullptr;

        FT_Face face = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_shared->mutex);
            if (FT_New_Face(m_shared->library, r.file.c_str(), r.index, &face) != 0) return nullptr;
        }
        // Pixel size: a negative height is the em (character) height, a
        // positive one the cell height including the internal leading.
        const double upem = face->units_per_EM ? face->units_per_EM : 2048;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        double cell = face->ascender - face->descender;
        if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
            cell = os2->usWinAscent + os2->usWinDescent;
        // Wider than the 32-bit field, so negating the lowest possible height cannot overflow.
        long long h = lf.lfHeight;
        long long ppem;
        if (h < 0)
            ppem = -h;
        else if (h > 0)
            ppem = std::llround(static_cast<double>(h) * upem / cell);
        else
            ppem = std::llround(16.0 * upem / cell);
        // With a cell of 2288 units and 2048 per em, a height of 15 gives 13 pixels, -15 gives 15,
        // and 0 counts as a cell of 16 and gives 14.
        ppem = std::clamp<long long>(ppem, 1, 2000); // stored heights are not trusted
        long long xppem = ppem;
        // A width asks for that average character width: the horizontal
        // size is scaled to give it.
        double avgUnits = 0;
        if (lf.lfWidth > 0) {
            std::lock_guard<std::mutex> lock(m_shared->mutex);
            avgUnits = AverageWidthUnits(face, IsJapaneseFamily(r.family));
        }
        // A width of 7 with an average of 1024 units and 2048 per em gives 14 horizontal pixels.
        // Without a usable average the horizontal size stays equal to the vertical one.
        if (avgUnits > 0)
            xppem = std::clamp<long long>(std::llround(lf.lfWidth * upem / avgUnits), 1, 2000);

        std::shared_ptr<fw::FontFace> fallback;
        if (!IsJapaneseFamily(r.family)) {
            LOGFONT jl = lf;
            std::strcpy(jl.lfFaceName, "MS Gothic");
            // The negative height asks for the same em size as this face, so borrowed characters
            // match it in size. Weight and italic carry over from the copy.
            jl.lfHeight = static_cast<LONG>(-ppem);
            jl.lfWidth = 0;
            jl.lfCharSet = SHIFTJIS_CHARSET;
            fallback = Resolve(jl);
        }
        return std::make_shared<FtFace>(m_shared, face, r.family, static_cast<int>(ppem),
                                        static_cast<int>(xppem), r.synthBold, r.synthItalic,
                                        fallback);
    }

    // Fills out only when it returns true. Fontconfig picks the nearest font it has, so the family
    // and style found can differ from those asked for.
    bool Match(const std::string& family, bool bold, bool italic, Resolved& out) {
        std::lock_guard<std::mutex> lock(m_fcMutex);
        FcPattern* pat = FcPatternCreate();
        if (!pat) return false;
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
        if (IsJapaneseFamily(family))
            FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
        // Both substitution steps must come before FcFontMatch: the first applies the user's
        // configuration, the second fills in properties still unset.
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pat, &result);
        FcPatternDestroy(pat);
        if (!match) return false;
        FcChar8* file = nullptr;
        FcChar8* fam = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
        if (ok) {
            // The strings belong to the match pattern, so they are copied before it is destroyed
            // below.
            out.file = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(match, FC_SLANT, 0, &slant);
            out.index = index;
            out.family = FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam
                             ? reinterpret_cast<const char*>(fam)
                             : family;
            // A bold request answered by a regular file is thickened, while a demibold file is
            // left as it is. Likewise an oblique file counts as slanted enough.
            out.synthBold = bold && weight < FC_WEIGHT_DEMIBOLD;
            out.synthItalic = italic && slant == FC_SLANT_ROMAN;
        }
        FcPatternDestroy(match);
        return ok;
    }

    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<fw::FontEngine> m_builtin = fw::MakeBuiltinFontEngine();
    std::mutex m_fcMutex;
    std::mutex m_cacheMutex;
    // Keyed by the raw bytes of the LOGFONT and guarded by m_cacheMutex. Entries stay for the
    // engine's lifetime, keeping their faces and glyph caches alive.
    std::map<std::string, std::shared_ptr<fw::FontFace>> m_byLogFont;
};

} // namespace

// Chooses by table first, then by character set, then by the name itself, and for an empty name by
// pitch and family bits.
std::string SubstituteFamily(const std::string& faceName, int charSet, int pitchAndFamily) {
    const std::string folded = FoldFace(Decoder().ToUtf8(faceName));
    const char* family = nullptr;
    for (const auto& [name, fam] : kSubstitutes)
        if (folded == name) family = fam;
    // Shift JIS text needs a Japanese font, so this overrides a Latin table entry or an unknown
    // name: Arial with this character set becomes one of the two gothic families, chosen by the
    // pitch bits.
    if (charSet == SHIFTJIS_CHARSET && !(family && IsJapaneseFamily(family)))
        family = (pitchAndFamily & 3) == VARIABLE_PITCH ? kPGothic : kGothic;
    if (family) return family;
    if (!folded.empty()) return Decoder().ToUtf8(faceName); // let fontconfig find or substitute it
    // The low two bits hold the pitch and the high four the family: 0x31 is fixed and modern and
    // gives the mono family, 0x12 is variable and roman and gives the serif one.
    if ((pitchAndFamily & 3) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
        return "Liberation Mono";
    if ((pitchAndFamily & 0xF0) == FF_ROMAN) return "Liberation Serif";
    return "Liberation Sans";
}

// Returns null when fontconfig or FreeType cannot start, so the caller must check the result.
std::shared_ptr<fw::FontEngine> MakeFreeTypeFontEngine() {
    if (!FcInit()) return nullptr;
    auto shared = std::make_shared<Shared>();
    if (FT_Init_FreeType(&shared->library) != 0) {
        // Keeps the destructor of Shared from closing a library that never opened.
        shared->library = nullptr;
        return nullptr;
    }
    return std::make_shared<FreeTypeEngine>(shared);
}

} // namespace platform
