/*
 * Converts text through iconv in pieces of up to 1024 output bytes and registers two callbacks
 * built on that with the dialog layer. InstalledFamilies passes fontconfig's UTF-8 family names
 * through IconvConvert, so the font list comes out in CP932, as the converted dialog texts do.
 */
#include "platform/gfx/TextCodec.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <vector>

#include "fw/dlg/CommonDialogs.h"
#include "fw/dlg/DlgText.h"

namespace platform {

std::string IconvConvert(const char* to, const char* from, std::string_view text,
                         std::string_view replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
    std::string out;
    out.reserve(text.size() * 3 / 2 + 4);
    char buffer[1024];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    const bool fromUtf8 = std::string_view(from) == "UTF-8";
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (rc != static_cast<size_t>(-1)) break;
        // A full buffer is no error: iconv has moved in and inLeft past what it converted, so the
        // next round resumes there.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (a sequence cut off at the end): skip the byte
        // and, for UTF-8 input, the continuation bytes of its sequence.
        out += replacement;
        ++in;
        --inLeft;
        // A three-byte character with no counterpart thus yields one replacement, not three.
        if (fromUtf8)
            while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) ++in, --inLeft;
        // Puts the descriptor back in its initial state, so the failed sequence cannot affect the
        // text after it.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

namespace {

std::vector<std::string> InstalledFamilies() {
    std::vector<std::string> names;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        // family points into the set, so its text must be converted into a separate string before
        // the set is destroyed.
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
            names.push_back(IconvConvert("CP932", "UTF-8", reinterpret_cast<const char*>(family), "?"));
    }
    if (set) FcFontSetDestroy(set);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    // unique drops only adjacent duplicates, so the sort must come first. Different families can
    // become equal once unconvertible characters have turned into "?".
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace

void InstallDialogTextSupport() {
    fw::SetUtf8ToCp932Converter([](std::string_view utf8) { return IconvConvert("CP932", "UTF-8", utf8, "?"); });
    ::SetFontFaceLister(InstalledFamilies);
}

} // namespace platform
