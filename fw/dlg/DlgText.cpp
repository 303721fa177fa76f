/*
 * Converts UTF-8 text to CP932, by a converter the program set or else by Builtin. Builtin takes
 * one code point at a time from NextCodePoint and writes one byte for ASCII and half-width
 * katakana, two for the rest, looked up in a table made once by decoding the double-byte codes.
 * One mutex guards both the converter and the table; it is held while the table is built, so the
 * font engine's Decode must not call Utf8ToCp932.
 */
#include "fw/dlg/DlgText.h"

#include <mutex>
#include <unordered_map>

#include "fw/core/cp932.h"
#include "fw/gdi/FontEngine.h"

namespace fw {

namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::function<std::string(std::string_view)>& Custom() {
    static std::function<std::string(std::string_view)> f;
    return f;
}

// Code point -> double-byte CP932 code, from the font engine's decoder.  The
// engine in use when text is first converted decides it.
const std::unordered_map<char32_t, unsigned>& InverseTable() {
    static std::unordered_map<char32_t, unsigned> table = [] {
        std::unordered_map<char32_t, unsigned> t;
        FontEngine& engine = GetFontEngine();
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (!IsCp932TrailByte(static_cast<unsigned char>(trail))) continue;
                char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                std::u32string cp = engine.Decode(std::string_view(bytes, 2));
                // U+FFFD and the geta mark U+3013 can stand for a code the decoder does not know,
                // so neither is entered here; the geta mark's own code is added after the loop.
                if (cp.size() != 1 || cp[0] == 0xFFFD || cp[0] == 0x3013) continue;
                t.emplace(cp[0], (lead << 8) | trail); // the first code wins (NEC duplicates)
            }
        }
        t.emplace(0x3013, 0x81AC);
        return t;
    }();
    return table;
}

// Decodes one UTF-8 sequence at s[i]; an invalid byte gives U+FFFD and moves one.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length; a stray continuation byte gives 0. E3 81 82
    // has length 3 and builds up 0x3, 0xC1, 0x3042.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((t & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (t & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}

std::string Builtin(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp >= 0xFF61 && cp <= 0xFF9F) {
            // U+FF61 to U+FF9F map in order to 0xA1 to 0xDF: U+FF71 becomes 0xB1.
            out += static_cast<char>(cp - 0xFF61 + 0xA1);
        } else {
            const auto& t = InverseTable();
            auto it = t.find(cp);
            unsigned code = it == t.end() ? 0x81AC : it->second;
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        }
    }
    return out;
}

} // namespace

std::string Utf8ToCp932(std::string_view utf8) {
    std::function<std::string(std::string_view)> custom;
    {
        std::lock_guard<std::mutex> l(Lock());
        // Copied so that the converter runs unlocked: std::mutex is not recursive, and a converter
        // that called back into these functions would deadlock.
        custom = Custom();
    }
    if (custom) return custom(utf8);
    std::lock_guard<std::mutex> l(Lock()); // the table is built once
    return Builtin(utf8);
}

void SetUtf8ToCp932Converter(std::function<std::string(std::string_view)> converter) {
    std::lock_guard<std::mutex> l(Lock());
    Custom() = std::move(converter);
}

} // namespace fw
